// A headless engine with a sound controller on its own object and silent
// clips, stepped at 1/60 s, for the sound tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "sound/SoundController.h"

namespace sound_test {

constexpr float kDt = 1 / 60.f;

// An entry of a fresh silent clip of `seconds`.
inline QV::Sound::Data::AudioClipInfo Entry(const std::string& name, float seconds = 1) {
    QV::Sound::Data::AudioClipInfo e;
    e.AudioClip = engine::AudioClip::Silent(name, seconds);
    return e;
}

struct SoundFixture : ::testing::Test {
    engine::Engine e;
    QV::Sound::SoundController* sc = nullptr;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        sc = e.CreateGameObject("Sound")->AddComponent<QV::Sound::SoundController>();
        sc->maxSFXToPlay = 3;
        e.Step(kDt);  // Start makes the music and occlusion sources
    }
    void TearDown() override { engine::Debug::SetEcho(true); }

    engine::AudioSource& pool(std::size_t i) { return *sc->sfxSource.at(i).source; }
};

}  // namespace sound_test
