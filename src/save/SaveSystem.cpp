// Reading, mending and durably writing the save file.
//
// A save links the current file to SaveGame.qv.bak (a second name, so no
// data is copied) and then replaces SaveGame.qv atomically: after a kill or a
// full disk the main file is whole, holding either the old or the new text,
// and the backup holds the file before it. No step of loading or recovery
// renames the main file away: a kill at any point leaves a state the next
// start recovers from in the same way.
#include "save/SaveSystem.h"

#include <algorithm>
#include <set>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "save/SaveFields.h"

namespace json = engine::json;

namespace {

// nlohmann with single-precision numbers prints 1.2f as 1.2, not 1.2000000476837158.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

// The save file this run last loaded or wrote whole: only that one may become the backup.
std::string knownGoodPath;

// What one save file turned out to be. Only a read that got the bytes (or
// refused them for their size) says anything about the content; any other
// failure (no permission, a symlink loop, an I/O error, too many open files,
// not a regular file) is `unreadable`: the file may hold good progress.
struct Found {
    enum Kind { good, missing, corrupt, unreadable } kind = missing;
    SaveData data;                   ///< when good
    std::string why;                 ///< when corrupt or unreadable
    std::vector<std::string> notes;  ///< mends of a good file
};

Found Examine(engine::Services& s, const std::string& path) {
    Found f;
    engine::FileRead r = s.files->ReadFile(path, SaveSystem::kMaxFileBytes);
    if (!r) {
        f.kind = r.missing ? Found::missing : r.tooLarge ? Found::corrupt : Found::unreadable;
        f.why = r.error;
        return f;
    }
    const auto slash = path.find_last_of('/');
    const std::string where = slash == std::string::npos ? path : path.substr(slash + 1);
    f.kind = SaveSystem::Deserialize(r.bytes, where, f.data, f.why, &f.notes) ? Found::good : Found::corrupt;
    return f;
}

// Saves fail in runs (a full disk stays full): each run is said once, and its end once.
bool saveFailing = false;
bool backupFailing = false;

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

namespace {

template <typename... F>
struct Overload : F... {
    using F::operator()...;
};

SaveJson LevelsJson(const std::vector<Level_Data>& levels) {
    SaveJson out = SaveJson::array();
    for (const auto& e : levels) {
        SaveJson o;
        o["stars"] = e.stars;
        o["lvlIndex"] = e.lvlIndex;
        out.push_back(std::move(o));
    }
    return out;
}

// The entries as written; which of them are kept is decided by the mends.
std::vector<Level_Data> ReadLevels(const json::Value& v, std::string_view where, json::Errors& errs) {
    std::vector<Level_Data> entries;
    const json::Value* arr = json::GetArray(v, "levels", where, errs);
    if (!arr) return entries;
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
    return entries;
}

// Keeps one entry per level index >= 0 (the first), with stars in 0..3.
std::vector<Level_Data> MendLevels(const std::vector<Level_Data>& entries, std::string_view where,
                                   std::vector<std::string>* notes) {
    std::vector<Level_Data> kept;
    std::set<std::int32_t> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Level_Data e = entries[i];
        const std::string ei = json::Index(json::Member(where, "levels"), i);
        if (e.lvlIndex < 0 || !seen.insert(e.lvlIndex).second) {
            if (notes)
                notes->push_back("SaveSystem: " + ei + ": lvlIndex " + std::to_string(e.lvlIndex) +
                                 (e.lvlIndex < 0 ? " is not a level" : " appears twice") + ", entry dropped");
            continue;
        }
        Clamp(e.stars, 0, 3, "stars", ei, notes);
        kept.push_back(e);
    }
    return kept;
}

}  // namespace

std::string SaveSystem::Serialize(const SaveData& d) {
    SaveJson j;
    for (const SaveField& f : kSaveFields)
        std::visit(Overload{[&](std::vector<Level_Data> SaveData::*m) { j[f.key] = LevelsJson(d.*m); },
                            [&](auto m) { j[f.key] = d.*m; }},
                   f.member);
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
    for (const SaveField& f : kSaveFields) {
        if (!v.contains(f.key)) missing.push_back(f.key);
        std::visit(Overload{[&](std::int32_t SaveData::*m) {
                                if (auto x = json::GetInt(v, f.key, where, errs)) d.*m = *x;
                            },
                            [&](float SaveData::*m) {
                                if (auto x = json::GetFloat(v, f.key, where, errs)) d.*m = *x;
                            },
                            [&](bool SaveData::*m) {
                                if (auto x = json::GetBool(v, f.key, where, errs)) d.*m = *x;
                            },
                            [&](std::vector<Level_Data> SaveData::*m) { d.*m = ReadLevels(v, where, errs); }},
                   f.member);
    }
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
    for (const SaveField& f : kSaveFields)
        std::visit(Overload{[&](std::int32_t SaveData::*m) {
                                Clamp(d.*m, static_cast<std::int32_t>(f.lo), static_cast<std::int32_t>(f.hi), f.key,
                                      where, notes);
                            },
                            [&](float SaveData::*m) {
                                ClampF(d.*m, static_cast<float>(f.lo), static_cast<float>(f.hi), f.key, where, notes);
                            },
                            [&](std::vector<Level_Data> SaveData::*m) { d.*m = MendLevels(d.*m, where, notes); },
                            [](bool SaveData::*) {}},
                   f.member);
    out = std::move(d);
    return true;
}

void SaveSystem::LoadGame(engine::Services& s) {
    const std::string path = SavePath(s);
    const std::string bak = path + ".bak";
    const std::string corrupt = path + ".corrupt";
    const std::string name(fileName);
    knownGoodPath.clear();
    savingRefused.clear();
    saveFailing = backupFailing = false;
    for (const std::string& p : {path, bak, corrupt})
        if (engine::FileResult r = s.files->RemoveStaleTemporaries(p); !r)
            engine::Debug::LogWarning("SaveSystem: " + r.error);

    Found main = Examine(s, path);
    if (main.kind == Found::good) {
        currentSaveData = std::move(main.data);
        knownGoodPath = path;
        for (const auto& n : main.notes) engine::Debug::LogWarning(n);
        return;
    }

    Found back = Examine(s, bak);
    if (main.kind == Found::missing && back.kind == Found::missing) {
        currentSaveData = SaveData{};
        SaveGame(s);
        engine::Debug::Log("<color=cyan> Save file does not exist </color>");
        return;
    }
    const bool fromBackup = back.kind == Found::good;
    currentSaveData = fromBackup ? std::move(back.data) : SaveData{};
    const std::string backWhy = back.why.empty() ? "" : " (" + back.why + ")";
    const std::string playing = fromBackup ? "loaded " + name + ".bak"
                                           : "no good " + name + ".bak" + backWhy + ", starting from new-player values";
    auto logNotes = [&] {
        for (const auto& n : back.notes) engine::Debug::LogWarning(n);
    };

    // A read error says nothing about the content: every file stays as it is,
    // and this run writes none, so progress it could not see is never replaced.
    const Found* unreadable = main.kind == Found::unreadable ? &main : back.kind == Found::unreadable ? &back : nullptr;
    if (unreadable) {
        savingRefused = unreadable->why;
        engine::Debug::LogError("SaveSystem: " + unreadable->why +
                                "; the save files are left as they are and progress will not be saved this run; " +
                                (fromBackup ? "playing from " + name + ".bak" : "starting from new-player values"));
        logNotes();
        return;
    }

    if (main.kind == Found::missing) {
        // The backup is written under the main name before anything else, and
        // stays until then: a kill here leaves the same state to recover from.
        engine::Debug::LogError("SaveSystem: " + path + " is missing; " + playing);
        logNotes();
        SaveGame(s);
        return;
    }

    // The file is there but unusable: keep it under a second name, then write
    // the recovered record over it, so there is never a moment without a main file.
    std::string line = "SaveSystem: " + path + " cannot be used (" + main.why + "); ";
    const engine::FileResult kept = s.files->LinkFile(path, corrupt);
    if (kept) {
        line += "kept it as " + name + ".corrupt; " + playing;
    } else {
        savingRefused = "could not keep " + path + " aside (" + kept.error + ")";
        line += "could not keep it aside (" + kept.error + "), so progress will not be saved this run; " + playing;
    }
    engine::Debug::LogError(line);
    logNotes();
    if (kept) SaveGame(s);
}

namespace {

// One line when a run of failures starts; the caller returns false.
bool SaveFailed(const std::string& why) {
    if (!saveFailing) engine::Debug::LogError("SaveSystem: progress not saved: " + why);
    saveFailing = true;
    return false;
}

}  // namespace

bool SaveSystem::SaveGame(engine::Services& s) {
    if (!savingRefused.empty()) return false;  // said once, when the load found why
    const std::string folder = SaveFolder(s);
    const std::string path = folder + std::string(fileName);
    if (engine::FileResult r = s.files->EnsureDirectory(folder); !r) return SaveFailed(r.error);
    const std::string text = Serialize(currentSaveData);
    // A file the reader would refuse is worse than the old one: the next start
    // would fall back to the backup. Keep the old file instead.
    {
        SaveData check;
        std::string why;
        if (text.size() > kMaxFileBytes)
            return SaveFailed("the reader would refuse the file: " + std::to_string(text.size()) +
                              " bytes is over its limit of " + std::to_string(kMaxFileBytes) + "; kept the old file");
        if (!Deserialize(text, fileName, check, why))
            return SaveFailed("the reader would refuse the file (" + why + "); kept the old file");
    }
    if (knownGoodPath == path && s.files->Exists(path)) {
        const engine::FileResult r = s.files->LinkFile(path, path + ".bak");
        if (!r && !backupFailing) engine::Debug::LogError("SaveSystem: backup not updated: " + r.error);
        backupFailing = !r;
    }
    if (engine::FileResult r = s.files->WriteFileAtomic(path, text); !r) return SaveFailed(r.error);
    if (saveFailing) engine::Debug::Log("SaveSystem: progress saved again");
    saveFailing = false;
    knownGoodPath = path;
    if (developerMode && s.device) s.device->SetClipboard(folder);
    return true;
}
