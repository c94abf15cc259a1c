// The player's comfort switches in the stored settings: screen shake and
// flashes, each on (1, the default) or off (0). The effects read them each
// time they would play, so a change in the settings panel counts at once.
#pragma once

namespace engine {
class Engine;
}

namespace comfort {

inline constexpr const char* kShakeKey = "comfort_shake";
inline constexpr const char* kFlashKey = "comfort_flash";

bool ShakeOn(engine::Engine& e);
bool FlashOn(engine::Engine& e);

}  // namespace comfort
