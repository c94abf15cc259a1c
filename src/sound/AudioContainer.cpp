// Catalogue look-ups, the weight reset, the field tables and the entry listing.
#include "AudioContainer.h"

#include <string>

namespace QV::Sound::Data {

namespace {
// Bytes outside 'A' to 'Z' pass through unchanged, whatever the locale, so accented letters in
// UTF-8 names must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The length test comes first because the loop indexes b with a's length; without it a shorter b
// would be read past its end.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}
}  // namespace

// The table has static storage, so the returned span stays valid after the call. The JSON reader
// accepts a single entry only if its name is listed here: a new AudioClipInfo member left out
// would be refused as an unknown field and be absent from AllEntries.
std::span<const AudioContainer::EntryField> AudioContainer::EntryFields() {
    using C = AudioContainer;
    static constexpr EntryField kFields[] = {
        {"levelWonSFX", &C::levelWonSFX},
        {"levelLostSFX", &C::levelLostSFX},
        {"buttonClickSFX", &C::buttonClickSFX},
        {"upgradeButtonClickSFX", &C::upgradeButtonClickSFX},
        {"buttonNegativeClickSFX", &C::buttonNegativeClickSFX},
        {"onOpenRewardSFX", &C::onOpenRewardSFX},
        {"onPurchaseSucceededSFX", &C::onPurchaseSucceededSFX},
        {"onAchievementCollectedSFX", &C::onAchievementCollectedSFX},
        {"themeMusic", &C::themeMusic},
        {"levelMusic", &C::levelMusic},
        {"levelComplete", &C::levelComplete},
        {"levelLoose", &C::levelLoose},
        {"mainAnim1", &C::mainAnim1},
        {"mainAnim2", &C::mainAnim2},
        {"mainAnim3", &C::mainAnim3},
        {"levelOcclusionMusic", &C::levelOcclusionMusic},
    };
    return kFields;
}

// The reader compares these names with exact case, so "OnHitRavenSFX" needs its capital O in the
// document while its neighbours start in lower case.
std::span<const AudioContainer::FighterField> AudioContainer::DefaultFighterFields() {
    using D = DefaultFighterSound;
    static constexpr FighterField kFields[] = {
        {"onShootSFX", &D::onShootSFX},
        {"onShooterBallSwapSFX", &D::onShooterBallSwapSFX},
        {"onHitSFX", &D::onHitSFX},
        {"onMergeSFX", &D::onMergeSFX},
        {"onDestroySFX", &D::onDestroySFX},
        {"onMissDestroySFX", &D::onMissDestroySFX},
        {"onCaterpillarReleaseRollSFX", &D::onCaterpillarReleaseRollSFX},
        {"fillUpSFX", &D::fillUpSFX},
        {"fillUpStopSFX", &D::fillUpStopSFX},
        {"onHitIceSFX", &D::onHitIceSFX},
        {"onHitLianaSFX", &D::onHitLianaSFX},
        {"OnHitRavenSFX", &D::OnHitRavenSFX},
    };
    return kFields;
}

void AudioContainer::SetUp() {
    for (auto& c : CharacterSounds_) c.SetupChances();
}

// The pointer leads into the vector, so it dies when sets are added or the catalogue is replaced
// by a load. A second set of the same type is never reached.
CharacterSound* AudioContainer::GetCharacterSound(CharacterType type) {
    for (auto& c : CharacterSounds_)
        if (c.type == type) {
            // A set added through CharacterSounds() after BindServices has not been bound yet;
            // this catches it. With no services bound the set is left as it is.
            if (services_) c.BindServices(services_);
            return &c;
        }
    return nullptr;
}

// Entries whose clip is missing are skipped, so an empty name cannot match them by way of their ""
// name.
const AudioClipInfo* AudioContainer::GetSFX(std::string_view name) const {
    for (const auto& e : sfx_)
        if (e.AudioClip && EqualsIgnoringCase(e.AudioClip->name, name)) return &e;
    return nullptr;
}

// Null is passed on as well, so unbinding reaches the sets already present.
void AudioContainer::BindServices(engine::Services* services) {
    services_ = services;
    for (auto& c : CharacterSounds_) c.BindServices(services);
}

// The entry pointers refer to this catalogue's own members and vector elements, so the list must
// not outlive it or a change to its vectors.
std::vector<AudioContainer::NamedEntry> AudioContainer::AllEntries() const {
    std::vector<NamedEntry> out;
    auto add = [&](std::string path, const AudioClipInfo& e) { out.push_back({std::move(path), &e}); };
    for (const auto& [name, member] : DefaultFighterFields())
        add("defaultMarbleSound." + std::string(name), defaultMarbleSound.*member);
    for (const auto& [name, member] : EntryFields()) add(std::string(name), this->*member);
    for (std::size_t i = 0; i < sfx_.size(); ++i) add("sfx[" + std::to_string(i) + "]", sfx_[i]);
    for (std::size_t c = 0; c < CharacterSounds_.size(); ++c) {
        const CharacterSound& cs = CharacterSounds_[c];
        const std::string cw = "CharacterSounds[" + std::to_string(c) + "].";
        // Builds paths such as "CharacterSounds[1].damageSFX[0].sfx" from the prefix of the set in
        // hand; an empty pool adds nothing.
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
