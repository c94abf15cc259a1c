// The tap handler: side choice and refused taps, strikes and misses, combo
// tiers and colours, double-hit staggers, boss hits, removal of the killed.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/GameController.h"
#include "fight/LeftTriggerZone.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "fight/RightTriggerZone.h"
#include "fixtures/HeroFixture.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ScriptedRandom.h"
#include "platform/Text.h"
#include "hud/GameplayUI.h"
#include "progression/Options.h"
#include "save/SaveSystem.h"
#include "sound/SoundController.h"

using namespace hero_test;
using engine::Vec3;

namespace {

struct MainFighterControllerTest : HeroFixture {
    // At the 60 frames a second these tests run at, 20 frames are a third of a second, enough for
    // a dash to end and its strike to land.
    void Dash() { Frames(20); }
};

}  // namespace

TEST_F(MainFighterControllerTest, ALeftTapOnAListedEnemyPaysACoinDashesShortOfItAndKillsIt) {
    gc->incomeCoinsNum = 5;
    // Three to beat leaves two after the kill, so the level is not won and the state can still be
    // checked as playing.
    ec->enemiesToDestory = 3;
    // The first argument is the side, 0 for left and 1 for right; the second is the x position.
    Enemy* enemy = Place(0, -5);
    Tap(kLeftTap);

    // Paid and saved before the dash.
    EXPECT_EQ(gc->incomeCoinsNum, 6);
    EXPECT_EQ(SaveSystem::currentSaveData.coinsNum, 6);
    EXPECT_EQ(gc->currentLevelCoins, 1);
    EXPECT_EQ(hud->coinsText->text, "6");
    // The flag is set by the tap itself, while the death animation, the lower enemy count and the
    // move to the dead holder come only once the dash has struck.
    EXPECT_TRUE(enemy->destroyed);
    // Finding "hit-" at position 0 means the name starts with it. Which of the strike animations
    // was drawn is left open.
    EXPECT_EQ(HeroAnimation().rfind("hit-", 0), 0u);
    EXPECT_LT(heroSkeletonObject->localScale.x, 0) << "faces left";

    Dash();
    const float heroX = hero->position().x;
    // The stopping point is 1.1 short of the enemy at -5, so -3.9. A dash ends a little before it,
    // and the hero may stand anywhere from -3.9 to -3.4.
    EXPECT_LE(heroX, -3.9f + 0.5f) << "most of the way to 1.1 short of the enemy";
    EXPECT_GE(heroX, -3.9f - 1e-4f) << "never past the stopping point";
    // Both tap areas travel with the hero, so that taps to his left and right still land on them
    // after he has moved.
    EXPECT_FLOAT_EQ(ec->leftClickArea->position().x, heroX);
    EXPECT_FLOAT_EQ(ec->rightClickArea->position().x, heroX);
    EXPECT_EQ(gc->comboStrike, 1);
    EXPECT_EQ(hud->comboStrikeText->text, "1");
    EXPECT_EQ(ec->enemiesToDestory, 2);
    EXPECT_EQ(hud->enemyNumberText->text, "2");
    EXPECT_EQ(AnimationOf(enemy), "death");
    EXPECT_EQ(enemy->gameObject().parent(), deadHolder);
    // The hero's body met it in the dash's last frame and placed it beside him.
    EXPECT_FLOAT_EQ(enemy->gameObject().position().x, heroX - Enemy::kStrikeOffset) << "parked where it died";
    // A killed enemy has to leave both the zone's list and the spawn list.
    EXPECT_TRUE(leftZone->enemiesInZone.empty());
    EXPECT_TRUE(ec->leftSpawnEnemies.empty());
    EXPECT_TRUE(engine::Debug::Contains("<color=cyan> attack solo enemy </color>"));
    EXPECT_EQ(GameController::GameState, gameState::playing) << "two enemies are still to beat";
}

TEST_F(MainFighterControllerTest, RefusedTapsChangeNothing) {
    struct Case {
        const char* what;
        Vec3 pixels;
        bool withObject;
        bool canClick;
        bool lvl1Tutorial;
    };
    const Case cases[] = {
        {"a tap on no collider", kLeftTap, false, true, false},
        {"a tap while clicks are off", kLeftTap, true, false, false},
        {"a tap exactly at the hero", kCentreTap, true, true, false},
        {"a right tap during the first tutorial", kRightTap, true, true, true},
    };
    // With an enemy in reach on each side, a tap that was wrongly accepted would pay a coin or
    // kill, and not pass unnoticed.
    Enemy* left = Place(0, -5);
    Enemy* right = Place(1, 5);
    // The cases run one after another in the same scene, which works only because a refused tap
    // leaves the coins, misses and position as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gc->canClick = c.canClick;
        gc->lvl1Tutorial = c.lvl1Tutorial;
        // The handler is called directly, with nullptr standing for a press that hit no collider.
        mfc->InputManager_OnPress(c.pixels, c.withObject ? ec->leftClickArea.get() : nullptr);
        Dash();
        EXPECT_EQ(gc->incomeCoinsNum, 0);
        EXPECT_EQ(gc->misses, GameController::kStartMisses);
        EXPECT_FALSE(left->destroyed);
        EXPECT_FALSE(right->destroyed);
        EXPECT_FALSE(missEffect->IsTriggerSet("effect"));
        EXPECT_FLOAT_EQ(hero->position().x, 0);
        // A refused tap must not end the tutorial either; only an accepted one clears this flag.
        EXPECT_EQ(gc->lvl1Tutorial, c.lvl1Tutorial);
    }
}

TEST_F(MainFighterControllerTest, ATapOnAnEmptySideIsAMissWithTheEffectAndALunge) {
    // Starts above zero so that the reset by the miss can be seen.
    gc->comboStrike = 7;
    Tap(kRightTap);
    EXPECT_TRUE(missEffect->IsTriggerSet("effect"));
    EXPECT_TRUE(mf->miss);
    EXPECT_EQ(gc->comboStrike, 0);
    EXPECT_EQ(hud->comboStrikeText->text, "0");
    EXPECT_EQ(gc->misses, 19);
    // The marker to hide has the index of the new count: going from 20 misses to 19 hides marker
    // 19 and leaves 18 showing.
    EXPECT_FALSE(hud->misses[19]->activeSelf());
    EXPECT_TRUE(hud->misses[18]->activeSelf());
    EXPECT_EQ(gc->incomeCoinsNum, 0) << "a miss pays nothing";
    EXPECT_GT(heroSkeletonObject->localScale.x, 0) << "faces right";

    Dash();
    // The miss flag stays up for the whole lunge, which keeps strike particles from playing, and
    // is cleared when the lunge ends.
    EXPECT_FALSE(mf->miss);
    // With no enemy to aim at, the lunge has a fixed reach of 3.5 units, and like a dash it may
    // end slightly short of that.
    EXPECT_GT(hero->position().x, 3.0f);
    EXPECT_LE(hero->position().x, 3.5f + 1e-4f);
    EXPECT_FLOAT_EQ(ec->rightClickArea->position().x, hero->position().x);
}

TEST_F(MainFighterControllerTest, AnAcceptedLeftTapEndsTheFirstTutorialFlagAndSavesEvenOnAMiss) {
    gc->lvl1Tutorial = true;
    // The flag lives in the running game and in the save data. Both are set here, because the tap
    // has to clear both.
    SaveSystem::currentSaveData.lvl1Tutorial = true;
    Tap(kLeftTap);
    EXPECT_FALSE(gc->lvl1Tutorial);
    EXPECT_FALSE(SaveSystem::currentSaveData.lvl1Tutorial);
    EXPECT_EQ(gc->misses, 19);
}

TEST_F(MainFighterControllerTest, ASecondTapWhileDashingToAnOrdinaryEnemyIsAMissWithoutTheEffect) {
    ec->enemiesToDestory = 3;
    Place(0, -5);
    Tap(kLeftTap);
    // Three frames are 0.05 s, so the first dash is still under way when the second tap comes.
    Frames(3);
    Tap(kLeftTap);
    EXPECT_FALSE(missEffect->IsTriggerSet("effect"));
    EXPECT_EQ(gc->misses, 19);
    EXPECT_FALSE(hud->misses[19]->activeSelf());
    Dash();
    // The extra tap costs a miss but does not break off the first dash: its coin and its kill,
    // from 3 enemies to 2, still count.
    EXPECT_EQ(gc->incomeCoinsNum, 1);
    EXPECT_EQ(ec->enemiesToDestory, 2);
}

TEST_F(MainFighterControllerTest, AMissWithNoMissesLeftHidesNoMarkerAndGoesBelowZero) {
    // With the count at 0 the next miss gives -1, which is no valid marker index, so the marker
    // step has to be skipped while the count still falls.
    gc->misses = 0;
    Tap(kLeftTap);
    EXPECT_EQ(gc->misses, -1);
    for (auto& marker : hud->misses) EXPECT_TRUE(marker->activeSelf());

    // However many taps miss, the counter stops short of wrapping round to a positive count.
    gc->misses = std::numeric_limits<int>::min();
    Tap(kLeftTap);
    // One less than the smallest int would be signed overflow, which C++ leaves undefined, so the
    // count has to stay where it is.
    EXPECT_EQ(gc->misses, std::numeric_limits<int>::min());
    for (auto& marker : hud->misses) EXPECT_TRUE(marker->activeSelf());
}

TEST_F(MainFighterControllerTest, ConsecutiveStrikesShowTheCountInTheirTiersColourAndScale) {
    for (int i = 0; i < 2; ++i) {
        // The second enemy stands one unit further left, at -6, since the hero has already moved
        // towards the first.
        Place(0, -5.0f - static_cast<float>(i));
        Tap(kLeftTap);
        Dash();
        EXPECT_EQ(hud->comboStrikeText->text, std::to_string(i + 1));
        // The tier index is one below the count for these first strikes: count 1 takes entry 0 and
        // count 2 takes entry 1, for colour and scale alike.
        EXPECT_EQ(hud->comboStrikeText->color, hud->comboColors[static_cast<std::size_t>(i)]);
        EXPECT_EQ(hud->comboText->color, hud->comboColors[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(hud->comboObject->localScale.x, hud->comboScale[static_cast<std::size_t>(i)]);
    }
}

TEST_F(MainFighterControllerTest, TheComboShowsTheNeutralColourFirstAndTheTierOnlyAsGameTimePasses) {
    // The shake and the neutral colour are there at once, before any frame has run. Only the
    // tier's own colour and scale are delayed.
    mfc->SetComboColorAndSize(3, 3);
    EXPECT_TRUE(hud->shaking());
    EXPECT_EQ(hud->comboStrikeText->color, hud->comboColors[0]);
    Frames(3);  // 0.05 s
    EXPECT_EQ(hud->comboStrikeText->color, hud->comboColors[0]);
    // Five frames make about 0.083 s, so the switch to the tier falls between 0.05 s and that.
    Frames(2);
    EXPECT_EQ(hud->comboStrikeText->color, hud->comboColors[3]);
    EXPECT_EQ(hud->comboText->color, hud->comboColors[3]);
    EXPECT_EQ(hud->comboObject->localScale, (Vec3{1.3f, 1.3f, 1.3f}));

    // The wait for the tier runs on game time, so at time scale 0 it never ends: the colour stays
    // neutral and the scale keeps the 1.3 of the earlier call.
    e.time().timeScale = 0;
    mfc->SetComboColorAndSize(5, 5);
    Frames(60);
    EXPECT_EQ(hud->comboStrikeText->color, hud->comboColors[0]) << "the second colour never comes";
    EXPECT_EQ(hud->comboObject->localScale, (Vec3{1.3f, 1.3f, 1.3f}));
}

TEST_F(MainFighterControllerTest, ADoubleHitEnemyStaggersAtTheFirstStrikeAndDiesAtTheNext) {
    ec->enemiesToDestory = 2;
    ec->enemyMoveSpeed = 5;  // so that it walks back after the knock-back
    Enemy* enemy = Place(0, -5, Kind::doubleHit);
    Tap(kLeftTap);
    // Waits for the strike itself, for at most a second, instead of counting frames, so that the
    // position read below is the one where the enemy was struck.
    ASSERT_TRUE(StepUntil([&] { return enemy->hitsText->text == "1"; }, 1));
    EXPECT_EQ(AnimationOf(enemy), "idle2");
    // The first strike clears both flags, which leaves an ordinary enemy that the next strike
    // kills.
    EXPECT_FALSE(enemy->doubleHitEnemy);
    EXPECT_FALSE(enemy->twoDamageNeeded);
    EXPECT_FALSE(enemy->destroyed);
    EXPECT_EQ(ec->enemiesToDestory, 2);
    EXPECT_TRUE(leftZone->Contains(enemy)) << "the strike leaves it listed";
    EXPECT_TRUE(engine::Debug::Contains("<color=cyan> attack double enemy </color>"));
    const float struckAt = enemy->gameObject().position().x;

    Frames(20);
    EXPECT_LT(enemy->gameObject().position().x, struckAt - 5) << "knocked back out of reach";
    EXPECT_FALSE(leftZone->Contains(enemy));
    // The second tap has to wait until the zone lists the enemy again; before that it would count
    // as a miss.
    ASSERT_TRUE(StepUntil([&] { return leftZone->Contains(enemy); }, 3)) << "it walks back into reach";
    Tap(kLeftTap);
    Dash();
    EXPECT_EQ(AnimationOf(enemy), "death");
    EXPECT_EQ(ec->enemiesToDestory, 1);
    // Both strikes count towards the combo, although only the second lowered the number of
    // enemies.
    EXPECT_EQ(gc->comboStrike, 2);
}

TEST_F(MainFighterControllerTest, TwoQuickTapsOnADoubleHitEnemyKillItAndCountItOnce) {
    ec->enemiesToDestory = 2;
    Enemy* enemy = Place(0, -5, Kind::doubleHit);
    Tap(kLeftTap);
    // Two frames in, the dash is still running. On a double-hit enemy a second tap now becomes a
    // second strike, where on an ordinary enemy it would be a miss.
    Frames(2);
    Tap(kLeftTap);
    EXPECT_TRUE(enemy->destroyedInCombo);
    // The second tap raises the count from 2 to 3 in advance. The count then falls by two, to 1,
    // so the one enemy is counted once in the end.
    EXPECT_EQ(ec->enemiesToDestory, 3);
    Dash();
    EXPECT_EQ(AnimationOf(enemy), "death");
    EXPECT_EQ(enemy->gameObject().parent(), deadHolder);
    EXPECT_EQ(ec->enemiesToDestory, 1);
    // Each of the two taps paid its own coin.
    EXPECT_EQ(gc->incomeCoinsNum, 2);
    EXPECT_TRUE(leftZone->enemiesInZone.empty());
}

TEST_F(MainFighterControllerTest, ABossWithThreeLivesTakesTwoStrikesToOneLifeAndDiesAtTheThird) {
    gc->bossLevel = true;
    gc->bossLives = 3;
    ec->enemyMoveSpeed = 5;  // so that it walks back after each knock-back
    Enemy* boss = Place(1, 5, Kind::boss);
    // The Ref turns false once the object is destroyed, so it can be tested at the end, where the
    // plain boss pointer might dangle.
    engine::Ref<engine::GameObject> bossObject = &boss->gameObject();
    for (int strike = 1; strike <= 2; ++strike) {
        SCOPED_TRACE(strike);
        // The scripted draws are used up in the order the code asks for them, so they are refilled
        // for each strike.
        random.ints = {1, 1};  // the strike animation, then the boss stays on its side
        const float before = boss->gameObject().position().x;
        TapBeside(1);
        EXPECT_FALSE(gc->canClick) << "no tap until the knock-back ends";
        // Clicks coming back on is the sign that the knock-back is over; the lives and the
        // position are read only after that.
        ASSERT_TRUE(StepUntil([&] { return gc->canClick; }, 3));
        EXPECT_EQ(gc->bossLives, 3 - strike);
        EXPECT_EQ(boss->bossLivesText->text, std::to_string(3 - strike));
        EXPECT_GT(boss->gameObject().position().x, before) << "pushed back";
        EXPECT_FALSE(boss->destroyed);
        EXPECT_EQ(boss->spawn, 1) << "it stays on its side";
        ASSERT_TRUE(StepUntil([&] { return rightZone->Contains(boss); }, 3)) << "it walks back into reach";
    }
    // The boss flag drops when one life is left, so the third strike takes the same path as a kill
    // of an ordinary enemy.
    EXPECT_FALSE(boss->boss) << "one life left: the next strike is a kill";
    EXPECT_TRUE(engine::Debug::Contains("<color=cyan> MRTAV BOSS Sledeci put</color>"));

    TapBeside(1);
    Dash();
    EXPECT_EQ(gc->bossLives, 0);
    EXPECT_TRUE(engine::Debug::Contains("Skinu bosu zivot"));
    EXPECT_EQ(AnimationOf(boss), "death");
    EXPECT_EQ(GameController::GameState, gameState::win);
    // Longer than the 0.8 s after which a killed enemy is removed on other levels.
    Seconds(1.5f);
    EXPECT_TRUE(bossObject) << "a boss level keeps its dead";
}

namespace {

// Runs the same test for both kinds of enemy that outlive a first strike.
struct SurvivorOfALongDashTest : MainFighterControllerTest, ::testing::WithParamInterface<HeroFixture::Kind> {};

}  // namespace

// A long reach means a long dash, and a dash's last frame is still a frame
// short of its end: the hero stops further than 1.1 units short, out of
// touch. No contact starts or ends, so no contact end sets the survivor
// walking again once the knock-back has left it out of reach.
TEST_P(SurvivorOfALongDashTest, WalksBackToTheHeroAfterTheKnockBack) {
    const Kind kind = GetParam();
    if (kind == Kind::boss) {
        gc->bossLevel = true;
        gc->bossLives = 3;
        random.ints = {1, 0};  // the strike animation, then the boss stays on the left
    }
    ec->enemiesToDestory = 2;
    ec->enemyMoveSpeed = 5;
    // At -15 the dash has 13.9 units to cover to its stopping point, against 3.9 for the enemies
    // placed at -5 elsewhere.
    Enemy* enemy = Place(0, -15, kind);
    enemy->SingleEnemyMove();  // walking in, as the spawner starts it
    Frames(2);
    Tap(kLeftTap);
    // The sign that the strike has landed differs by kind: a boss goes from 3 lives to 2, a
    // double-hit enemy loses its flag.
    ASSERT_TRUE(StepUntil([&] { return kind == Kind::boss ? gc->bossLives == 2 : !enemy->doubleHitEnemy; }, 1));
    // Checks that the scene really is the one without contact; had the bodies met, the test would
    // pass without proving anything about the walk back.
    EXPECT_GT(hero->position().x - enemy->gameObject().position().x, Enemy::kStrikeOffset + 0.3f)
        << "the dash stopped short of touching it";
    EXPECT_FALSE(enemy->destroyed);

    const int lives = mf->lives;
    // A lost life proves the whole way back, since the enemy has to reach the hero before it can
    // strike him.
    EXPECT_TRUE(StepUntil([&] { return mf->lives < lives; }, 10)) << "it walks back to the hero and strikes";
}

INSTANTIATE_TEST_SUITE_P(DoubleHitAndBoss, SurvivorOfALongDashTest,
                         ::testing::Values(HeroFixture::Kind::doubleHit, HeroFixture::Kind::boss),
                         [](const auto& info) { return info.param == HeroFixture::Kind::boss ? "boss" : "doubleHit"; });

TEST_F(MainFighterControllerTest, AKillOnASurvivalLevelLowersTheCountWithoutSettlingTheLevel) {
    gc->survival = true;
    // One enemy left means the kill brings the count to 0, which would win an ordinary level.
    ec->enemiesToDestory = 1;
    Place(0, -5);
    Tap(kLeftTap);
    Dash();
    EXPECT_EQ(ec->enemiesToDestory, 0);
    EXPECT_EQ(GameController::GameState, gameState::playing);
}

TEST_F(MainFighterControllerTest, AKilledEnemyGoesPointEightRealSecondsAfterTheFrameAfterTheKillEvenWithTimeStopped) {
    ec->enemiesToDestory = 5;
    Enemy* enemy = Place(0, -5);
    engine::Ref<engine::GameObject> body = &enemy->gameObject();
    Tap(kLeftTap);
    ASSERT_TRUE(StepUntil([&] { return AnimationOf(enemy) == "death"; }, 1));
    // Game time stops only after the death has begun, so if the removal waited on game time the
    // body would never go.
    e.time().timeScale = 0;
    // One frame for the start of the wait, then 46 frames or about 0.77 s, just under 0.8. The
    // four frames after that bring it to about 0.83 s.
    Frames(1 + 46);
    EXPECT_TRUE(body);
    Frames(4);
    EXPECT_FALSE(body);
}

TEST_F(MainFighterControllerTest, SetUpWiresTheTouchInputOnceAndDestructionUnwiresIt) {
    // The level's start has set the handler up already; again changes nothing.
    mfc->SetUp();
    mfc->SetUp();
    // Over the left tap area (8 units wide at the hero), left of the hero.
    e.input().Tap({700, 540});
    // The press goes through the engine's input and not straight to the handler, so a handler
    // wired twice would take two misses and leave 18.
    Frames(3);
    EXPECT_EQ(gc->misses, 19) << "one press, one miss";

    // After this the same press must find no listener, so the count stays at 19.
    e.Destroy(mfc);
    Frames(1);
    e.input().Tap({700, 540});
    Frames(3);
    EXPECT_EQ(gc->misses, 19);
}

namespace {

// The controller with a sound catalogue: one clip in each player and enemy pool.
struct HeroSoundTest : MainFighterControllerTest {
    QV::Sound::SoundController* sound = nullptr;

    void SetUp() override {
        // The base set-up comes first because it builds the scene, including the sound controller
        // and the options used below.
        MainFighterControllerTest::SetUp();
        sound = QV::Sound::SoundController::Instance.get();  // the scene's, with no catalogue
        auto& sets = sound->Data().CharacterSounds();
        // The sets are indexed by the character type's value, so there must be one for the player
        // and one for the enemy before the loop fills them.
        sets.resize(2);
        for (auto type : {QV::Sound::Data::CharacterType::player, QV::Sound::Data::CharacterType::enemy}) {
            auto& set = sets[static_cast<std::size_t>(type)];
            set.type = type;
            const std::string who = type == QV::Sound::Data::CharacterType::player ? "player" : "enemy";
            for (auto [pool, what] : {std::pair{&set.punchSFX(), "punch"}, {&set.attackSFX(), "attack"},
                                      {&set.damageSFX(), "damage"}, {&set.whooshSFX(), "whoosh"}}) {
                QV::Sound::Data::RandomSound entry;
                // The clip's name joins owner and pool, as in "enemy-damage", so a test can tell
                // from the name which pool a sound came from.
                entry.sfx.AudioClip = engine::AudioClip::Silent(who + "-" + what, 1);
                pool->push_back(entry);
            }
            // The chances are set up only after the pools have their entries.
            set.SetupChances();
        }
        sound->Data().BindServices(&e.services());
        Frames(1);
        options->soundOn = true;
    }

    // Clips on the effect pool, in pool order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> names;
        for (auto& s : sound->sfxSource)
            if (s.source && s.source->clip()) names.push_back(s.source->clip()->name);
        return names;
    }
};

}  // namespace

TEST_F(HeroSoundTest, AMissPlaysTheWhooshThenTheAttackAndAStrikeAddsThePunchAndTheEnemysDamage) {
    Tap(kLeftTap);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"player-whoosh", "player-attack"}));
    EXPECT_TRUE(missEffect->IsTriggerSet("effect"));
    // Lets the lunge end first, so that the next tap is a strike of its own and not a second tap
    // during a move.
    Dash();
    Place(1, 5);
    TapBeside(1);
    Dash();
    // The repeated whoosh and attack take their own sources again (the repeat rule).
    EXPECT_EQ(Effects(), (std::vector<std::string>{"player-whoosh", "player-attack", "player-punch", "enemy-damage"}));
}

TEST_F(HeroSoundTest, WithSoundOffATapPlaysNothing) {
    options->soundOn = false;
    // An enemy in reach makes this a full strike, so the punch and the damage sound are covered
    // along with the whoosh and the attack.
    Place(0, -5);
    Tap(kLeftTap);
    Dash();
    EXPECT_TRUE(Effects().empty());
}
