// The save file: data folder + "/SaveData/SaveGame.qv", pretty-printed JSON.
// Every save replaces the file atomically and keeps the file it replaced as
// SaveGame.qv.bak; a file that cannot be read is kept as SaveGame.qv.corrupt
// and the backup (or new-player values) is loaded instead.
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

    // Loads the file, or creates it with new-player values when it does not exist.
    static void LoadGame(engine::Services& services);
    // Writes currentSaveData; false (and one error line) when the write failed.
    static bool SaveGame(engine::Services& services);

    // data folder + "/SaveData/" and that + "SaveGame.qv".
    static std::string SaveFolder(const engine::Services& services);
    static std::string SavePath(const engine::Services& services);

    // The file's text for `data` (pretty-printed, keys in record order).
    static std::string Serialize(const SaveData& data);
    // Reads a file's text. On a wrong type or a malformed text returns false
    // and sets `error`; missing members keep their new-player values and
    // out-of-range values are mended, each with a line in `notes`.
    static bool Deserialize(std::string_view text, std::string_view where, SaveData& out, std::string& error,
                            std::vector<std::string>* notes = nullptr);
};
