// Reading the authored folder once for a scene build.
#include "game/authored/AuthoredData.h"

#include <filesystem>
#include <stdexcept>

#include "fight/LevelData.h"

namespace game {

// Files are read one after another and the first bad one ends the read, so the error is about that
// file alone.
std::shared_ptr<const AuthoredData> AuthoredData::Read(const std::string& dir, bool scenery, std::string& error) {
    auto d = std::make_shared<AuthoredData>();
    d->dir = dir;
    // The tunables come first because their backgroundsCount is handed to the level, arena and
    // scenery readers below.
    if (!Tunables::Load(dir + "/tunables.json", d->tunables, error)) return nullptr;
    if (!Theme::Load(dir + "/theme.json", d->theme, error)) return nullptr;
    if (!UpgradeTracks::Load(dir + "/upgrades.json", d->tracks, error)) return nullptr;
    if (!Outfits::Load(dir + "/outfits.json", d->outfits, error)) return nullptr;
    // This loader reports by throwing; the catch turns that into the same null and error text the
    // others give.
    try {
        d->levels = LevelData::LoadFile(dir + "/levels.json", d->tunables.backgroundsCount);
    } catch (const std::exception& ex) {
        error = ex.what();
        return nullptr;
    }
    if (!ArenaRules::Load(dir + "/arena.json", d->tunables.backgroundsCount, d->arena, error)) return nullptr;
    // An absent scenery.json leaves the list empty and is no error, but one that exists and fails
    // to load fails the whole read.
    if (const std::string file = dir + "/scenery.json"; scenery && std::filesystem::exists(file))
        if (!SceneryData::Load(file, d->tunables.backgroundsCount, d->scenery, error)) return nullptr;
    return d;
}

}  // namespace game
