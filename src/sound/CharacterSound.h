// CharacterSound: the sound set of one character (hero or enemy): four pools
// of interchangeable punch, attack, damage and whoosh sounds, each drawn at
// random without repeating the sound drawn last from the same pool.
#pragma once

#include <cstdint>
#include <vector>

#include "AudioTypes.h"
#include "RandomSound.h"

namespace engine {
class Random;
struct Services;
}  // namespace engine

namespace QV::Sound::Data {

class CharacterSound {
public:
    CharacterType type = CharacterType::player;

    // Every pool's weights become 100 / (its size): a fresh, fair draw.
    void SetupChances();

    // One entry drawn from the pool, or null (empty pool, or no band hit).
    // These use the random service of the bound engine (BindServices); the
    // overloads taking a Random draw from it instead.
    const AudioClipInfo* GetPunchSFX();
    const AudioClipInfo* GetAttackSFX();
    const AudioClipInfo* GetDamageSFX();
    const AudioClipInfo* GetWhooshSFX();
    const AudioClipInfo* GetPunchSFX(engine::Random& random) { return GetRandomSound(punchSFX_, random); }
    const AudioClipInfo* GetAttackSFX(engine::Random& random) { return GetRandomSound(attackSFX_, random); }
    const AudioClipInfo* GetDamageSFX(engine::Random& random) { return GetRandomSound(damageSFX_, random); }
    const AudioClipInfo* GetWhooshSFX(engine::Random& random) { return GetRandomSound(whooshSFX_, random); }

    // The draws read services->random at draw time, so a test double swapped
    // in later is used. The services must outlive the binding (null unbinds).
    void BindServices(engine::Services* services) { services_ = services; }
    engine::Services* boundServices() const { return services_; }

    // The pools, for authoring (the catalogue loader, tests). An entry
    // pointer returned by a draw stays valid until its pool is changed.
    std::vector<RandomSound>& punchSFX() { return punchSFX_; }
    std::vector<RandomSound>& attackSFX() { return attackSFX_; }
    std::vector<RandomSound>& damageSFX() { return damageSFX_; }
    std::vector<RandomSound>& whooshSFX() { return whooshSFX_; }
    const std::vector<RandomSound>& punchSFX() const { return punchSFX_; }
    const std::vector<RandomSound>& attackSFX() const { return attackSFX_; }
    const std::vector<RandomSound>& damageSFX() const { return damageSFX_; }
    const std::vector<RandomSound>& whooshSFX() const { return whooshSFX_; }
    int mainHitIndex() const { return mainHitIndex_; }
    void SetMainHitIndex(int i) { mainHitIndex_ = i; }

private:
    // The draw without immediate repeat: a band walk down from 100, then the
    // chosen weight is zeroed and its share spread over the others.
    static const AudioClipInfo* GetRandomSound(std::vector<RandomSound>& list, engine::Random& random);
    const AudioClipInfo* Draw(std::vector<RandomSound>& list);

    std::int32_t mainHitIndex_ = -1;  // authored, read by nothing
    std::vector<RandomSound> punchSFX_;
    std::vector<RandomSound> attackSFX_;
    std::vector<RandomSound> damageSFX_;
    std::vector<RandomSound> whooshSFX_;
    engine::Services* services_ = nullptr;
};

}  // namespace QV::Sound::Data
