// Reading, mending and durably writing the save file.
//
// A save links the current file to SaveGame.qv.bak (a second name, so no
// data is copied) and then replaces SaveGame.qv atomically: after a kill or a
// full disk the main file is whole, holding either the old or the new text,
// and the backup holds the file before it.
#include "save/SaveSystem.h"

#include <algorithm>
#include <set>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace json = engine::json;

namespace {

// nlohmann with single-precision numbers prints 1.2f as 1.2, not 1.2000000476837158.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

// The save file this run last loaded or wrote whole: only that one may become the backup.
std::string knownGoodPath;

// Reads and parses `path`; false with the reason when it cannot be used.
bool ReadSave(engine::Services& s, const std::string& path, SaveData& out, std::string& why,
              std::vector<std::string>& notes) {
    engine::FileRead r = s.files->ReadFile(path, SaveSystem::kMaxFileBytes);
    if (!r) {
        why = r.error;
        return false;
    }
    const auto slash = path.find_last_of('/');
    const std::string where = slash == std::string::npos ? path : path.substr(slash + 1);
    return SaveSystem::Deserialize(r.bytes, where, out, why, &notes);
}

void Clamp(std::int32_t& v, std::int32_t lo, std::int32_t hi, const char* key, std::string_view where,
           std::vector<std::string>* notes) {
    const std::int32_t m = std::clamp(v, lo, hi);
    if (m == v) return;
    if (notes)
        notes->push_back("SaveSystem: " + std::string(where) + ": " + key + " " + std::to_string(v) +
                         " is out of range, using " + std::to_string(m));
    v = m;
}

void ClampF(float& v, float lo, float hi, const char* key, std::string_view where, std::vector<std::string>* notes) {
    const float m = std::clamp(v, lo, hi);
    if (m == v) return;
    if (notes)
        notes->push_back("SaveSystem: " + std::string(where) + ": " + key + " " + std::to_string(v) +
                         " is out of range, using " + std::to_string(m));
    v = m;
}

}  // namespace

std::string SaveSystem::SaveFolder(const engine::Services& s) { return s.dataPath + std::string(saveDirectory); }
std::string SaveSystem::SavePath(const engine::Services& s) { return SaveFolder(s) + std::string(fileName); }

std::string SaveSystem::Serialize(const SaveData& d) {
    SaveJson j;
    j["lives"] = d.lives;
    j["rangeDistance"] = d.rangeDistance;
    j["rageNum"] = d.rageNum;
    j["incomeUpgrade"] = d.incomeUpgrade;
    j["coinsNum"] = d.coinsNum;
    SaveJson levels = SaveJson::array();
    for (const auto& e : d.levels) {
        SaveJson o;
        o["stars"] = e.stars;
        o["lvlIndex"] = e.lvlIndex;
        levels.push_back(std::move(o));
    }
    j["levels"] = std::move(levels);
    j["levelReach"] = d.levelReach;
    j["firstTimePlay"] = d.firstTimePlay;
    j["finalLevelComplete"] = d.finalLevelComplete;
    j["lvl1Tutorial"] = d.lvl1Tutorial;
    j["lvl2Tutorial"] = d.lvl2Tutorial;
    j["lvl3Tutorial"] = d.lvl3Tutorial;
    j["lvl4Tutorial"] = d.lvl4Tutorial;
    j["upgradeTutorial"] = d.upgradeTutorial;
    return j.dump(4);
}

bool SaveSystem::Deserialize(std::string_view text, std::string_view where, SaveData& out, std::string& error,
                             std::vector<std::string>* notes) {
    json::Parsed parsed = json::Parse(text, where, json::kMaxDepth, kMaxFileBytes);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    const json::Value& v = parsed.value;
    json::Errors errs;
    if (!json::ExpectObject(v, where, errs)) {
        error = errs.Text();
        return false;
    }
    SaveData d;
    std::vector<std::string> missing;
    auto note = [&](const char* key, bool present) {
        if (!present) missing.push_back(key);
    };
    auto readInt = [&](const char* key, std::int32_t& field) {
        auto x = json::GetInt(v, key, where, errs);
        note(key, v.contains(key));
        if (x) field = *x;
    };
    auto readFloat = [&](const char* key, float& field) {
        auto x = json::GetFloat(v, key, where, errs);
        note(key, v.contains(key));
        if (x) field = *x;
    };
    auto readBool = [&](const char* key, bool& field) {
        auto x = json::GetBool(v, key, where, errs);
        note(key, v.contains(key));
        if (x) field = *x;
    };
    readInt("lives", d.lives);
    readFloat("rangeDistance", d.rangeDistance);
    readInt("rageNum", d.rageNum);
    readFloat("incomeUpgrade", d.incomeUpgrade);
    readInt("coinsNum", d.coinsNum);
    note("levels", v.contains("levels"));
    std::vector<Level_Data> entries;
    if (const json::Value* arr = json::GetArray(v, "levels", where, errs)) {
        const std::string at = json::Member(where, "levels");
        for (std::size_t i = 0; i < arr->size(); ++i) {
            const std::string ei = json::Index(at, i);
            const json::Value& e = (*arr)[i];
            if (!json::ExpectObject(e, ei, errs)) continue;
            Level_Data entry;
            entry.stars = json::GetInt(e, "stars", ei, errs).value_or(0);
            entry.lvlIndex = json::GetInt(e, "lvlIndex", ei, errs).value_or(-1);
            entries.push_back(entry);
        }
    }
    readInt("levelReach", d.levelReach);
    readBool("firstTimePlay", d.firstTimePlay);
    readBool("finalLevelComplete", d.finalLevelComplete);
    readBool("lvl1Tutorial", d.lvl1Tutorial);
    readBool("lvl2Tutorial", d.lvl2Tutorial);
    readBool("lvl3Tutorial", d.lvl3Tutorial);
    readBool("lvl4Tutorial", d.lvl4Tutorial);
    readBool("upgradeTutorial", d.upgradeTutorial);
    if (!errs.ok()) {
        error = errs.Text();
        return false;
    }

    // Values a good file never holds are mended rather than trusted.
    if (notes && !missing.empty()) {
        std::string line = "SaveSystem: " + std::string(where) + ": missing ";
        for (std::size_t i = 0; i < missing.size(); ++i) line += (i ? ", " : "") + missing[i];
        notes->push_back(line + "; using new-player values for them");
    }
    Clamp(d.lives, 3, 10, "lives", where, notes);
    Clamp(d.rageNum, 0, 10, "rageNum", where, notes);
    Clamp(d.coinsNum, 0, INT32_MAX, "coinsNum", where, notes);
    Clamp(d.levelReach, 0, INT32_MAX, "levelReach", where, notes);
    ClampF(d.rangeDistance, 0, 1e6f, "rangeDistance", where, notes);
    ClampF(d.incomeUpgrade, 0, 10, "incomeUpgrade", where, notes);
    std::set<std::int32_t> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Level_Data e = entries[i];
        const std::string ei = json::Index(json::Member(where, "levels"), i);
        if (e.lvlIndex < 0 || !seen.insert(e.lvlIndex).second) {
            if (notes)
                notes->push_back("SaveSystem: " + ei + ": lvlIndex " + std::to_string(e.lvlIndex) +
                                 (e.lvlIndex < 0 ? " is not a level" : " appears twice") + ", entry ignored");
            continue;
        }
        Clamp(e.stars, 0, 3, "stars", ei, notes);
        d.levels.push_back(e);
    }
    out = std::move(d);
    return true;
}

void SaveSystem::LoadGame(engine::Services& s) {
    const std::string path = SavePath(s);
    const std::string bak = path + ".bak";
    const std::string corrupt = path + ".corrupt";
    knownGoodPath.clear();

    if (!s.files->Exists(path)) {
        currentSaveData = SaveData{};
        SaveGame(s);
        engine::Debug::Log("<color=cyan> Save file does not exist </color>");
        return;
    }

    SaveData loaded;
    std::string why;
    std::vector<std::string> notes;
    if (ReadSave(s, path, loaded, why, notes)) {
        currentSaveData = std::move(loaded);
        knownGoodPath = path;
        for (const auto& n : notes) engine::Debug::LogWarning(n);
        return;
    }

    // The file is there but unusable: keep it aside for a look, never write over it.
    std::string line = "SaveSystem: " + path + " cannot be used (" + why + "); ";
    engine::FileResult moved = s.files->MoveFile(path, corrupt);
    line += moved ? "kept it as " + std::string(fileName) + ".corrupt; "
                  : "could not keep it aside (" + moved.error + "); ";
    SaveData fromBak;
    std::string bakWhy;
    std::vector<std::string> bakNotes;
    if (s.files->Exists(bak) && ReadSave(s, bak, fromBak, bakWhy, bakNotes)) {
        currentSaveData = std::move(fromBak);
        line += "loaded " + std::string(fileName) + ".bak";
    } else {
        currentSaveData = SaveData{};
        line += "no good " + std::string(fileName) + ".bak" + (bakWhy.empty() ? "" : " (" + bakWhy + ")") +
                ", starting from new-player values";
    }
    engine::Debug::LogError(line);
    for (const auto& n : bakNotes) engine::Debug::LogWarning(n);
    // Put a good main file back at once, so the next start does not take the
    // missing file for a new player.
    if (moved) SaveGame(s);
}

bool SaveSystem::SaveGame(engine::Services& s) {
    const std::string folder = SaveFolder(s);
    const std::string path = folder + std::string(fileName);
    if (engine::FileResult r = s.files->EnsureDirectory(folder); !r) {
        engine::Debug::LogError("SaveSystem: progress not saved: " + r.error);
        return false;
    }
    const std::string text = Serialize(currentSaveData);
    if (knownGoodPath == path && s.files->Exists(path)) {
        if (engine::FileResult r = s.files->LinkFile(path, path + ".bak"); !r)
            engine::Debug::LogError("SaveSystem: backup not updated: " + r.error);
    }
    if (engine::FileResult r = s.files->WriteFileAtomic(path, text); !r) {
        engine::Debug::LogError("SaveSystem: progress not saved: " + r.error);
        return false;
    }
    knownGoodPath = path;
    if (developerMode && s.device) s.device->SetClipboard(folder);
    return true;
}
