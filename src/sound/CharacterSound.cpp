// The weight reset and the draw without immediate repeat.
#include "CharacterSound.h"

#include "platform/Log.h"
#include "platform/Services.h"

namespace QV::Sound::Data {

namespace {
void Reset(std::vector<RandomSound>& list) {
    if (list.empty()) return;
    const float share = 100.0f / float(list.size());
    for (auto& s : list) s.chance = share;
}
}  // namespace

void CharacterSound::SetupChances() {
    Reset(punchSFX_);
    Reset(attackSFX_);
    Reset(damageSFX_);
    Reset(whooshSFX_);
}

const AudioClipInfo* CharacterSound::GetPunchSFX() { return Draw(punchSFX_); }
const AudioClipInfo* CharacterSound::GetAttackSFX() { return Draw(attackSFX_); }
const AudioClipInfo* CharacterSound::GetDamageSFX() { return Draw(damageSFX_); }
const AudioClipInfo* CharacterSound::GetWhooshSFX() { return Draw(whooshSFX_); }

const AudioClipInfo* CharacterSound::Draw(std::vector<RandomSound>& list) {
    if (!services_ || !services_->random) {
        engine::Debug::LogError("Sound: CharacterSound has no random source bound; nothing drawn");
        return nullptr;
    }
    return GetRandomSound(list, *services_->random);
}

const AudioClipInfo* CharacterSound::GetRandomSound(std::vector<RandomSound>& list, engine::Random& random) {
    if (list.empty()) return nullptr;
    const float r = float(random.Range(0, 100000)) / 1000.0f;  // 0 to 99.999

    // Entry i owns the band of width chance[i] just below what the earlier
    // entries took from 100: the first entry the top band, the last the lowest.
    std::size_t chosen = list.size();
    float s = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (r >= 100.0f - list[i].chance - s) {
            chosen = i;
            break;
        }
        s += list[i].chance;
    }
    if (chosen == list.size()) return nullptr;

    list[chosen].chance = 0;
    if (list.size() > 1) {
        float sum = 0;
        for (const auto& e : list) sum += e.chance;
        const float share = (100.0f - sum) / float(list.size() - 1);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (i != chosen) list[i].chance += share;
    }
    return &list[chosen].sfx;
}

}  // namespace QV::Sound::Data
