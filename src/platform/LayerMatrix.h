// Which of the 32 physics layers meet: a symmetric matrix of flags, all set
// by default, optionally loaded from the authored data/physics.json (format
// in data/README.md). Triggers on layers that do not meet never form pairs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    // True when bodies on layers a and b meet; a layer outside 0-31 meets nothing.
    bool Collides(int a, int b) const {
        if (!Valid(a) || !Valid(b)) return false;
        return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    // Bit m set when `layer` meets layer m.
    std::uint32_t Mask(int layer) const { return Valid(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u; }
    // Sets both (a, b) and (b, a).
    void Set(int a, int b, bool collide);

    // Layer names come from the loaded file; unnamed layers read "".
    const std::string& LayerToName(int layer) const;
    // -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;

    // Replaces the matrix and the names with the file's. On any error the
    // current matrix stays as it was and `error` names the file and field.
    bool Load(const std::string& path, std::string& error);
    // As Load, from text; `source` names it in messages.
    bool Parse(std::string_view text, std::string_view source, std::string& error);

    // Changes with every edit (a load that fails leaves it as it was).
    std::uint64_t version() const { return version_; }

    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::array<std::uint32_t, kLayerCount> rows_ = Filled(true);
    std::array<std::string, kLayerCount> names_{};
    std::uint64_t version_ = 0;

    static constexpr std::array<std::uint32_t, kLayerCount> Filled(bool on) {
        std::array<std::uint32_t, kLayerCount> r{};
        for (auto& row : r) row = on ? ~0u : 0u;
        return r;
    }
};

}  // namespace engine
