// Checking the authored layer names against the game's layer numbers.
#include "fight/PhysicsLayers.h"

#include <utility>

namespace PhysicsLayers {

std::string Disagreements(const engine::LayerMatrix& matrix, std::string_view file) {
    std::string out;
    for (const Named& n : kNamed) {
        const int inFile = matrix.NameToLayer(n.name);
        if (inFile == n.layer) continue;
        std::string line = std::string(file) + ": layers." + std::string(n.name) + ": ";
        if (inFile < 0) {
            line += "missing, but the game puts \"" + std::string(n.name) + "\" on layer " + std::to_string(n.layer);
            if (const std::string& other = matrix.LayerToName(n.layer); !other.empty())
                line += " (the file calls layer " + std::to_string(n.layer) + " \"" + other + "\")";
        } else {
            line += "layer " + std::to_string(inFile) + " in the file, but the game puts \"" + std::string(n.name) +
                    "\" on layer " + std::to_string(n.layer);
        }
        line += " (fight/PhysicsLayers.h)";
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

bool Load(engine::LayerMatrix& matrix, const std::string& path, std::string& error) {
    // The file is read once; a file the game disagrees with puts the matrix
    // in use back as it was (its version too), as a malformed one leaves it.
    const engine::LayerMatrix before = matrix;
    if (!matrix.Load(path, error)) return false;
    if (std::string why = Disagreements(matrix, path); !why.empty()) {
        matrix = before;
        error = std::move(why);
        return false;
    }
    return true;
}

}  // namespace PhysicsLayers
