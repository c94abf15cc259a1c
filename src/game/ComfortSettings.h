// The comfort switches a player sets in the settings, kept in the settings
// store as ints (1 on, 0 off): screen shake and flashes on by default,
// larger text off. Whatever shakes the camera or flashes reads them first.
#pragma once

#include "platform/SettingsStore.h"

namespace game {

struct ComfortSettings {
    static constexpr const char* kShake = "comfort_shake";
    static constexpr const char* kFlash = "comfort_flash";
    static constexpr const char* kLargeText = "comfort_large_text";

    bool shake = true;
    bool flash = true;
    bool largeText = false;

    // Any stored value other than 0 counts as on.
    static ComfortSettings Read(const engine::SettingsStore& store) {
        return {store.GetInt(kShake, 1) != 0, store.GetInt(kFlash, 1) != 0, store.GetInt(kLargeText, 0) != 0};
    }
    // Stores one switch and writes the store at once, so a crash keeps it.
    static void Store(engine::SettingsStore& store, const char* key, bool on) {
        store.SetInt(key, on ? 1 : 0);
        store.Save();
    }
};

}  // namespace game
