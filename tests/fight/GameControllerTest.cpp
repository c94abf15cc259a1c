// The game controller on a small scene that clones the real level template:
// level load fields, the win settlement (stars, save entry, coins, delayed
// panel), rewards, the next-level gate, the controls and the survival
// countdown.
#include "paths/BuildPaths.h"
#include "fight/GameController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fight/EnemyController.h"
#include "fight/LevelCotroller.h"
#include "fight/MainFighter.h"
#include "fight/ProgressFields.h"
#include "fight/QVTimerScript.h"
#include "game/screens/LevelTemplate.h"
#include "game/tuning/Tunables.h"
#include "platform/GameObject.h"
#include "platform/Engine.h"
#include "platform/FakeFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/ChoseLevel.h"
#include "hud/LevelComplete.h"
#include "save/SaveFields.h"
#include "save/SaveSystem.h"
#include "progression/UIController.h"
#include "progression/UIControllerHooks.h"

using engine::Debug;

namespace {

// Tests count time in these frames: 120 of them are 2.0 s of game time, 140 about 2.33 s.
constexpr float kDt = 1.0f / 60;

// The enemy count of 4 keeps a freshly loaded level unfinished until a test clears it. Tests that
// need a boss, a survival level or another count change the returned copy before loading it.
Level MakeLevel(int n, int need) {
    Level l;
    l.name = "L" + std::to_string(n);
    l.level = n;
    l.requiresStars = need;
    l.enemyNumber = 4;
    return l;
}

// Wires by hand the object graph that the controller expects. The engine e makes the objects, so
// the raw pointers are only handles and must not be used after it is gone. The save record, the
// log and GameState are static, which means they outlive a single test.
struct GameControllerScene : ::testing::Test {
    engine::Engine e;
    engine::FakeFiles* files = nullptr;
    GameController* gc = nullptr;
    UIController* ui = nullptr;
    ChoseLevel* map = nullptr;
    LevelComplete* panel = nullptr;
    engine::GameObject* panelObj = nullptr;
    QVTimerScript* timer = nullptr;

    GameControllerScene() {
        e.services().dataPath = "/d";
        // The reference that Install returns is kept, so tests can plant a save file, read what
        // was written and count the writes.
        files = &engine::Services::Install<engine::FakeFiles>(e.services().files);
        files->folders.insert("/d");
        // The record is static; without this reset, stars and coins won in one test would show up
        // in the next.
        SaveSystem::currentSaveData = SaveData{};
        Debug::Clear();
        Debug::SetEcho(false);
        auto* root = e.CreateGameObject("game");
        ui = root->AddComponent<UIController>();
        UIControllerHooks::Install(*ui);
        map = e.CreateGameObject("map", root)->AddComponent<ChoseLevel>();
        panelObj = e.CreateGameObject("complete", root);
        panel = panelObj->AddComponent<LevelComplete>();
        // The stars sit under the panel, but tests read activeSelf, the star's own flag. They can
        // therefore be checked while the panel is still hidden.
        for (int i = 0; i < 3; ++i) panel->stars.push_back(e.CreateGameObject("star", panelObj));
        // Hidden from the start, so that a later active panel can only come from the win.
        panelObj->SetActive(false);
        timer = e.CreateGameObject("timer", root)->AddComponent<QVTimerScript>();
        // Looping over the addresses of the fields lets one statement create and assign the four
        // digit labels.
        for (auto* f : {&timer->firstMinute, &timer->secondMinute, &timer->firstSecond, &timer->secondSecond})
            *f = e.CreateGameObject("digit", root)->AddComponent<engine::Text>();
        ui->chooseLevelScript = map;
        ui->levelComplete = panelObj;
        ui->levelCompeteScript = panel;
        ui->timerScripts = timer;
        for (auto* t : {&ui->levelCoins, &ui->levelIncome, &ui->comboCoins})
            *t = e.CreateGameObject("label", root)->AddComponent<engine::Text>();
        gc = root->AddComponent<GameController>();
        // The position in this list is one less than the level number: index 1 is "L2". Save
        // entries use the index while lvlLoad uses the number. Only the third level has a star
        // gate, of 6.
        for (int n = 1; n <= 3; ++n) gc->levels.push_back({MakeLevel(n, n == 3 ? 6 : 0), 0});
        for (auto& g : gc->levels) map->levels.push_back(g.level);
        game::Tunables tunables;
        std::string error;
        // EXPECT rather than ASSERT, because an ASSERT returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(game::Tunables::Load(std::string(build_paths::DataDir()) + "/tunables.json", tunables, error)) << error;
        // Captures the tunables by value, since the factory is called on later loads, long after
        // this local variable has gone.
        gc->levelInstance = [tunables](engine::Engine& en) {
            engine::GameObject* lvl = game::LevelTemplate::Build(en, tunables);
            // The hero off the origin, so the spawn points are seen to follow him.
            lvl->Find("MainFighterParent")->localPosition = {2, 1, 0};
            return lvl;
        };
        // Has to come last: the controller starts up here and needs the levels, labels and files
        // set above.
        e.Step(kDt);  // Start: LoadData
    }
    // Echo is a static switch, so it is put back for tests outside this fixture.
    ~GameControllerScene() override { Debug::SetEcho(true); }

    // Takes an index into the controller's list, not a level number. The map's chosen level is set
    // to match, because the step to the next level moves that choice on.
    void Load(int index) {
        map->choosenLvl = gc->levels[index].level;
        gc->LoadLevel(gc->levels[index].level);
    }
    // Wins the loaded level with the given misses and combo.
    void Win(int misses, int combo, int coins) {
        // This counter holds what is left of the 20 that a load grants, so 20 means no miss and 15
        // means some were made.
        gc->misses = misses;
        gc->comboStrike = combo;
        gc->currentLevelCoins = coins;
        // With no enemies left the check below settles the win. A level must be loaded first, as
        // the enemy controller is reached through it.
        gc->enemyController->enemiesToDestory = 0;
        gc->isLevelComplete();
    }
};

}  // namespace

// The n-th of a run of distinct in-range values: n as a number, the
// opposite of the new-player value as a flag.
template <typename T>
T Distinct(T newPlayer, int n) {
    // A plain cast would turn any nonzero n into true, which could not be told apart from a flag
    // whose new-player value is already true.
    if constexpr (std::is_same_v<T, bool>)
        return !newPlayer;
    else
        return static_cast<T>(n);
}

// Walks the table of member pairs, where first points into the save record and second into the
// controller. The pairs differ in type, hence std::visit with a generic lambda. A field added to
// the table is covered here without further code.
TEST_F(GameControllerScene, EveryProgressMemberLoadsFromTheSaveFileAndIsSavedBack) {
    SaveData stored;
    // Number fields get 4, 5, 6 and so on in table order, so two swapped fields would show as a
    // mismatch.
    int n = 3;
    for (const ProgressField& f : kProgressFields)
        std::visit([&](auto p) { stored.*p.first = Distinct(stored.*p.first, ++n); }, f);
    SaveSystem::currentSaveData = stored;
    ASSERT_TRUE(SaveSystem::SaveGame(e.services()));
    // Wiping the record in memory proves that LoadData takes the values from the file.
    SaveSystem::currentSaveData = SaveData{};
    gc->LoadData();
    for (const ProgressField& f : kProgressFields)
        std::visit([&](auto p) { EXPECT_EQ(gc->*p.second, stored.*p.first); }, f);

    // And back: the controller's values (new-player ones now) replace the record's.
    for (const ProgressField& f : kProgressFields)
        std::visit([&](auto p) { gc->*p.second = SaveData{}.*p.first; }, f);
    gc->SaveData();
    for (const ProgressField& f : kProgressFields)
        std::visit([&](auto p) { EXPECT_EQ(SaveSystem::currentSaveData.*p.first, SaveData{}.*p.first); }, f);
    EXPECT_FALSE(SaveSystem::currentSaveData.firstTimePlay);
}

// Only the fixture's first frame has run. The save file exists by the end although no level was
// won and the test never asked for a save.
TEST_F(GameControllerScene, BeforeAnyLevelTheStateIsPlayingAndNothingIsLoaded) {
    EXPECT_EQ(GameController::GameState, gameState::playing);
    EXPECT_EQ(gc->lvlLoad, 0);
    gc->StopGameplay();
    EXPECT_FALSE(gc->pauseGameplay);
    EXPECT_TRUE(files->files.count("/d/SaveData/SaveGame.qv"));
}

TEST_F(GameControllerScene, LoadingSetsLevelFieldsPlacesSpawnsAndArmsTheSpawner) {
    Level boss = MakeLevel(2, 0);
    boss.bossLevel = true;
    boss.bossLives = 3;
    // The boss level goes first so that the -1 expected later shows a plain load clearing the
    // lives left by an earlier boss.
    gc->LoadLevel(boss);
    EXPECT_EQ(gc->bossLives, 3);
    e.Step(kDt);
    gc->DestroyLevel();
    e.Step(kDt);
    Level plain = MakeLevel(1, 0);
    plain.enemyNumber = 7;
    gc->LoadLevel(plain);
    EXPECT_EQ(gc->bossLives, -1);
    EXPECT_EQ(gc->misses, 20);
    EXPECT_EQ(gc->lvlLoad, 1);
    EXPECT_TRUE(gc->gameplayActive);
    ASSERT_TRUE(gc->enemyController);
    EXPECT_EQ(gc->enemyController->enemiesToDestory, 7);
    auto* c = gc->level->GetComponent<LevelCotroller>();
    // The hero's parent stands at (2, 1), so the points belong at x -19.5 and 23.5 and share his
    // height. With the hero at the origin, points fixed to the world would pass as well.
    EXPECT_FLOAT_EQ(c->spawns[0]->position().x, 2 - 21.5f);
    EXPECT_FLOAT_EQ(c->spawns[1]->position().x, 2 + 21.5f);
    EXPECT_FLOAT_EQ(c->spawns[1]->position().y, 1);
}

TEST_F(GameControllerScene, SurvivalSwitchWorksOnlyOnSurvivalLevels) {
    gc->LoadLevel(MakeLevel(1, 0));
    gc->SetSurvival(true);
    EXPECT_FALSE(gc->survival);
    Level s = MakeLevel(2, 0);
    s.survival = true;
    s.timerDuration = 1;
    gc->LoadLevel(s);
    // Switching off is tried before switching on, to show that loading a survival level does not
    // leave the switch on by itself.
    gc->SetSurvival(false);
    EXPECT_FALSE(gc->survival);
    gc->SetSurvival(true);
    EXPECT_TRUE(gc->survival);
    // The duration is given in minutes: 1 becomes 60 s on the countdown.
    EXPECT_FLOAT_EQ(timer->timer, 60);
}

TEST_F(GameControllerScene, SaveEntriesForLevelsThisBuildLacksAreDroppedNotWrittenBack) {
    SaveData stored;
    // Entries read {stars, level index}. Index 3 is the first one past the end and 7 lies well
    // beyond it, so both the edge and the far case are tried.
    stored.levels = {{2, 1}, {3, 7}, {1, 3}, {3, 0}};  // this scene has levels 0..2
    files->files["/d/SaveData/SaveGame.qv"] = SaveSystem::Serialize(stored);
    gc->LoadData();
    EXPECT_TRUE(Debug::Contains("lvlIndex 7 is not one of the 3 levels"));
    EXPECT_TRUE(Debug::Contains("lvlIndex 3 is not one of the 3 levels"));
    // Only the kept entries count: 2 + 3 = 5, where all four would give 6.
    EXPECT_EQ(gc->totalStars, 5);
    EXPECT_EQ(SaveSystem::currentSaveData.levels, (std::vector<Level_Data>{{2, 1}, {3, 0}}));
    gc->SaveData();
    EXPECT_EQ(files->files["/d/SaveData/SaveGame.qv"].find("\"lvlIndex\": 7"), std::string::npos);
    EXPECT_EQ(files->files["/d/SaveData/SaveGame.qv"].find("\"lvlIndex\": 3"), std::string::npos);
}

TEST_F(GameControllerScene, FirstWinWithoutMissEarnsStarsAppendsSaveEntryAndPaysBonuses) {
    // The expected income fits a tenth of the level coins per upgrade step: 25 * 3 / 10 = 7.5,
    // paid as 8.
    gc->increaseCoinsUpgrade = 3;
    gc->incomeCoinsNum = 25;  // the attacks already paid 25
    Load(1);
    Win(20, 12, 25);
    EXPECT_EQ(GameController::GameState, gameState::win);
    EXPECT_EQ(gc->currentLevelStars, 3);  // win, no miss, no life lost
    EXPECT_EQ(gc->totalStars, 3);
    EXPECT_EQ(gc->levelReach, 1);
    EXPECT_EQ(gc->levels[1].stars, 3);
    // The win adds just the income and the combo, 25 + 8 + 12 = 45. Adding the level coins here
    // too would pay them twice.
    EXPECT_EQ(gc->incomeCoinsNum, 25 + 8 + 12);
    EXPECT_EQ(ui->levelIncome->text, "8");
    EXPECT_EQ(ui->comboCoins->text, "12");
    for (auto& star : panel->stars) EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(SaveSystem::currentSaveData.levels, (std::vector<Level_Data>{{3, 1}}));
    // The search text follows the serializer's layout, with one space after the colon, and has to
    // change along with it.
    EXPECT_NE(files->files["/d/SaveData/SaveGame.qv"].find("\"coinsNum\": 45"), std::string::npos);

    // The double reward pays the level coins and the income again, not the combo.
    gc->DoubleReward();
    // 45 + 25 + 8 = 78. The labels show the doubled amounts, 2 * 25 and 2 * 8, not the new
    // balance.
    EXPECT_EQ(gc->incomeCoinsNum, 45 + 25 + 8);
    EXPECT_EQ(ui->levelCoins->text, "50");
    EXPECT_EQ(ui->levelIncome->text, "16");
}

// Each reward adds to the balance; at the maximum the loader keeps, it stays
// there and the file holds it, as it does for the levels reached.
TEST_F(GameControllerScene, RewardsAtTheCounterMaximumStayAtItAndSaveIt) {
    gc->increaseCoinsUpgrade = 10;
    // Five below the maximum, so the combo of 12 alone would already carry the sum past it.
    gc->incomeCoinsNum = kCounterMax - 5;
    gc->levelReach = kCounterMax;
    Load(1);
    Win(20, 12, kCounterMax);  // a first win: one more level reached
    EXPECT_EQ(gc->incomeCoinsNum, kCounterMax);
    EXPECT_EQ(gc->levelReach, kCounterMax);
    EXPECT_EQ(ui->levelIncome->text, std::to_string(kCounterMax));
    const std::string& file = files->files["/d/SaveData/SaveGame.qv"];
    EXPECT_NE(file.find("\"coinsNum\": " + std::to_string(kCounterMax)), std::string::npos) << file;
    EXPECT_NE(file.find("\"levelReach\": " + std::to_string(kCounterMax)), std::string::npos) << file;

    gc->DoubleReward();
    EXPECT_EQ(gc->incomeCoinsNum, kCounterMax);
    EXPECT_EQ(gc->currentLevelCoins, kCounterMax);
    EXPECT_EQ(ui->levelCoins->text, std::to_string(kCounterMax));
    EXPECT_EQ(ui->levelIncome->text, std::to_string(kCounterMax));
    // A third way of earning coins, tried at the limit to show that it stops there too.
    gc->AdCoinsReward(100);
    EXPECT_EQ(gc->incomeCoinsNum, kCounterMax);
    gc->SaveData();
    EXPECT_EQ(SaveSystem::currentSaveData.coinsNum, kCounterMax);
}

TEST_F(GameControllerScene, ReplayWithFewerStarsKeepsTheBestButStillPaysAndSaves) {
    Load(0);
    Win(20, 0, 4);
    // 200 frames are about 3.3 s, enough for the first win's delayed panel and level removal to
    // finish before the replay loads.
    e.RunFrames(200, kDt);
    Load(0);
    // Taken after the first win, so the later difference holds the replay's payment alone: the
    // combo of 3.
    const int coins = gc->incomeCoinsNum;
    const std::size_t writes = files->writes.size();
    gc->mainFighter->lives -= 1;
    Win(15, 3, 4);
    EXPECT_EQ(gc->currentLevelStars, 1);  // misses and a life lost
    EXPECT_EQ(gc->totalStars, 3);
    // Counts first wins only, so replaying the same level leaves it at 1.
    EXPECT_EQ(gc->levelReach, 1);
    // Still a single entry with the best result; the replay neither appends a second one nor
    // lowers the stars.
    EXPECT_EQ(SaveSystem::currentSaveData.levels, (std::vector<Level_Data>{{3, 0}}));
    EXPECT_EQ(gc->incomeCoinsNum, coins + 3);
    EXPECT_GT(files->writes.size(), writes);
    EXPECT_FALSE(panel->stars[1]->activeSelf());  // the panel shows this run's stars
}

// Brackets the delay: nothing has happened at 2.0 s, and both the panel and the removal are done
// by about 2.33 s.
TEST_F(GameControllerScene, WinShowsThePanelAndRemovesTheLevelAfterTheDelay) {
    Load(0);
    Win(20, 0, 4);
    e.RunFrames(120, kDt);  // 2.0 s
    EXPECT_FALSE(panelObj->activeSelf());
    EXPECT_TRUE(gc->level);
    e.RunFrames(20, kDt);
    EXPECT_TRUE(panelObj->activeSelf());
    EXPECT_FALSE(gc->level);
    EXPECT_FALSE(gc->gameplayActive);
}

// The four enemies of the fresh level are still to be destroyed, so the check returns without
// settling anything.
TEST_F(GameControllerScene, WinCheckIgnoresEarlyCalls) {
    Load(0);
    gc->isLevelComplete();
    EXPECT_EQ(GameController::GameState, gameState::playing);
    EXPECT_EQ(gc->totalStars, 0);
}

// The arena's bosses: a boss down in a fight that goes on settles nothing;
// the next load makes a boss's fall a win again.
TEST_F(GameControllerScene, ABossDownWinsOnlyWhereTheBossEndsTheLevel) {
    // The false case runs first on purpose: it leaves bossEndsLevel off, and the second load has
    // to turn it back on.
    for (bool ends : {false, true}) {
        SCOPED_TRACE(ends);
        Load(0);
        EXPECT_TRUE(gc->bossEndsLevel) << "every load sets it";
        gc->bossLevel = true;
        gc->bossEndsLevel = ends;
        gc->bossLives = 0;
        gc->isLevelComplete();
        EXPECT_EQ(GameController::GameState == gameState::win, ends);
    }
}

TEST_F(GameControllerScene, NextLevelNeedsTheStarsAndTheLastLevelHasNone) {
    Load(1);
    Win(20, 0, 4);  // 2 stars; level 3 needs 6
    // Runs past the delayed panel, so the next-level request comes after the won level has been
    // removed.
    e.RunFrames(140, kDt);
    Debug::Clear();
    gc->FindNextLevel();
    EXPECT_TRUE(Debug::Contains("<color=cyan> Treba ti jos zvezdica </color>"));
    EXPECT_TRUE(gc->infoActive);
    EXPECT_EQ(gc->lvlLoad, 2);
    e.RunFrames(130, kDt);
    EXPECT_FALSE(gc->infoActive);

    // Exactly the required number, which shows that the gate opens at equality.
    gc->totalStars = 6;
    gc->FindNextLevel();
    EXPECT_EQ(gc->lvlLoad, 3);
    EXPECT_EQ(map->choosenLvl->name, "L3");
    gc->FindNextLevel();  // on the last level
    EXPECT_EQ(gc->lvlLoad, 3);
}

TEST_F(GameControllerScene, CountdownEndsOnceWithZeroDigitsOneLineAndAWinWhetherItLandsOnZeroOrPassesIt) {
    struct Case {
        const char* what;
        float left;  // s on the countdown
        float dt;    // frame time
    };
    // Powers of two subtract exactly, so those countdowns land on 0 itself.
    const Case cases[] = {
        {"passes 0 at 1/60 s", 0.05f, kDt},
        {"lands on 0 at 1/16 s", 0.25f, 0.0625f},
        {"passes 0 at 1/16 s", 0.2f, 0.0625f},
        {"lands on 0 at 1/8 s", 0.5f, 0.125f},
        {"a whole minute landing on 0 at 1/16 s", 60, 0.0625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level s = MakeLevel(1, 0);
        s.survival = true;
        s.timerDuration = 1;
        // The state is static and the previous case ended in a win, so it is put back before the
        // next load.
        GameController::GameState = gameState::playing;
        gc->LoadLevel(s);
        // Set after the load, so that a case can start close to zero instead of at the full
        // minute.
        timer->timer = c.left;
        Debug::Clear();
        // Rounds up to the frame that reaches or passes zero: 0.25 / 0.0625 gives 4 frames, and
        // 0.2 / 0.0625 = 3.2 gives 4 as well.
        const int frames = static_cast<int>(std::ceil(c.left / c.dt));
        e.RunFrames(frames, c.dt);
        auto finishLines = [] {
            int n = 0;
            for (const auto& l : Debug::Lines()) n += l == "<color=cyan> Zavrsio Timer </color>";
            return n;
        };
        // Exactly 0 even when the last frame overshoots: 0.2 - 4 * 0.0625 would be -0.05, so the
        // timer has to clamp.
        EXPECT_EQ(timer->timer, 0);
        EXPECT_EQ(timer->firstMinute->text + timer->secondMinute->text + timer->firstSecond->text +
                      timer->secondSecond->text,
                  "0000");
        EXPECT_EQ(finishLines(), 1) << "finished in the frame that reached 0";
        EXPECT_TRUE(gc->timerFinish);
        EXPECT_EQ(GameController::GameState, gameState::win);
        e.RunFrames(10, c.dt);
        EXPECT_EQ(finishLines(), 1) << "later frames do nothing";
        e.RunFrames(static_cast<int>(3 / c.dt), c.dt);  // past the win panel and the level's removal
    }
}

// Fractions of a second are cut, not rounded: 83.4 s is 1 min 23 s, and 9.99 s stays at 09.
// Minutes are padded to two digits but may grow to three.
TEST(QVTimerScriptFormat, MinutesThenSecondsWithTwoDigitsEach) {
    EXPECT_EQ(QVTimerScript::FormatTime(83.4f), "0123");
    EXPECT_EQ(QVTimerScript::FormatTime(9.99f), "0009");
    EXPECT_EQ(QVTimerScript::FormatTime(0), "0000");
    EXPECT_EQ(QVTimerScript::FormatTime(6005), "10005");  // 100 minutes: the labels show "1000"
}
