// Every #include in src/ goes down the subsystem table of
// cmake/Subsystems.cmake (read from the build's copy), never up or sideways,
// and every outside header (<...>) in src/, tools/ and bench/ belongs to a
// family its row names. The checker runs on the real tree and on planted
// trees, so a check that stopped seeing a wrong include would fail here too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string name;
    std::vector<std::string> uses;
    std::set<std::string> outside;  ///< families of outside headers
};

struct Table {
    std::map<std::string, Row> rows;  ///< by folder, relative to the source root ("src/fight")
    std::map<std::string, std::vector<std::string>> families;  ///< family -> header patterns
};

Table ReadTable() {
    Table t;
    std::ifstream in(FIGHT_LAYER_TABLE);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, word;
        words >> kind;
        if (kind == "family") {
            std::string family;
            words >> family;
            while (words >> word) t.families[family].push_back(word);
        } else if (kind == "row") {
            Row r;
            std::string folder;
            words >> r.name >> folder;
            bool outside = false;
            while (words >> word) {
                if (word == "|") outside = true;
                else if (outside) r.outside.insert(word);
                else r.uses.push_back(word);
            }
            t.rows[folder] = r;
        }
    }
    return t;
}

// Subsystem names a subsystem may use, directly or through what it uses.
std::set<std::string> Reach(const Table& t, const std::string& name) {
    std::map<std::string, const Row*> byName;
    for (const auto& [folder, r] : t.rows) byName[r.name] = &r;
    std::set<std::string> seen;
    std::vector<std::string> todo{name};
    while (!todo.empty()) {
        const std::string n = todo.back();
        todo.pop_back();
        auto it = byName.find(n);
        if (it == byName.end()) continue;
        for (const std::string& u : it->second->uses)
            if (seen.insert(u).second) todo.push_back(u);
    }
    return seen;
}

struct Include {
    std::string file;  ///< relative to the source root
    int line;
    std::string target;
    bool quoted;  ///< "..." rather than <...>
};

// The target of a line's #include, or false.
bool ParseInclude(const std::string& line, std::string& target, bool& quoted) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
    quoted = line[i] == '"';
    const std::size_t end = line.find(quoted ? '"' : '>', i + 1);
    if (end == std::string::npos) return false;
    target = line.substr(i + 1, end - i - 1);
    return true;
}

std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
    std::vector<Include> out;
    if (!fs::exists(root / folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".in") continue;
        std::ifstream in(e.path());
        std::string text, target;
        bool quoted = false;
        for (int n = 1; std::getline(in, text); ++n)
            if (ParseInclude(text, target, quoted))
                out.push_back({fs::relative(e.path(), root).generic_string(), n, target, quoted});
    }
    return out;
}

// "src/fight/Enemy.cpp" -> "src/fight"; "src/game/bot/MenuPilot.cpp" ->
// "src/game/bot" (the deepest folder with a row); "bench/x.cpp" -> "bench".
std::string RowFolder(const Table& t, const std::string& file) {
    for (std::string f = fs::path(file).parent_path().generic_string(); !f.empty();
         f = fs::path(f).parent_path().generic_string())
        if (t.rows.count(f)) return f;
    const std::size_t slash = file.find('/');
    const std::size_t second = file.find('/', slash + 1);
    return file.substr(0, file.rfind("src/", 0) == 0 ? second : slash);
}

bool Matches(const std::string& header, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*') return header.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return header == pattern;
}

// Every include under `root` (a source tree with src/, tools/, bench/) that
// breaks the table, one line each.
std::vector<std::string> Violations(const Table& t, const fs::path& root) {
    std::vector<std::string> wrong;
    for (const std::string top : {"src", "tools", "bench"}) {
        for (const Include& inc : IncludesUnder(root, top)) {
            const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " +
                                      (inc.quoted ? "\"" + inc.target + "\"" : "<" + inc.target + ">");
            const std::string from = RowFolder(t, inc.file);
            if (!t.rows.count(from)) {
                if (top == "src") wrong.push_back(where + ": " + from + " has no row in the subsystem table");
                continue;
            }
            const Row& row = t.rows.at(from);
            if (!inc.quoted) {
                std::string family;
                for (const auto& [name, patterns] : t.families)
                    for (const std::string& p : patterns)
                        if (Matches(inc.target, p)) family = name;
                if (family.empty()) {
                    if (inc.target.find('.') != std::string::npos)
                        wrong.push_back(where + ": a header of no outside family in cmake/Subsystems.cmake");
                } else if (!row.outside.count(family)) {
                    wrong.push_back(where + ": " + row.name + " may not use " + family);
                }
                continue;
            }
            if (top != "src") continue;  // the tools' own folders are given by their CMake targets
            if (inc.target.find("..") != std::string::npos) {
                wrong.push_back(where + ": reaches out of its folder");
                continue;
            }
            if (inc.target.find('/') == std::string::npos) continue;  // beside the including file
            // The deepest row holding the target: "game/replay/Replay.h" is src/game/replay's.
            const std::string to = RowFolder(t, "src/" + inc.target);
            if (to == from || !t.rows.count(to)) continue;  // its own folder, or a path relative to it
            if (!Reach(t, row.name).count(t.rows.at(to).name))
                wrong.push_back(where + ": " + row.name + " may not use " + t.rows.at(to).name);
        }
    }
    return wrong;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string all;
    for (const std::string& w : v) all += "\n  " + w;
    return all;
}

void Plant(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(Layering, TheTableHasNoCycleAndTheEngineUsesNothing) {
    const Table t = ReadTable();
    ASSERT_TRUE(t.rows.count("src/platform")) << "no row for src/platform in " << FIGHT_LAYER_TABLE;
    EXPECT_TRUE(t.rows.at("src/platform").uses.empty());
    EXPECT_FALSE(t.families.empty());
    for (const auto& [folder, r] : t.rows) EXPECT_FALSE(Reach(t, r.name).count(r.name)) << r.name << " reaches itself";
}

TEST(Layering, EveryIncludeGoesDownTheTableAndEveryOutsideHeaderIsInItsRow) {
    const auto wrong = Violations(ReadTable(), FIGHT_SOURCE_DIR);
    EXPECT_TRUE(wrong.empty()) << Lines(wrong);
}

// The checker on trees with one wrong include planted in each place a build
// alone would not refuse it.
TEST(Layering, PlantedWrongIncludesAreEachReported) {
    const Table t = ReadTable();
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* reported;
    };
    const Case cases[] = {
        {"SDL in the fight", "src/fight/Enemy.cpp", "#include <SDL2/SDL.h>\n", "fight may not use sdl"},
        {"OpenAL in the fight", "src/fight/Enemy.cpp", "  #  include <AL/al.h>\n", "fight may not use openal"},
        {"the fight in a header only higher libraries build", "src/hud/Tutorial.h",
         "#pragma once\n#include \"fight/GameController.h\"\n", "hud may not use fight"},
        {"the game in a fight header", "src/fight/LeftSpawn.h", "#include \"game/session/GameSession.h\"\n",
         "fight may not use game"},
        {"a header of no family", "src/save/SaveText.cpp", "#include <zlib.h>\n", "no outside family"},
        {"JSON in a tool that may not", "tools/icon/main.cpp", "#include <nlohmann/json.hpp>\n",
         "make_icon may not use json"},
        {"the screens' builders in a replay", "src/game/replay/Replay.cpp",
         "#include \"game/screens/GameScene.h\"\n", "game_replay may not use game"},
        {"one room in another beside it", "src/game/scenery/SceneryData.cpp",
         "#include \"game/bot/AutoplayBot.h\"\n", "game_scenery may not use game_bot"},
        {"a folder without a row", "src/newroom/Thing.cpp", "", "has no row"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder tree;
        Plant(fs::path(tree.path()) / c.file, std::string("#include <vector>\n") + c.text);
        const auto wrong = Violations(t, tree.path());
        ASSERT_EQ(wrong.size(), 1u) << c.name << Lines(wrong);
        EXPECT_NE(wrong[0].find(c.reported), std::string::npos) << c.name << ": " << wrong[0];
        EXPECT_NE(wrong[0].find(c.file), std::string::npos) << c.name << ": " << wrong[0];
    }
}
