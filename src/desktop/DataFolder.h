// Where the game keeps its files when --data-dir is not given: SDL's
// per-user preference folder ($XDG_DATA_HOME/Qorvell/fightgame/).
#pragma once

#include <string>

namespace desktop {

// The per-user data folder, created if missing, without a trailing slash;
// empty when SDL cannot make one (the message then says why).
std::string DefaultDataFolder(std::string& message);

}  // namespace desktop
