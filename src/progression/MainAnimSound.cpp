// The title animation's cue sounds.
#include "progression/MainAnimSound.h"

#include "sound/SoundController.h"

using QV::Sound::SoundController;
using QV::Sound::Data::AudioClipInfo;
using QV::Sound::Data::AudioContainer;

namespace {

// The clip is taken from the sound controller's data at the moment of the cue, so a cue without a
// controller plays nothing. The three cues differ only in the container member they name.
void PlayEffect(AudioClipInfo AudioContainer::*entry) {
    if (SoundController* sc = SoundController::Instance.get()) sc->Play(QV::Sound::Data::Type::SFX, sc->Data().*entry);
}

}  // namespace

void MainAnimSound::FirstSound() { PlayEffect(&AudioContainer::mainAnim1); }
void MainAnimSound::SecondSound() { PlayEffect(&AudioContainer::mainAnim2); }
void MainAnimSound::ThirdSound() { PlayEffect(&AudioContainer::mainAnim3); }
