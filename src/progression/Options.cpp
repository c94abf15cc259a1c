// The music and sound switches.
#include "progression/Options.h"

#include "fight/GameController.h"
#include "sound/SoundController.h"

using QV::Sound::SoundController;
using QV::Sound::Data::Type;

// Each switch records its flag before it looks for the sound controller, so the choice holds even
// when there is none to act on. Music is started and stopped track by track, while effects are
// paused and resumed as a group.
void Options::TurnOnMusic() {
    musicOn = true;
    SoundController* sc = SoundController::Instance.get();
    if (!sc) return;
    const GameController* gc = GameController::instance.get();
    // A running fight gets the level music; anything else, including no game controller, gets the
    // theme.
    sc->Play(Type::Music, gc && gc->gameplayActive ? sc->Data().levelMusic : sc->Data().themeMusic);
}

void Options::TurnOffMusic() {
    musicOn = false;
    SoundController* sc = SoundController::Instance.get();
    if (!sc) return;
    // Either track may be the one playing, so both are stopped.
    sc->Stop(Type::Music, sc->Data().themeMusic);
    sc->Stop(Type::Music, sc->Data().levelMusic);
}

void Options::TurnOnSound() {
    soundOn = true;
    if (SoundController* sc = SoundController::Instance.get()) sc->PauseAllSfx(false);
}

void Options::TurnOffSound() {
    soundOn = false;
    if (SoundController* sc = SoundController::Instance.get()) sc->PauseAllSfx(true);
}
