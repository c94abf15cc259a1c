// Where the fight's code reaches the rest of the game: the fight HUD, the
// tutorial overlays, the sound switch and the character sound sets. Every
// link may be missing (tests, teardown), so each reads null or does nothing.
#pragma once

#include "fight/FightScreens.h"
#include "fight/GameController.h"
#include "hud/GameplayUI.h"
#include "hud/Tutorial.h"
#include "platform/UiWrites.h"
#include "sound/SoundController.h"

namespace fight_links {

// The fight HUD: the screens' reference first, the game controller's otherwise.
inline GameplayUI* Hud() {
    if (FightScreens* ui = FightScreens::current.get())
        if (GameplayUI* hud = ui->gameplay.get()) return hud;
    GameController* gc = GameController::instance.get();
    return gc ? gc->gameplayUI.get() : nullptr;
}

inline Tutorial* Overlays() {
    FightScreens* ui = FightScreens::current.get();
    return ui ? ui->tutorialUI.get() : nullptr;
}

inline void HideFirstTutorial3() {
    if (Tutorial* t = Overlays()) engine::ui::SetActive(t->firstTutorial3, false);
}

// The settings' switches; without the screens there is no sound or music.
inline bool SoundOn() {
    FightScreens* ui = FightScreens::current.get();
    return ui && ui->Hooks().SoundOn();
}
inline bool MusicOn() {
    FightScreens* ui = FightScreens::current.get();
    return ui && ui->Hooks().MusicOn();
}

inline void SetSettingsInteractable(bool on) {
    if (GameplayUI* hud = Hud()) engine::ui::SetInteractable(hud->settingsButton, on);
}

// Plays one effect drawn from a character's set, when sound is on:
// `draw` picks from the set, e.g. [](auto& s) { return s.GetWhooshSFX(); }.
template <typename Draw>
void PlayCharacterSfx(QV::Sound::Data::CharacterType who, Draw draw) {
    if (!SoundOn()) return;
    QV::Sound::SoundController* sound = QV::Sound::SoundController::Instance.get();
    if (!sound) return;
    if (auto* set = sound->Data().GetCharacterSound(who)) sound->Play(QV::Sound::Data::Type::SFX, draw(*set));
}

}  // namespace fight_links
