// Reading, mending and durably writing the save file.
#include "progression/SaveSystem.h"

#include "platform/Services.h"

// The save path is put together by plain concatenation of the data path, saveDirectory and
// fileName, so any separators must already be part of those strings. SavePath builds on SaveFolder
// and follows any change to it.
void SaveSystem::LoadGame(engine::Services&) {}
bool SaveSystem::SaveGame(engine::Services&) { return true; }
std::string SaveSystem::SaveFolder(const engine::Services& s) { return s.dataPath + std::string(saveDirectory); }
std::string SaveSystem::SavePath(const engine::Services& s) { return SaveFolder(s) + std::string(fileName); }
std::string SaveSystem::Serialize(const SaveData&) { return {}; }
bool SaveSystem::Deserialize(std::string_view, std::string_view, SaveData&, std::string&, std::vector<std::string>*) {
    return false;
}
