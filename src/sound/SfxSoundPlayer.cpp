// SfxSoundPlayer: the click hook-up, the delay and the three kinds of play.
#include "SfxSoundPlayer.h"

#include "SoundController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Toggle.h"

namespace QV::Sound {

void SfxSoundPlayer::Awake() {
    // Hooked whatever the settings say and checked at each press, so a player
    // configured just after AddComponent (which runs Awake) behaves as one
    // configured in a template.
    const engine::Ref<SfxSoundPlayer> self(this);
    auto pressed = [self] {
        if (self && self->typeToPlay == PlayType::ButtonClick && self->autoPlay) self->Play();
    };
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->onClick.Subscribe(pressed, this);
        hooked_ = true;
    } else if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.Subscribe([pressed](bool) { pressed(); }, this);
        hooked_ = true;
    }
}

void SfxSoundPlayer::OnDestroy() {
    if (!hooked_) return;
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.Unsubscribe(this);
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) toggle->onValueChanged.Unsubscribe(this);
}

void SfxSoundPlayer::Play() {
    if (delay > 0)
        StartCoroutine(PlayAfter(delay));
    else
        PlayNow();
}

engine::Routine SfxSoundPlayer::PlayAfter(float seconds) {
    if (timeType == TimeType::Unscaled)
        co_await engine::RealSeconds{seconds};
    else
        co_await engine::Seconds{seconds};
    PlayNow();
}

void SfxSoundPlayer::PlayNow() {
    SoundController* sc = SoundController::Instance.get();
    if (!sc) return;
    using Type = SoundController::Type;
    switch (typeToPlay) {
        case PlayType::ButtonClick: sc->Play(Type::SFX, &sc->Data().buttonClickSFX); break;
        case PlayType::Name: sc->Play(clipName); break;
        case PlayType::Clip: sc->Play(Type::SFX, clip ? &*clip : nullptr); break;
    }
}

}  // namespace QV::Sound
