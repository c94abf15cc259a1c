// The authored files a game scene is built from, read and checked once:
// tunables, theme, upgrade tracks, outfits, levels and (for hosts that draw it) the
// scenery. A host that builds many scenes from one folder (the level
// simulator) reads them once and hands the same record to every build.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fight/Level.h"
#include "game/arena/ArenaRules.h"
#include "game/scenery/SceneryData.h"
#include "game/outfits/Outfits.h"
#include "game/tuning/Theme.h"
#include "game/tuning/Tunables.h"
#include "game/tuning/UpgradeTracks.h"

namespace game {

struct AuthoredData {
    std::string dir;               ///< the folder it was read from (skeletons and ads are read from it by name)
    Tunables tunables;
    Theme theme;
    UpgradeTracks tracks;
    Outfits outfits;
    std::vector<Level> levels;
    ArenaRules arena;               ///< arena.json, or its defaults
    std::vector<Backdrop> scenery;  ///< empty unless read with scenery (scenery.json)

    // Reads and checks the folder's files; null with `error` naming the file,
    // record and field when one is bad. Scenery is read only when asked for:
    // hosts that draw nothing never look at it.
    static std::shared_ptr<const AuthoredData> Read(const std::string& dir, bool scenery, std::string& error);
};

}  // namespace game
