// Where the hero's code reaches the rest of the game: the fight HUD, the
// tutorial overlays, the sound switch and the character sound sets. Every
// link may be missing (tests, teardown), so each reads null or does nothing.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "progression/GameplayUI.h"
#include "progression/Options.h"
#include "progression/Tutorial.h"
#include "progression/UIController.h"
#include "fight/GameController.h"
#include "sound/SoundController.h"

namespace hero_links {

// The fight HUD: the screens' reference first, the game controller's otherwise.
inline GameplayUI* Hud() {
    if (UIController* ui = UIController::instance.get())
        if (GameplayUI* hud = ui->gameplay.get()) return hud;
    GameController* gc = GameController::instance.get();
    return gc ? gc->gameplayUI.get() : nullptr;
}

inline Tutorial* Overlays() {
    UIController* ui = UIController::instance.get();
    return ui ? ui->tutorialUI.get() : nullptr;
}

inline void HideFirstTutorial3() {
    if (Tutorial* t = Overlays())
        if (t->firstTutorial3) t->firstTutorial3->SetActive(false);
}

// The options' sound switch; without the options screen there is no sound.
inline bool SoundOn() {
    UIController* ui = UIController::instance.get();
    return ui && ui->optionsScript && ui->optionsScript->soundOn;
}

inline void SetText(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

inline void SetSettingsInteractable(bool on) {
    if (GameplayUI* hud = Hud())
        if (hud->settingsButton) hud->settingsButton->interactable = on;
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

}  // namespace hero_links
