// The comfort switches a player sets in the settings, kept in the settings
// store as ints (1 on, 0 off): screen shake and flashes on by default,
// larger text off. The effects read them each time they would play, so a
// change in the settings panel counts at once.
#pragma once

#include "platform/SettingsStore.h"

namespace engine {
class Engine;
}

namespace comfort {

inline constexpr const char* kShakeKey = "comfort_shake";
inline constexpr const char* kFlashKey = "comfort_flash";
inline constexpr const char* kLargeTextKey = "comfort_large_text";

struct Switches {
    bool shake = true;
    bool flash = true;
    bool largeText = false;

    // Any stored value other than 0 counts as on.
    static Switches Read(const engine::SettingsStore& store) {
        return {store.GetInt(kShakeKey, 1) != 0, store.GetInt(kFlashKey, 1) != 0, store.GetInt(kLargeTextKey, 0) != 0};
    }
    // Stores one switch and writes the store at once, so a crash keeps it.
    static void Store(engine::SettingsStore& store, const char* key, bool on) {
        store.SetInt(key, on ? 1 : 0);
        store.Save();
    }
};

bool ShakeOn(engine::Engine& e);
bool FlashOn(engine::Engine& e);

}  // namespace comfort
