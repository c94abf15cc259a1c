// The arena on the screens: its map buttons show only once the campaign's
// last level is won; ARENA then fights the arena level with the score on the
// HUD's badge, waves that speed the spawner up and pay coins, and after the
// hero falls the failed panel shows the score and the best ten; a campaign
// level afterwards has its badge and panel back as they were. DAILY is
// today's challenge: its first run is scored, a second is played unscored.
// A boss wave stops the spawns, brings the boss in alone on a clear field,
// is fought as a boss level, and its fall wins nothing: the wave goes on.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "fight/Enemy.h"
#include "fight/LeftTriggerZone.h"
#include "fight/RightTriggerZone.h"
#include "game/arena/ArenaRun.h"
#include "game/arena/DailyChallenge.h"
#include "platform/Clock.h"

namespace {

using game::ArenaRules;

// Plays arena and daily runs through the real screens: buttons are pressed, frames are stepped
// until a condition holds, and then the HUD, the panels, the events and the saved settings are
// read. Win must come first, since it leaves the map open with the arena's buttons unlocked after
// the last level. Kills are imitated by lowering the spawner's count of enemies left to destroy;
// the run notices the drop on the next frame and works out score, wave and pay from it.
struct ArenaScreensTest : screens_test::ScreensFixture {
    game::ArenaRun& arena() const { return *scene->arena; }
    // Wins a level without a fight: nothing is left to destroy, the completion check is called by
    // hand, and the complete panel's map button leads back to the map. A failed assertion in here
    // returns from this helper alone, and the calling test goes on.
    void Win(int level) {
        gc().lvl1Tutorial = gc().lvl2Tutorial = gc().lvl3Tutorial = gc().lvl4Tutorial = false;
        LoadLevel(level);
        Frames(1);
        gc().totalStars = 1000;
        spawner()->enemiesToDestory = 0;
        gc().isLevelComplete();
        ASSERT_TRUE(StepUntil([&] { return Shown(ui().levelComplete); }, 5));
        ASSERT_TRUE(Press(buttons().completeMap));
    }
    // Reads the badge's words; its figure is a separate text, `enemyNumberText`.
    std::string BadgeCaption() const {
        return hud().enemyNumber->GetComponentInChildren<engine::Text>()->text;
    }
};

TEST_F(ArenaScreensTest, TheArenaShowsOnTheMapOnlyAfterTheLastLevelsWin) {
    Open();
    // Levels are numbered from one, so the count of levels is also the last level's number.
    const int last = static_cast<int>(gc().levels.size());
    Win(last - 1);
    ASSERT_TRUE(Shown(ui().chooseLevel));
    EXPECT_FALSE(buttons().mapArena->gameObject().activeInHierarchy()) << "the campaign is not done yet";
    // Press reports false for a button that is not on show, so the daily is also out of reach.
    EXPECT_FALSE(Press(buttons().mapDaily));
    Win(last);
    ASSERT_TRUE(Shown(ui().chooseLevel));
    EXPECT_TRUE(buttons().mapArena->gameObject().activeInHierarchy());
    EXPECT_TRUE(buttons().mapDaily->gameObject().activeInHierarchy());
}

TEST_F(ArenaScreensTest, AnArenaRunFromTheMapScoresItsKillsAndShowsTheBestTenWhenTheHeroFalls) {
    Open();
    Win(static_cast<int>(gc().levels.size()));
    // Taken after the win, so that level's own reward does not mix with the pay of the waves.
    const int coinsBefore = gc().incomeCoinsNum;
    ASSERT_TRUE(Press(buttons().mapArena));
    ASSERT_TRUE(StepUntil([&] { return gc().gameplayActive; }, 6));
    EXPECT_EQ(gc().activeLevel, ArenaRules::kLevelNumber);
    StepSeconds(2);
    EXPECT_EQ(BadgeCaption(), "SCORE");
    const float firstSpeed = spawner()->enemyMoveSpeed;
    // Two waves' kills, as the strikes count them.
    const int perWave = arena().rules.killsPerWave;
    // Two waves' worth in a single frame: with 10 kills a wave the count would fall by 20, giving
    // score 20, wave 3 and two payments. The run has to pay for both waves it passed, not just for
    // the one it lands in.
    spawner()->enemiesToDestory -= 2 * perWave;
    Frames(1);
    EXPECT_EQ(arena().score(), 2 * perWave);
    EXPECT_EQ(arena().wave(), 3);
    EXPECT_EQ(hud().enemyNumberText->text, std::to_string(2 * perWave));
    EXPECT_GT(spawner()->enemyMoveSpeed, firstSpeed);
    EXPECT_FLOAT_EQ(spawner()->enemyMoveSpeed, arena().rules.SpeedFor(3));
    EXPECT_TRUE(spawner()->doubleHitEnemiesInLevel);
    EXPECT_EQ(gc().incomeCoinsNum, coinsBefore + 2 * arena().rules.coinsPerWave);
    EXPECT_EQ(SaveSystem::currentSaveData.coinsNum, gc().incomeCoinsNum) << "each wave's pay is saved as a strike's is";
    EXPECT_EQ(FirstEvents("arena_wave_3"), 1);

    ASSERT_TRUE(StepUntil([&] { return Lost(); }, 120)) << "nobody taps: the hero falls";
    EXPECT_TRUE(arena().ended());
    EXPECT_TRUE(Shown(arena().resultPanel));
    EXPECT_NE(arena().resultScore->text.find("SCORE " + std::to_string(arena().score())), std::string::npos)
        << arena().resultScore->text;
    EXPECT_NE(arena().resultTable->text.find("1.  " + std::to_string(arena().score())), std::string::npos)
        << arena().resultTable->text;
    EXPECT_EQ(FirstEvents("arena_finished_lost"), 1);
    // The event's JSON is compared as text, so the order of its fields and the spaces after the
    // commas count too.
    const std::string finish = R"({"mode":"arena", "score":")" + std::to_string(arena().score()) + R"(", "wave":")" +
                               std::to_string(arena().wave()) + R"("})";
    EXPECT_TRUE(std::any_of(second.sent.begin(), second.sent.end(),
                            [&](const auto& ev) { return ev.name == "arena_finish" && ev.json == finish; }))
        << finish;
    // The saved table must begin with this run's score followed by "@"; rfind from position 0
    // tests just the start of the text.
    EXPECT_EQ(e.services().settings().GetString("arena_best").rfind(std::to_string(arena().score()) + "@", 0), 0u);

    ASSERT_TRUE(Press(buttons().failedMap));
    LoadLevel(1);
    Frames(1);
    EXPECT_EQ(BadgeCaption(), "ENEMIES");
    EXPECT_FALSE(arena().resultPanel->activeSelf());
}

TEST_F(ArenaScreensTest, ABossWaveBringsTheBossAloneAndItsFallCountsAKillAndTheWaveGoesOn) {
    Open();
    Win(static_cast<int>(gc().levels.size()));
    // Makes the second wave a boss wave, so one wave of kills is enough to reach it.
    arena().rules.bossEveryWaves = 2;
    ASSERT_TRUE(Press(buttons().mapArena));
    ASSERT_TRUE(StepUntil([&] { return gc().gameplayActive; }, 6));
    // The number still to spawn falls below the endless quota once the first enemy is out.
    ASSERT_TRUE(StepUntil([&] { return spawner()->enemyNumber < ArenaRules::kEndlessQuota; }, 10)) << "spawning began";
    MainFighter::instance->lives = 1000;  // nobody dies here: the boss is what is watched
    // Counts the pooled enemies on both sides that are not yet destroyed; the boss comes from a
    // pool and is counted as well.
    const auto live = [&] {
        int n = 0;
        for (auto* pool : {spawner()->leftPool.get(), spawner()->rightPool.get()})
            for (std::size_t i = 0; i < pool->childCount(); ++i) n += !pool->child(i)->GetComponent<Enemy>()->destroyed;
        return n;
    };
    // Empties the field without touching the kill count, so these enemies add nothing to the
    // score. The zones' lists are cleared along with the pools, or they would still hold the
    // enemies just destroyed.
    const auto clearField = [&] {
        for (auto* pool : {spawner()->leftPool.get(), spawner()->rightPool.get()})
            for (std::size_t i = 0; i < pool->childCount(); ++i) e.Destroy(pool->child(i));
        // The two zones are different types, and the casts give the list one common type to loop
        // over.
        for (EnemyRangeZone* z : {static_cast<EnemyRangeZone*>(LeftTriggerZone::instance.get()),
                                  static_cast<EnemyRangeZone*>(RightTriggerZone::instance.get())})
            z->enemiesInZone.clear();
    };
    const int perWave = arena().rules.killsPerWave;
    spawner()->enemiesToDestory -= perWave;
    Frames(1);
    ASSERT_EQ(arena().wave(), 2);
    EXPECT_EQ(arena().bossPhase(), game::ArenaRun::BossPhase::clearing);
    EXPECT_EQ(arena().hudWave->text, "WAVE 2  BOSS");
    clearField();
    ASSERT_TRUE(Press(buttons().hudSettings));
    // Three seconds is well past the one clear second that brings the boss, so a timer running on
    // during the pause would show.
    StepSeconds(3);
    EXPECT_EQ(arena().bossPhase(), game::ArenaRun::BossPhase::clearing) << "paused, the boss waits too";
    ASSERT_TRUE(Press(buttons().settingsResume));
    StepSeconds(3);
    ASSERT_EQ(arena().bossPhase(), game::ArenaRun::BossPhase::fighting) << "a clear field for a second brings it";
    EXPECT_EQ(live(), 1) << "the spawn timer stopped: the boss comes alone";
    EXPECT_TRUE(gc().bossLevel);
    EXPECT_EQ(gc().bossLives, arena().rules.BossLivesFor(2));
    EXPECT_EQ(FirstEvents("arena_boss_2_start"), 1);
    ASSERT_EQ(spawner()->rightPool->childCount(), 1u);
    // This reference turns empty when the object leaves the scene, which is how its departure is
    // seen further down.
    engine::Ref<engine::GameObject> boss = spawner()->rightPool->child(0);
    EXPECT_EQ(boss->name, "Boss");

    // Fought as on a boss level: each strike takes a life and knocks it back, and it may teleport.
    ASSERT_TRUE(StepUntil([&] {
        if (!LeftTriggerZone::instance->enemiesInZone.empty()) TapLeft();
        else if (!RightTriggerZone::instance->enemiesInZone.empty()) TapRight();
        return gc().bossLives <= 0 || !gc().gameplayActive;
    }, 120)) << "the boss still has " << gc().bossLives;
    // The run sees that the boss has no lives left on the frame after the last strike.
    Frames(1);
    EXPECT_TRUE(gc().gameplayActive) << "its fall wins nothing";
    EXPECT_EQ(FirstEvents("lv_0_finished_win"), 0);
    EXPECT_EQ(arena().bossPhase(), game::ArenaRun::BossPhase::none);
    EXPECT_EQ(arena().bossesBeaten(), 1);
    EXPECT_FALSE(gc().bossLevel);
    EXPECT_TRUE(gc().canClick) << "the killing strike's lock is lifted";
    // One wave of imitated kills plus the boss; the enemies cleared from the field by hand are not
    // in it.
    EXPECT_EQ(arena().score(), perWave + 1) << "its kill counts one";
    EXPECT_EQ(FirstEvents("arena_boss_2_finished_win"), 1);
    // Asked while the fallen boss still exists: the zones must let go of it at once, before its
    // object leaves the scene.
    EXPECT_FALSE(LeftTriggerZone::instance->Contains(boss->GetComponent<Enemy>()));
    EXPECT_FALSE(RightTriggerZone::instance->Contains(boss->GetComponent<Enemy>()));
    EXPECT_TRUE(StepUntil([&] { return !boss; }, 2)) << "the fallen boss leaves the scene as a kill does";
    EXPECT_TRUE(StepUntil([&] { return live() > 0; }, 10)) << "the wave's enemies follow";
    EXPECT_EQ(arena().hudWave->text, "WAVE 2");
}

TEST_F(ArenaScreensTest, TheDailyFromTheMapIsTodaysAndOnlyItsFirstRunIsScored) {
    Open();
    Win(static_cast<int>(gc().levels.size()));
    // Taken from the game's own clock service, so the date compared is the one the run works with.
    const std::string today = game::DailyChallenge::DateOf(e.services().clock->Now());
    EXPECT_EQ(arena().mapDaily->text, "today: open");
    // One whole daily run: start it from the map, then wait until the hero falls. It begins with a
    // map button, so the failed panel has to be left before it is called again.
    const auto fall = [&] {
        EXPECT_TRUE(Press(buttons().mapDaily));
        EXPECT_TRUE(StepUntil([&] { return gc().gameplayActive; }, 6));
        EXPECT_TRUE(StepUntil([&] { return Lost(); }, 120)) << "nobody taps";
        EXPECT_TRUE(arena().ended());
    };
    fall();
    EXPECT_EQ(arena().mode(), game::ArenaMode::daily);
    EXPECT_EQ(arena().runDate(), today);
    EXPECT_TRUE(arena().dailyScored());
    EXPECT_NE(arena().resultScore->text.find("DAILY " + today), std::string::npos) << arena().resultScore->text;
    // The saved date marks today as played, and the second run below is refused a score while it
    // stands.
    EXPECT_EQ(e.services().settings().GetString(game::DailyChallenge::kPlayedKey), today);
    EXPECT_EQ(FirstEvents("daily_finished_lost"), 1);
    ASSERT_TRUE(Press(buttons().failedMap));
    // Just the start is compared, since more text may follow on the label.
    EXPECT_EQ(arena().mapDaily->text.rfind("today: done", 0), 0u) << arena().mapDaily->text;

    fall();
    EXPECT_FALSE(arena().dailyScored());
    EXPECT_NE(arena().resultScore->text.find("not scored again"), std::string::npos) << arena().resultScore->text;
}

}  // namespace
