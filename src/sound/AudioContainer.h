// AudioContainer: the authored catalogue of every sound the game plays:
// music, named effects, UI sounds and the per-character sound pools. Loaded
// from data/audio.json (AudioContainerJson) and shared by the sound
// controller and every caller; only the pools' draw weights change at run time.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AudioClipInfo.h"
#include "AudioTypes.h"
#include "CharacterSound.h"
#include "DefaultFighterSound.h"

namespace engine {
struct Services;
}

namespace QV::Sound::Data {

class AudioContainer {
public:
    using Type = Data::Type;
    using BallSoundType = Data::BallSoundType;
    using CharacterType = Data::CharacterType;

    static inline std::int32_t clipsToLoad = 0;  ///< authored, read by nothing

    // "Default sound"
    DefaultFighterSound defaultMarbleSound;  ///< not read
    // "Level state"
    AudioClipInfo levelWonSFX;   ///< not read
    AudioClipInfo levelLostSFX;  ///< not read
    // "UI action"
    AudioClipInfo buttonClickSFX;           ///< the UI click
    AudioClipInfo upgradeButtonClickSFX;    ///< an upgrade bought
    AudioClipInfo buttonNegativeClickSFX;   ///< a refused click
    AudioClipInfo onOpenRewardSFX;          ///< not read
    AudioClipInfo onPurchaseSucceededSFX;   ///< not read
    AudioClipInfo onAchievementCollectedSFX;  ///< not read
    // "General sounds"
    float musicTransitionTime = 1;   ///< seconds; not read
    float musicFadeOutTime = 0.5f;   ///< seconds; not read
    AudioClipInfo themeMusic;        ///< title and map music
    AudioClipInfo levelMusic;        ///< fight music
    AudioClipInfo levelComplete;     ///< music of a won level
    AudioClipInfo levelLoose;        ///< music of a lost level
    AudioClipInfo mainAnim1;         ///< cues of the title animation
    AudioClipInfo mainAnim2;
    AudioClipInfo mainAnim3;
    AudioClipInfo levelOcclusionMusic;  ///< not read

    // Resets the draw weights of every character's pools.
    void SetUp();
    // The first sound set of that character, or null. It is bound to this
    // catalogue's services (BindServices) on the way out.
    CharacterSound* GetCharacterSound(CharacterType type);
    // The first named effect whose clip name equals `sfx` ignoring ASCII
    // case, or null.
    const AudioClipInfo* GetSFX(std::string_view sfx) const;

    // Where the character draws take their random numbers (null unbinds).
    void BindServices(engine::Services* services);
    engine::Services* boundServices() const { return services_; }

    // The named effects and the sound sets, for authoring (the loader, tests).
    std::vector<AudioClipInfo>& sfx() { return sfx_; }
    const std::vector<AudioClipInfo>& sfx() const { return sfx_; }
    std::vector<CharacterSound>& CharacterSounds() { return CharacterSounds_; }
    const std::vector<CharacterSound>& CharacterSounds() const { return CharacterSounds_; }

    // Every entry of the catalogue with its field path ("CharacterSounds[0].punchSFX[2].sfx"),
    // in document order: for checks over the whole catalogue.
    struct NamedEntry {
        std::string path;
        const AudioClipInfo* entry = nullptr;
    };
    std::vector<NamedEntry> AllEntries() const;

    // The single entries by field name, in document order: one list for the
    // reader and AllEntries, so the two cannot drift apart.
    using EntryField = std::pair<std::string_view, AudioClipInfo AudioContainer::*>;
    using FighterField = std::pair<std::string_view, AudioClipInfo DefaultFighterSound::*>;
    static std::span<const EntryField> EntryFields();
    static std::span<const FighterField> DefaultFighterFields();  ///< the members of defaultMarbleSound

private:
    std::vector<AudioClipInfo> sfx_;
    std::vector<CharacterSound> CharacterSounds_;  // "Character sounds"
    engine::Services* services_ = nullptr;
};

}  // namespace QV::Sound::Data
