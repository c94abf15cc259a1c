// Button sounds through the sound controller, gated by the sound switch.
#include "progression/ButtonSounds.h"

#include "progression/Options.h"
#include "progression/UIController.h"
#include "sound/SoundController.h"

using QV::Sound::SoundController;
using QV::Sound::Data::AudioClipInfo;
using QV::Sound::Data::AudioContainer;

namespace {

// Each press looks up the options and the sound controller afresh, so a press is silent rather
// than failing when either of them, or the screen controller, is missing. The callers pass a
// pointer to an AudioContainer member, which is applied to the container only after the controller
// has been found.
void PlayIfSoundOn(AudioClipInfo AudioContainer::*entry) {
    const UIController* ui = UIController::instance.get();
    if (!ui || !ui->optionsScript || !ui->optionsScript->soundOn) return;
    if (SoundController* sc = SoundController::Instance.get())
        sc->Play(QV::Sound::Data::Type::SFX, sc->Data().*entry);
}

}  // namespace

void ButtonSounds::RegularButtonSound() { PlayIfSoundOn(&AudioContainer::buttonClickSFX); }
void ButtonSounds::UpgradeButtonSound() { PlayIfSoundOn(&AudioContainer::upgradeButtonClickSFX); }
void ButtonSounds::NegativeButtonSound() { PlayIfSoundOn(&AudioContainer::buttonNegativeClickSFX); }
