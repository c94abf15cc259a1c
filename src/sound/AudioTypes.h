// The catalogue's shared enumerations: the channel an entry plays on, the
// character a sound set belongs to, and the unused ball-sound kinds the
// catalogue format still carries. AudioContainer re-exports them as
// AudioContainer::Type and so on.
#pragma once

#include <cstdint>

namespace QV::Sound::Data {

// The channel a catalogue entry is played on.
enum class Type : std::int32_t { Music = 0, SFX = 1, Occlusion = 2 };

// Kinds of ball sounds; kept for the catalogue format, read by nothing.
enum class BallSoundType : std::int32_t {
    OnSpawnInShooterSFX = 0,
    IdleInShooterSFX = 1,
    OnHitSFX = 2,
    OnShootSFX = 3,
    OnDestroySFX = 4,
};

// Whose sound set a CharacterSound is.
enum class CharacterType : std::int32_t { player = 0, enemy = 1 };

}  // namespace QV::Sound::Data
