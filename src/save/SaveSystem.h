// The save file: data folder + "/SaveData/SaveGame.qv", pretty-printed JSON.
// Every save replaces the file atomically and keeps the file it replaced as
// SaveGame.qv.bak. At load:
//   - a good file is loaded;
//   - a corrupt one (bad text, wrong types, too large) is kept as
//     SaveGame.qv.corrupt and the backup, or new-player values, written over it;
//   - a missing one is rebuilt from a good backup; new-player values only when
//     neither exists;
//   - one that cannot be read at all (permission, symlink loop, I/O error, not
//     a regular file) is left as it is, with the backup, and nothing is saved
//     this run.
//
// SaveGame serialises the record on the caller's thread and hands the bytes
// to the writer (SaveWriter), which writes them at once or, between
// StartWriter and StopWriter, as a task of the engine's task runner (a worker
// thread, or the frame's task phase when the runner is pumped): the game
// saves many times a second, and each durable write waits for the disk twice.
#pragma once

#include <string>
#include <string_view>

#include "save/SaveData.h"

namespace engine {
struct Services;
}

class SaveSystem {
public:
    static constexpr std::string_view saveDirectory = "/SaveData/";
    static constexpr std::string_view fileName = "SaveGame.qv";
    static constexpr std::size_t kMaxFileBytes = 1u << 20;  ///< larger files are treated as corrupt

    // The record in memory; new-player values until LoadGame replaces it.
    static inline SaveData currentSaveData;
    // Developer runs (--dev) put the save folder on the clipboard at each save.
    static inline bool developerMode = false;
    // Why this run must not write the save (set by LoadGame when a save file
    // could not be read); empty when saving is allowed.
    static inline std::string savingRefused;

    // Loads the file as above; first removes temporaries that killed saves left.
    static void LoadGame(engine::Services& services);
    // Writes currentSaveData, or hands it to the runner when the writer runs
    // (a write that fails there is logged by the next ReportFailedWrites).
    // False when a write made here failed. A run of failed saves logs one
    // error line, and one line when saving works again.
    static bool SaveGame(engine::Services& services);

    // From here on saves are tasks of services.tasks: on a worker thread where
    // the files service allows it, or at the frame's task phase when the
    // runner is pumped; a save handed over while another is being written
    // waits, and a newer one replaces it. The game session starts it.
    static void StartWriter(engine::Services& services);
    // Waits until every save handed over is on disk (or has failed, logged
    // here), then ends the thread: after it the process may exit. Saves are
    // written on the caller's thread again.
    static void StopWriter();
    // The durability barrier: returns once every save handed over so far is
    // on disk (durably) or has failed; a pumped runner writes it here.
    // Failures stay for ReportFailedWrites.
    static void Flush();
    // Logs the writes that failed in the runner's tasks since the last report,
    // one error line each; called once a frame on the main thread.
    static void ReportFailedWrites();

    // data folder + "/SaveData/" and that + "SaveGame.qv".
    static std::string SaveFolder(const engine::Services& services);
    static std::string SavePath(const engine::Services& services);

    // The file's text for `data` (pretty-printed, keys in record order).
    static std::string Serialize(const SaveData& data);
    // The same text into `out`, replacing its content but keeping its memory.
    static void SerializeInto(const SaveData& data, std::string& out);
    // Reads a file's text. On a wrong type or a malformed text returns false
    // and sets `error`; missing members keep their new-player values and
    // out-of-range values are mended, each with a line in `notes`.
    static bool Deserialize(std::string_view text, std::string_view where, SaveData& out, std::string& error,
                            std::vector<std::string>* notes = nullptr);
};
