// The game controller: the one long-lived object that holds the player's
// progress (loaded from the save file before the first frame) and the state
// of the level in play (reset by every LoadLevel). Other parts of the game
// read and write these fields directly through `instance`.
#pragma once

#include <string>
#include <vector>

#include "fight/Level.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class EnemyController;
class MainFighter;
class GameplayUI;
struct CampaignTotals;

class GameController : public engine::Component {
public:
    static constexpr int kStartMisses = 20;  ///< miss counter at level load; 20 at a win is the no-miss star

    bool canClick = false;        ///< taps on the fight are accepted
    bool gameplayActive = false;  ///< a level clone is live (LoadLevel to DestroyLevel)
    bool pauseGameplay = false;   ///< the spawner holds back new enemies

    // Set in Awake; reads null once the controller's object is gone.
    static inline engine::Ref<GameController> instance;

    std::vector<engine::Ref<engine::GameObject>> backgrounds;  ///< backdrops; one is active in a level
    engine::Engine::Template levelInstance;                    ///< the level scene cloned for every level
    engine::Ref<EnemyController> enemyController;              ///< spawner of the live clone
    engine::Ref<MainFighter> mainFighter;                      ///< hero of the live clone
    engine::Ref<GameplayUI> gameplayUI;                        ///< the fight HUD
    std::vector<LevelGroup> levels;                            ///< every level in map order; index = level - 1
    int misses = 0;                  ///< 20 at load, -1 per miss; may go below 0
    int comboStrike = 0;             ///< current run of hits
    int levelReach = 0;              ///< distinct levels ever completed
    int lvlLoad = 0;                 ///< number of the level loaded last (analytics)
    bool survival = false;           ///< the survival countdown runs
    bool survivalPause = false;      ///< the loaded level is a survival level
    bool timerFinish = false;        ///< the countdown has run out
    bool countdownHeld = false;      ///< a tutorial overlay holds the survival countdown (HoldCountdown)
    bool bossLevel = false;
    int bossLives = 0;               ///< boss hits still needed; -1 off boss levels
    float bossScale = 0;
    // The boss's last life wins the level; false for a boss that comes in a
    // fight that goes on after it (the arena). Every load sets it back to true.
    bool bossEndsLevel = true;
    int incomeCoinsNum = 0;          ///< coin balance
    int currentLevelCoins = 0;       ///< coins earned by attacks in this level
    float increaseCoinsUpgrade = 0;  ///< income upgrade level 0..10
    int startingLives = 3;           ///< 3..10
    float finalRangeUpgrade = 0;     ///< extra reach, world units
    int rangeUpgradeNum = 0;         ///< 0..10
    int totalStars = 0;              ///< sum of the best stars of all levels
    int activeLevel = 0;             ///< number of the level being played
    int currentLevelStars = 0;       ///< stars earned in this run
    bool infoActive = false;         ///< the "more stars needed" notice is showing
    engine::Ref<engine::GameObject> starsInfo;  ///< that notice
    bool lvl1Tutorial = false;
    bool lvl2Tutorial = false;
    bool lvl3Tutorial = false;
    bool lvl4Tutorial = false;
    bool upgradeTutorial = false;
    static inline gameState GameState = gameState::playing;  ///< state of the current or last level
    engine::Ref<engine::GameObject> level;                    ///< the live clone of levelInstance

    void Awake() override;
    void Start() override;  // LoadData, once before the first frame
    // Logs the saves whose write failed in the runner's tasks since the last frame.
    void Update() override;

    // --- controls ---
    void SetCanMove(bool canMove);
    void SetCanClick(bool canClickBool);
    void SetSurvival(bool survivalBool);
    // Holds or releases the survival countdown for a tutorial overlay. The
    // level stays a survival level: `survival` also tells the spawner and the
    // win check what kind of level this is, and turning it off for a hold
    // ended the spawn chain of a level without a quota.
    void HoldCountdown(bool held);
    // The survival countdown counts this frame: a survival level, not paused
    // (the settings), not held by a tutorial, the hero not defeated (a lost
    // level is not won by the clock afterwards).
    bool CountdownRuns() const;
    void SetLeftClick(bool eneabledCollider);
    void SetRightClick(bool eneabledCollider);
    void StopGameplay();
    void ActivateGameplay();

    // --- loading and teardown ---
    void LoadLevel(const Level& lvl);
    void DestroyLevel();
    engine::Routine PlayGameplaySound();  // level music 1 s after the load
    engine::Routine TurnOffLoading();     // hides the loading panel after 2 s

    // --- outcome ---
    void isLevelComplete();
    void DoubleReward();
    void AdCoinsReward(int coins);
    void LogLvlLeave();
    void FindNextLevel();
    void NextLevel(int index);
    engine::Routine FinishLeevelSound();  // win jingle after 1 s
    engine::Routine WaitWinDialog();      // level-complete panel and teardown after 2.2 s
    engine::Routine StarsInfoPopUp();     // the "more stars needed" notice for 2 s

    // --- progress ---
    void LoadData();
    void SaveData();
    void LoadLevelsData();

    // --- the campaign ---
    // The campaign is complete once its last level has been won (whatever
    // the stars); what opens after it asks here.
    bool CampaignComplete() const;
    // Level number `level` is the campaign's last.
    bool IsLastLevel(int level) const;
    // Levels won, stars and coins of the whole game, as its end shows them.
    CampaignTotals Totals() const;
};
