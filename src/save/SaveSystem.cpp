// Reading, mending and durably writing the save file.
//
// A save's write (SaveWriter) links the current file to SaveGame.qv.bak (a
// second name, so no data is copied) and then replaces SaveGame.qv
// atomically: after a kill or a full disk the main file is whole, holding
// either the old or the new text, and the backup holds the file before it. No step of loading or
// recovery renames the main file away: a kill at any point leaves a state the
// next start recovers from in the same way.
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
    for (const SaveField& f : kSaveFields)
        if (!v.contains(f.key)) missing.push_back(f.key);
    // A file that lacks one member is an older or hand-edited save, mended
    // below; one that lacks them all is something else (an empty object,
    // another program's file written over it), and taking it for a new
    // player would replace the backup's progress with nothing at the next save.
    if (missing.size() == kSaveFields.size()) {
        error = std::string(where) + ": holds none of a save's members (lives, coinsNum, levels, ...): not a save file";
        return false;
    }
    for (const SaveField& f : kSaveFields) {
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
    // Saves still being written finish first; what the writer knew of the file no longer holds.
    Writer().Forget();
    knownGoodPath.clear();
    savingRefused.clear();
    // The three share a folder: one that cannot be listed is said once, not three times.
    std::string staleError;
    for (const std::string& p : {path, bak, corrupt})
        if (engine::FileResult r = s.files->RemoveStaleTemporaries(p); !r && r.error != staleError) {
            staleError = r.error;
            engine::Debug::LogWarning("SaveSystem: " + r.error);
        }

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

bool SaveSystem::SaveGame(engine::Services& s) {
    if (!savingRefused.empty()) return false;  // said once, when the load found why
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

void SaveSystem::StartWriter(engine::Services& services) { Writer().Start(services.tasks); }

void SaveSystem::StopWriter() {
    Writer().Stop();
    ReportFailedWrites();
}

void SaveSystem::Flush() { Writer().Flush(); }

void SaveSystem::ReportFailedWrites() {
    for (const SaveWriter::Report& r : Writer().TakeReports()) {
        if (r.error)
            engine::Debug::LogError(r.line);
        else
            engine::Debug::Log(r.line);
    }
}
