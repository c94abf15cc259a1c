// Reading, mending and durably writing the save file.
//
// A save's write (SaveWriter) links the current file to SaveGame.qv.bak (a
// second name, so no data is copied) and then replaces SaveGame.qv
// atomically: after a kill or a full disk the main file is whole, holding
// either the old or the new text, and the backup holds the file before it.
#include "save/SaveSystem.h"

#include <algorithm>
#include <set>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "save/SaveFields.h"
#include "save/SaveWriter.h"

namespace json = engine::json;

namespace {

// The save file this run loaded whole: it may become the backup (the writer
// knows, besides, which file it wrote whole itself).
std::string knownGoodPath;

// The one writer of the save file, for the whole process.
SaveWriter& Writer() {
    static SaveWriter writer;
    return writer;
}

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

namespace {

template <typename... F>
struct Overload : F... {
    using F::operator()...;
};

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
                                 (e.lvlIndex < 0 ? " is not a level" : " appears twice") + ", entry ignored");
            continue;
        }
        Clamp(e.stars, 0, 3, "stars", ei, notes);
        kept.push_back(e);
    }
    return kept;
}

}  // namespace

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
    // Saves still being written finish first; what the writer knew of the file no longer holds.
    Writer().Forget();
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
    // Kept between saves, so a warm save allocates nothing here.
    static std::string bytes;
    static SaveWriter::Target to;
    static std::string targetDataPath;
    if (to.path.empty() || targetDataPath != s.dataPath) {
        targetDataPath = s.dataPath;
        to.folder = SaveFolder(s);
        to.path = to.folder + std::string(fileName);
        to.backupPath = to.path + ".bak";
    }
    to.files = s.files;
    to.fileKnownGood = knownGoodPath == to.path;
    SerializeInto(currentSaveData, bytes);
    const SaveWriter::Outcome done = Writer().Submit(to, bytes);
    to.files.reset();  // the writer holds it while it needs it; this copy would keep it past its engine
    if (done != SaveWriter::Outcome::queued) ReportFailedWrites();
    if (done == SaveWriter::Outcome::failed) return false;
    if (developerMode && s.device) s.device->SetClipboard(to.folder);
    return true;
}

void SaveSystem::StartWriter() { Writer().Start(); }

void SaveSystem::StopWriter() {
    Writer().Stop();
    ReportFailedWrites();
}

void SaveSystem::Flush() { Writer().Flush(); }

void SaveSystem::ReportFailedWrites() {
    for (const std::string& line : Writer().TakeFailures()) engine::Debug::LogError(line);
}
