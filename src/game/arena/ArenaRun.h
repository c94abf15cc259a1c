// The endless arena and the daily challenge, fought on the campaign's fight
// rules: the arena is an authored level record (ArenaRules) with a quota no
// run reaches, loaded as the map loads a level; this component watches the
// kills while it is in play and, wave by wave, makes the spawner's enemies
// faster and more frequent, brings in double-hit enemies and pays each
// wave's coins into the save's balance. A boss wave stops the spawn timer,
// waits for a clear field and brings the boss in as a boss level does (the
// fight is a boss level while it lives, one its fall does not win); once it
// is down the wave's enemies follow. The hero's fall ends the run: its
// kills are the score, kept in the best-ten table (ArenaScores) and, for a
// daily run, as the date's scored attempt (DailyChallenge). The map's arena
// buttons show once the campaign is complete.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "game/arena/ArenaRules.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"

class EnemyController;
class GameController;

namespace game {

class ArenaRun : public engine::Component {
public:
    static inline engine::Ref<ArenaRun> instance;

    ArenaRules rules;
    std::string dailyDate;                    ///< the daily run's date; empty: today's, from the clock
    engine::Ref<GameController> controller;   ///< the fight it runs on; set by the scene's assembly
    // The map's ways in, shown once the campaign is complete.
    engine::Ref<engine::GameObject> mapButtons;
    engine::Ref<engine::Text> mapBest;       ///< the arena's best score on the map
    engine::Ref<engine::Text> mapDaily;      ///< today's daily: open or done, and the best daily run
    engine::Ref<engine::GameObject> mapWatch;  ///< WATCH BEST, while a best daily run is kept
    engine::Ref<engine::GameObject> mapWatchNotice;  ///< why the best run cannot be watched, for a while
    engine::Ref<engine::Text> mapWatchNoticeText;
    engine::Ref<engine::Text> hudWave;       ///< "WAVE N" under the HUD's score, in an arena run
    // The failed panel's arena part: the run's score and the best ten.
    engine::Ref<engine::GameObject> resultPanel;
    engine::Ref<engine::Text> resultScore, resultTable;

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    // Starts an arena run the way the map starts a level: the map makes way
    // for the loading panel and the fight loads a moment later.
    void Enter(ArenaMode mode);
    // The same at once, as the next-level button loads (no map to leave).
    void LoadNow(ArenaMode mode);

    // WATCH BEST was pressed: the session checks the file and hands the watch to its host.
    void AskToWatch() { watchAsked_ = true; }
    bool TakeWatchRequest() { return std::exchange(watchAsked_, false); }
    // Shows why the kept run cannot be watched, under the map's arena buttons.
    void RefuseWatch(const std::string& why);
    // Looks again whether a best run is kept (a watch is offered only then).
    void ShowWatch();

    ArenaMode mode() const { return mode_; }
    int score() const { return kills_; }
    int wave() const { return wave_; }
    // The boss of the wave in play: awaited (the field is clearing), in the fight, or none.
    enum class BossPhase { none, clearing, fighting };
    BossPhase bossPhase() const { return boss_; }
    int bossesBeaten() const { return bossesBeaten_; }
    bool ended() const { return settled_; }
    // After a daily run: it was the date's scored attempt, and the best one yet.
    bool dailyScored() const { return dailyScored_; }
    bool dailyBest() const { return dailyBest_; }
    const std::string& runDate() const { return runDate_; }

private:
    engine::Routine LoadAfterMap(ArenaMode mode);
    void Prepare(ArenaMode mode);
    void BeginRun();
    void EnterWave(int wave);
    void UpdateBoss(GameController& gc, EnemyController& ec);
    void BringBoss(GameController& gc, EnemyController& ec);
    void BossDown(GameController& gc, EnemyController& ec);
    void Settle();
    void ShowBest();

    engine::Routine HideWatchNotice();

    ArenaMode mode_ = ArenaMode::none;
    bool watchAsked_ = false;
    bool mapWasShown_ = false;
    int noticeShown_ = 0;  // refusals shown; the last one's routine hides it
    bool running_ = false;
    bool settled_ = false;
    bool dailyScored_ = false;
    bool dailyBest_ = false;
    int kills_ = 0;
    int wave_ = 0;
    std::string runDate_;
    BossPhase boss_ = BossPhase::none;
    int bossWave_ = 0;
    int bossesBeaten_ = 0;
    float calm_ = 0;  ///< s the field has been clear while a boss is awaited
    engine::Ref<engine::GameObject> bossObject_;
    std::array<float, 2> spawnOffsets_{};  ///< the spawn points from the hero as the boss came
};

}  // namespace game
