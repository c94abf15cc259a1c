// The audio catalogue: weight reset, the draw without immediate repeat, and
// look-ups by character and by name.
#include <gtest/gtest.h>

#include <numeric>

#include "fixtures/SoundFixture.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScriptedRandom.h"
#include "platform/Services.h"
#include "platform/XoshiroRandom.h"
#include "sound/AudioContainer.h"
#include "sound/SoundController.h"

using namespace QV::Sound::Data;
using sound_test::Entry;

namespace {

// Builds character sound pools by hand and checks which entry each draw returns and what weights
// it leaves behind. Pool makes entries with weight 0, SetUp or SetupChances gives them equal
// shares of 100, and a getter then turns one random integer into a position on the 0 to 100 scale.
// A draw changes the weights the next one uses, so the order of draws matters within a test.
// IndexOf and Chances turn the result and the pool into plain numbers. The last tests cover the
// container itself, with look-ups that return pointers into its own lists.
std::vector<RandomSound> Pool(int n) {
    std::vector<RandomSound> list;
    for (int i = 0; i < n; ++i) list.push_back({Entry("s" + std::to_string(i)), 0});
    return list;
}

// Takes a snapshot: a later draw changes the pool but not this copy, so tests call it again after
// each draw.
std::vector<float> Chances(const std::vector<RandomSound>& list) {
    std::vector<float> c;
    for (auto& s : list) c.push_back(s.chance);
    return c;
}

// Index of the drawn entry in `list`, or -1 for none.
int IndexOf(const std::vector<RandomSound>& list, const AudioClipInfo* drawn) {
    // Matches by address, so a getter that returned a copy of an entry would give -1 here even
    // with the same clip.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&list[i].sfx == drawn) return int(i);
    return -1;
}

}  // namespace

TEST(CharacterSoundDraw, ZeroesTheDrawnWeightAndSpreadsItsShareOverTheOthers) {
    CharacterSound cs;
    cs.punchSFX() = Pool(3);
    // Needed before the first draw: Pool leaves the weights at 0, and this makes them 33.33 each.
    cs.SetupChances();
    engine::ScriptedRandom random;
    random.ints = {99999, 50000};  // r = 99.999: the top band (entry 0); then r = 50: entry 1's band [50, 100)

    EXPECT_EQ(IndexOf(cs.punchSFX(), cs.GetPunchSFX(random)), 0);
    auto c = Chances(cs.punchSFX());
    // The drawn 33.33 is halved between the other two: 33.33 + 16.67 = 50 each.
    EXPECT_FLOAT_EQ(c[0], 0);
    EXPECT_NEAR(c[1], 50, 1e-4);
    EXPECT_NEAR(c[2], 50, 1e-4);

    EXPECT_EQ(IndexOf(cs.punchSFX(), cs.GetPunchSFX(random)), 1);
    c = Chances(cs.punchSFX());
    // Entry 1 gives up its 50, 25 to each of the others. Entry 0 comes back from 0 to 25 and entry
    // 2 rises from 50 to 75, so an entry left out for longer grows likelier.
    EXPECT_NEAR(c[0], 25, 1e-4);
    EXPECT_FLOAT_EQ(c[1], 0);
    EXPECT_NEAR(c[2], 75, 1e-4);

    ASSERT_EQ(random.draws.size(), 2u);
    // The integer is drawn from a range of 100000 and read in thousandths, so 50000 means r = 50.
    EXPECT_EQ(random.draws[0].min, 0);
    EXPECT_EQ(random.draws[0].max, 100000);
}

TEST(CharacterSoundDraw, BandsRunDownFromOneHundredInListOrder) {
    // Weights 20/30/50: entry 0 owns [80, 100), entry 1 [50, 80), entry 2 [0, 50).
    struct Case {
        int a;
        int expected;
    };
    // The cases sit on both sides of each border. 80000 still belongs to entry 0 and 79999 to
    // entry 1, so a band includes its lower end and excludes its upper one.
    for (Case c : {Case{99999, 0}, Case{80000, 0}, Case{79999, 1}, Case{50000, 1}, Case{49999, 2}, Case{0, 2}}) {
        SCOPED_TRACE(c.a);
        std::vector<RandomSound> list = Pool(3);
        // The weights are set by hand, and SetupChances is left out because it would level them to
        // 33.33 each. The pool is rebuilt for each case since a draw rewrites the weights.
        list[0].chance = 20, list[1].chance = 30, list[2].chance = 50;
        CharacterSound cs;
        cs.attackSFX() = list;
        engine::ScriptedRandom random;
        random.ints = {c.a};
        EXPECT_EQ(IndexOf(cs.attackSFX(), cs.GetAttackSFX(random)), c.expected);
    }
}

TEST(CharacterSoundDraw, NeverRepeatsTheLastEntryAndKeepsTheWeightsAtOneHundred) {
    engine::XoshiroRandom random;
    // A fixed seed makes the sequence the same on each run, so the counts below cannot fail by
    // chance.
    random.Seed(7);
    for (int n : {2, 3, 4}) {
        SCOPED_TRACE(n);
        CharacterSound cs;
        cs.whooshSFX() = Pool(n);
        cs.SetupChances();
        int last = -1;
        std::vector<int> seen(std::size_t(n), 0);
        for (int i = 0; i < 2000; ++i) {
            const int got = IndexOf(cs.whooshSFX(), cs.GetWhooshSFX(random));
            ASSERT_GE(got, 0) << "draw " << i << " gave nothing";
            // This holds because the entry just drawn has weight 0 and so an empty band. With two
            // entries the weights become 0 and 100, and the draws alternate strictly.
            ASSERT_NE(got, last) << "draw " << i << " repeated the last entry";
            last = got;
            ++seen[std::size_t(got)];
            auto c = Chances(cs.whooshSFX());
            // The bands cover 0 to 100 in full only while the weights add up to 100. The tolerance
            // allows for float rounding piling up over 2000 redistributions.
            ASSERT_NEAR(std::accumulate(c.begin(), c.end(), 0.0f), 100, 0.01);
        }
        // The bound is a third of an even share, in integer division: above 333 of 2000 draws for
        // two entries, 222 for three and 166 for four.
        for (int s : seen) EXPECT_GT(s, 2000 / (3 * n)) << "every entry comes up now and then";
    }
}

// A lone entry starts at weight 100, so even r = 0 draws it. Its weight then drops to 0 with no
// other entry to take the share, and later draws find no band wherever r falls.
TEST(CharacterSoundDraw, SingleEntryComesOnceAndEmptyPoolNever) {
    CharacterSound cs;
    cs.damageSFX() = Pool(1);
    cs.SetupChances();
    engine::ScriptedRandom random;
    random.ints = {0, 0, 99999, 50000};
    EXPECT_EQ(cs.GetDamageSFX(random), &cs.damageSFX()[0].sfx);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cs.GetDamageSFX(random), nullptr);
    EXPECT_FLOAT_EQ(cs.damageSFX()[0].chance, 0);

    EXPECT_EQ(cs.GetPunchSFX(random), nullptr);  // empty pool
}

TEST(CharacterSoundDraw, BoundGettersUseTheEngineRandomServiceInPlaceAtDrawTime) {
    engine::Engine e;
    AudioContainer a;
    CharacterSound cs;
    cs.type = CharacterType::enemy;
    cs.punchSFX() = Pool(2);
    // The container stores a copy of cs, so the checks below go through the pointer from
    // GetCharacterSound and not through cs.
    a.CharacterSounds().push_back(cs);
    a.SetUp();
    a.BindServices(&e.services());
    // Installed after BindServices on purpose: the getter has to look the random source up when it
    // draws. One fetched at binding time would miss this script.
    auto& random = engine::Services::Install<engine::ScriptedRandom>(e.services().random);
    random.ints = {0};  // the lowest band: the last entry

    CharacterSound* enemy = a.GetCharacterSound(CharacterType::enemy);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetPunchSFX(), &enemy->punchSFX()[1].sfx);
    EXPECT_EQ(random.draws.size(), 1u);
}

TEST(CharacterSoundDraw, UnboundGetterDrawsNothingAndSaysWhy) {
    engine::Debug::SetEcho(false);
    // Empties the log first, so the message found below must come from this test.
    engine::Debug::Clear();
    CharacterSound cs;
    cs.punchSFX() = Pool(2);
    cs.SetupChances();
    EXPECT_EQ(cs.GetPunchSFX(), nullptr);
    EXPECT_TRUE(engine::Debug::Contains("no random source"));
    // There is no fixture here to restore the echo, so the test does it itself. The checks above
    // are EXPECTs, which let execution reach this line even when they fail.
    engine::Debug::SetEcho(true);
}

TEST(AudioContainer, SetUpResetsEveryPoolOfEveryCharacter) {
    AudioContainer a;
    for (auto type : {CharacterType::player, CharacterType::enemy}) {
        CharacterSound cs;
        cs.type = type;
        cs.punchSFX() = Pool(4);
        cs.attackSFX() = Pool(3);
        cs.damageSFX() = Pool(2);
        cs.whooshSFX() = Pool(1);
        // An uneven starting weight shows that SetUp overwrites what was there: this entry ends at
        // 25 like its three neighbours.
        cs.punchSFX()[0].chance = 90;
        a.CharacterSounds().push_back(cs);
    }
    a.SetUp();
    for (auto& cs : a.CharacterSounds()) {
        for (auto& s : cs.punchSFX()) EXPECT_FLOAT_EQ(s.chance, 25);
        for (auto& s : cs.attackSFX()) EXPECT_FLOAT_EQ(s.chance, 100.0f / 3);
        for (auto& s : cs.damageSFX()) EXPECT_FLOAT_EQ(s.chance, 50);
        for (auto& s : cs.whooshSFX()) EXPECT_FLOAT_EQ(s.chance, 100);
    }
}

// The search returns the first match in list order, here index 0 although index 2 is an enemy too.
// Callers must handle null, which an empty container gives.
TEST(AudioContainer, FindsTheFirstCharacterOfATypeOrNone) {
    AudioContainer a;
    EXPECT_EQ(a.GetCharacterSound(CharacterType::player), nullptr);
    a.CharacterSounds().resize(3);
    a.CharacterSounds()[0].type = CharacterType::enemy;
    a.CharacterSounds()[1].type = CharacterType::player;
    a.CharacterSounds()[2].type = CharacterType::enemy;
    EXPECT_EQ(a.GetCharacterSound(CharacterType::enemy), &a.CharacterSounds()[0]);
    EXPECT_EQ(a.GetCharacterSound(CharacterType::player), &a.CharacterSounds()[1]);
}

TEST(AudioContainer, LooksEffectsUpByClipNameIgnoringCase) {
    AudioContainer a;
    a.sfx().push_back({});  // an entry without a clip is never found
    a.sfx().push_back(Entry("Click"));
    // Differs from the entry before it only in case. The earlier one wins even when the request is
    // spelled exactly like this one.
    a.sfx().push_back(Entry("CLICK"));
    a.sfx().push_back(Entry("punch_1"));
    EXPECT_EQ(a.GetSFX("click"), &a.sfx()[1]);
    EXPECT_EQ(a.GetSFX("CLICK"), &a.sfx()[1]);
    EXPECT_EQ(a.GetSFX("PUNCH_1"), &a.sfx()[3]);
    // The whole name has to match apart from case: neither a prefix nor a trailing space is
    // accepted.
    EXPECT_EQ(a.GetSFX("clic"), nullptr);
    EXPECT_EQ(a.GetSFX("click "), nullptr);
    EXPECT_EQ(a.GetSFX(""), nullptr);
}
