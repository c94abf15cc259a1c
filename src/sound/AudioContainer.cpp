// Catalogue look-ups, the weight reset and the entry listing.
#include "AudioContainer.h"

#include <string>

namespace QV::Sound::Data {

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}
}  // namespace

void AudioContainer::SetUp() {
    for (auto& c : CharacterSounds_) c.SetupChances();
}

CharacterSound* AudioContainer::GetCharacterSound(CharacterType type) {
    for (auto& c : CharacterSounds_)
        if (c.type == type) {
            if (services_) c.BindServices(services_);
            return &c;
        }
    return nullptr;
}

const AudioClipInfo* AudioContainer::GetSFX(std::string_view name) const {
    for (const auto& e : sfx_)
        if (e.AudioClip && EqualsIgnoringCase(e.AudioClip->name, name)) return &e;
    return nullptr;
}

void AudioContainer::BindServices(engine::Services* services) {
    services_ = services;
    for (auto& c : CharacterSounds_) c.BindServices(services);
}

std::vector<AudioContainer::NamedEntry> AudioContainer::AllEntries() const {
    std::vector<NamedEntry> out;
    auto add = [&](std::string path, const AudioClipInfo& e) { out.push_back({std::move(path), &e}); };
    const DefaultFighterSound& d = defaultMarbleSound;
    const std::string dm = "defaultMarbleSound.";
    add(dm + "onShootSFX", d.onShootSFX);
    add(dm + "onShooterBallSwapSFX", d.onShooterBallSwapSFX);
    add(dm + "onHitSFX", d.onHitSFX);
    add(dm + "onMergeSFX", d.onMergeSFX);
    add(dm + "onDestroySFX", d.onDestroySFX);
    add(dm + "onMissDestroySFX", d.onMissDestroySFX);
    add(dm + "onCaterpillarReleaseRollSFX", d.onCaterpillarReleaseRollSFX);
    add(dm + "fillUpSFX", d.fillUpSFX);
    add(dm + "fillUpStopSFX", d.fillUpStopSFX);
    add(dm + "onHitIceSFX", d.onHitIceSFX);
    add(dm + "onHitLianaSFX", d.onHitLianaSFX);
    add(dm + "OnHitRavenSFX", d.OnHitRavenSFX);
    add("levelWonSFX", levelWonSFX);
    add("levelLostSFX", levelLostSFX);
    add("buttonClickSFX", buttonClickSFX);
    add("upgradeButtonClickSFX", upgradeButtonClickSFX);
    add("buttonNegativeClickSFX", buttonNegativeClickSFX);
    add("onOpenRewardSFX", onOpenRewardSFX);
    add("onPurchaseSucceededSFX", onPurchaseSucceededSFX);
    add("onAchievementCollectedSFX", onAchievementCollectedSFX);
    add("themeMusic", themeMusic);
    add("levelMusic", levelMusic);
    add("levelComplete", levelComplete);
    add("levelLoose", levelLoose);
    add("mainAnim1", mainAnim1);
    add("mainAnim2", mainAnim2);
    add("mainAnim3", mainAnim3);
    add("levelOcclusionMusic", levelOcclusionMusic);
    for (std::size_t i = 0; i < sfx_.size(); ++i) add("sfx[" + std::to_string(i) + "]", sfx_[i]);
    for (std::size_t c = 0; c < CharacterSounds_.size(); ++c) {
        const CharacterSound& cs = CharacterSounds_[c];
        const std::string cw = "CharacterSounds[" + std::to_string(c) + "].";
        auto pool = [&](const char* name, const std::vector<RandomSound>& list) {
            for (std::size_t i = 0; i < list.size(); ++i)
                add(cw + name + "[" + std::to_string(i) + "].sfx", list[i].sfx);
        };
        pool("punchSFX", cs.punchSFX());
        pool("attackSFX", cs.attackSFX());
        pool("damageSFX", cs.damageSFX());
        pool("whooshSFX", cs.whooshSFX());
    }
    return out;
}

}  // namespace QV::Sound::Data
