// Every #include in src/ goes down the subsystem table of
// cmake/Subsystems.cmake (read from the build's copy), never up or sideways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One line of the table: a subsystem's name and the names, not folders, of those it uses directly.
struct Row {
    std::string name;
    std::vector<std::string> uses;
};

// folder -> row, as the build wrote the table.
std::map<std::string, Row> ReadTable() {
    // Each line reads name, folder, then used names, split at whitespace: "A a B C" gives
    // rows["a"] = {A, {B, C}}. A file that cannot be opened yields an empty map, which the first
    // test reports as a missing platform row. If two lines name the same folder, the later one
    // wins.
    std::map<std::string, Row> rows;
    std::ifstream in(FIGHT_LAYER_TABLE);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Row r;
        std::string folder, use;
        words >> r.name >> folder;
        while (words >> use) r.uses.push_back(use);
        rows[folder] = r;
    }
    return rows;
}

// Subsystem names a subsystem may use, directly or through what it uses.
std::set<std::string> Reach(const std::map<std::string, Row>& rows, const std::string& name) {
    // Walks the uses with a work list. The starting name is not put into `seen` itself, so it
    // appears in the result only when some chain leads back to it. With A using B and B using C,
    // Reach(A) is {B, C}; if C also used A, the result would hold A, which is how the first test
    // finds cycles. A name is queued only when first seen, so the walk ends even on a cycle.
    std::map<std::string, const Row*> byName;
    for (const auto& [folder, r] : rows) byName[r.name] = &r;
    std::set<std::string> seen;
    std::vector<std::string> todo{name};
    while (!todo.empty()) {
        const std::string n = todo.back();
        todo.pop_back();
        auto it = byName.find(n);
        // A used name without a row of its own stays in the result but leads no further.
        if (it == byName.end()) continue;
        for (const std::string& u : it->second->uses)
            if (seen.insert(u).second) todo.push_back(u);
    }
    return seen;
}

// One quoted include; `line` counts from 1, to match an editor.
struct Include {
    std::string file;  ///< relative to src/
    int line;
    std::string target;
};

// The path of a line's #include "...", or empty.
std::string QuotedInclude(const std::string& line) {
    // Accepts `#include "x"`, `# include "x"` and `#include"x"`. The 8 is the length of
    // "#include"; whatever follows it in the same word is already the path. Angle-bracket includes
    // fail the quote test and return empty, as does a line that starts with `//`.
    std::istringstream in(line);
    std::string hash, rest;
    in >> hash;
    if (hash == "#") in >> hash, hash = "#" + hash;
    if (hash.rfind("#include", 0) != 0) return {};
    rest = hash.size() > 8 ? hash.substr(8) : "";
    if (rest.empty()) in >> rest;
    if (rest.size() < 2 || rest.front() != '"') return {};
    return rest.substr(1, rest.find('"', 1) - 1);
}

// Includes are found line by line, without preprocessing, so those inside an inactive #if count
// too. Templates such as x.h.in are read because their last extension is .in.
std::vector<Include> IncludesUnder(const fs::path& src) {
    std::vector<Include> out;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".in") continue;
        std::ifstream in(e.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            if (std::string target = QuotedInclude(text); !target.empty())
                out.push_back({fs::relative(e.path(), src).generic_string(), n, target});
        }
    }
    return out;
}

// Without a slash the whole string comes back, so a file lying directly in src/ yields its own
// name as its folder.
std::string FirstPart(const std::string& path) { return path.substr(0, path.find('/')); }

}  // namespace

TEST(Layering, TheTableHasNoCycleAndTheEngineUsesNothing) {
    const auto rows = ReadTable();
    // An ASSERT, because rows.at below would throw without this row.
    ASSERT_TRUE(rows.count("platform")) << "no row for src/platform in " << FIGHT_LAYER_TABLE;
    EXPECT_TRUE(rows.at("platform").uses.empty());
    for (const auto& [folder, r] : rows) EXPECT_FALSE(Reach(rows, r.name).count(r.name)) << r.name << " reaches itself";
}

// Gathers each violation before failing, so one run lists them all.
TEST(Layering, EveryIncludeInSrcGoesDownTheTable) {
    const auto rows = ReadTable();
    std::map<std::string, std::string> nameOf;
    for (const auto& [folder, r] : rows) nameOf[r.name] = folder;

    const fs::path src = fs::path(FIGHT_SOURCE_DIR) / "src";
    std::vector<std::string> wrong;
    for (const Include& inc : IncludesUnder(src)) {
        const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes \"" + inc.target + "\"";
        const std::string from = FirstPart(inc.file);
        if (!rows.count(from)) {
            wrong.push_back(where + ": src/" + from + " has no row in the subsystem table");
            continue;
        }
        // Tested before the check for a slash, so a climbing path is reported whatever folder it
        // ends in.
        if (inc.target.find("..") != std::string::npos) {
            wrong.push_back(where + ": reaches out of its folder");
            continue;
        }
        if (inc.target.find('/') == std::string::npos) continue;  // beside the including file
        const std::string to = FirstPart(inc.target);
        // A first part that is no folder of the table, such as "detail" in "detail/x.h", is taken
        // as a subfolder and passes.
        if (to == from || !rows.count(to)) continue;  // its own folder, or a path relative to it
        // Indirect use is enough: if A uses B and B uses C, a file of A may include from C.
        const std::set<std::string> reach = Reach(rows, rows.at(from).name);
        if (!reach.count(rows.at(to).name))
            wrong.push_back(where + ": " + rows.at(from).name + " may not use " + rows.at(to).name);
    }
    std::string all;
    for (const std::string& w : wrong) all += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << all;
}
