// The arena's waves, its score and its ways in from the map.
#include "game/arena/ArenaRun.h"

#include <array>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "analytics/LevelAnalytics.h"
#include "fight/EnemyController.h"
#include "fight/FightScreens.h"
#include "fight/Enemy.h"
#include "fight/GameController.h"
#include "fight/LeftTriggerZone.h"
#include "fight/LevelCotroller.h"
#include "fight/MainFighter.h"
#include "fight/MainFighterController.h"
#include "fight/RightTriggerZone.h"
#include "game/arena/ArenaScores.h"
#include "game/arena/DailyChallenge.h"
#include "hud/GameplayUI.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "progression/ChoseLevel.h"
#include "progression/UIController.h"
#include "save/SaveFields.h"
#include "sound/SoundController.h"

namespace game {
namespace {

using QV::FirebaseAnalytics::FirebaseAnalyticsEvents;

void Report(const std::string& name) {
    FirebaseAnalyticsEvents::LogDependentEvent(name, FirebaseAnalyticsEvents::LogType::RegularOnly,
                                               FirebaseAnalyticsEvents::Suffix::none, false);
}

// Text breaks only at '\n': a refusal (a path, a parse error) is broken at
// spaces into lines of at most `width` characters, a longer word on its own.
std::string BreakLines(const std::string& text, std::size_t width) {
    std::string out, line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

const char* Prefix(ArenaMode m) { return m == ArenaMode::daily ? "daily_" : "arena_"; }

// The HUD's enemies-left badge counts up the score in an arena run.
void CaptionEnemyBadge(bool arena, engine::Text* wave) {
    if (wave) wave->gameObject().SetActive(arena);
    GameplayUI* hud = FightScreens::current ? FightScreens::current->gameplay.get() : nullptr;
    if (!hud || !hud->enemyNumber) return;
    if (auto* caption = hud->enemyNumber->GetComponentInChildren<engine::Text>())
        if (caption != hud->enemyNumberText.get()) caption->text = arena ? "SCORE" : "ENEMIES";
}

// The field is clear: no live enemy on either side.
bool FieldClear(const EnemyController& ec) {
    for (const engine::Ref<engine::GameObject>& pool : {ec.leftPool, ec.rightPool}) {
        for (std::size_t i = 0; pool && i < pool->childCount(); ++i) {
            const engine::GameObject* o = pool->child(i);
            const Enemy* e = o->GetComponent<Enemy>();
            if (e && !e->destroyed && !o->destroyed()) return false;
        }
    }
    return true;
}

// Where the spawn points stand from the hero, along x.
std::array<float, 2> SpawnOffsets(const EnemyController& ec) {
    std::array<float, 2> at{-LevelCotroller::kSpawnDistance, LevelCotroller::kSpawnDistance};
    if (!ec.mainFighterParent) return at;
    const float hero = ec.mainFighterParent->position().x;
    for (std::size_t i = 0; i < at.size(); ++i)
        if (ec.spawns[i]) at[i] = ec.spawns[i]->position().x - hero;
    return at;
}

// Puts the spawn points back at those offsets: a boss's knock-backs push
// its side's point far out (every hit), which a boss level never undoes.
void PlaceSpawns(EnemyController& ec, const std::array<float, 2>& at) {
    if (!ec.mainFighterParent) return;
    const engine::Vec3 hero = ec.mainFighterParent->position();
    for (std::size_t i = 0; i < at.size(); ++i)
        if (ec.spawns[i]) ec.spawns[i]->SetPosition({hero.x + at[i], ec.spawns[i]->position().y, ec.spawns[i]->position().z});
}

// How long the field stays clear before the boss comes: the last spawn
// step's enemy is made at the end of its frame, and a breath tells the
// player something is coming.
constexpr float kBossCalm = 1.0f;

}  // namespace

void ArenaRun::Start() { ShowBest(); }

void ArenaRun::ShowWatch() {
    if (!mapWatch) return;
    engine::Services& s = engine().services();
    mapWatch->SetActive(DailyChallenge::BestReplayKept(*s.files, s.dataPath));
}

void ArenaRun::RefuseWatch(const std::string& why) {
    engine::Debug::LogError("Watch: " + why);
    if (!mapWatchNotice) return;
    constexpr std::size_t kLineChars = 90;  // about the notice's width in caption type
    // The first problem on the map; a refusal of many lines has them all on the log.
    const std::size_t cut = why.find('\n');
    std::string shown = why.substr(0, cut);
    if (cut != std::string::npos) shown += " (more on the log)";
    if (mapWatchNoticeText) mapWatchNoticeText->text = "CANNOT PLAY THE BEST RUN\n" + BreakLines(shown, kLineChars);
    mapWatchNotice->SetActive(true);
    ++noticeShown_;
    StartCoroutine(HideWatchNotice());
}

engine::Routine ArenaRun::HideWatchNotice() {
    const int shown = noticeShown_;
    co_await engine::Seconds{6};
    // A later refusal keeps the notice up for its own time.
    if (shown == noticeShown_ && mapWatchNotice) mapWatchNotice->SetActive(false);
}

void ArenaRun::Prepare(ArenaMode mode) {
    mode_ = mode;
    engine::Services& s = engine().services();
    runDate_ = DailyChallenge::DateOf(s.clock->Now());
    if (mode == ArenaMode::daily) {
        if (!dailyDate.empty()) runDate_ = dailyDate;
        // The same enemies for every player on the date: the draws start from its seed.
        const std::uint64_t seed = DailyChallenge::SeedFor(runDate_);
        s.random->Seed(seed);
        s.decorRandom->Seed(seed);
    }
    if (FightScreens* ui = FightScreens::current.get()) ui->Hooks().SetChosenLevel(rules.FirstWaveLevel());
}

void ArenaRun::LoadNow(ArenaMode mode) {
    GameController* gc = controller.get();
    if (!gc || mode == ArenaMode::none) return;
    Prepare(mode);
    // The arena hosts no tutorial: a player who never met the first one (a
    // headless run on a fresh save) would wait in it for a tap for good. The
    // arena counts as past it, as the rules count any left tap in a fight.
    gc->lvl1Tutorial = false;
    gc->LoadLevel(rules.FirstWaveLevel());
}

void ArenaRun::Enter(ArenaMode mode) {
    GameController* gc = controller.get();
    if (!gc || !gc->CampaignComplete() || gc->gameplayActive) return;
    if (UIController* ui = UIController::instance.get()) {
        if (ui->chooseLevel) ui->chooseLevel->SetActive(false);
        if (ui->loading) ui->loading->SetActive(true);
    }
    using QV::Sound::SoundController;
    if (SoundController::Instance) SoundController::Instance->FadeOutSound(SoundController::Instance->Data().themeMusic);
    StartCoroutine(LoadAfterMap(mode));
}

engine::Routine ArenaRun::LoadAfterMap(ArenaMode mode) {
    co_await engine::Seconds{ChoseLevel::kLoadDelay};
    LoadNow(mode);
    co_await engine::Seconds{ChoseLevel::kLoadingHideDelay};
    if (UIController* ui = UIController::instance.get(); ui && ui->loading) ui->loading->SetActive(false);
}

void ArenaRun::BeginRun() {
    running_ = true;
    settled_ = false;
    dailyScored_ = dailyBest_ = false;
    kills_ = 0;
    wave_ = 1;
    boss_ = BossPhase::none;
    bossWave_ = bossesBeaten_ = 0;
    bossObject_ = nullptr;
    if (hudWave) hudWave->text = "WAVE 1";
    // A restart from the panels runs the same mode again; a daily run's
    // later attempts are played but not scored.
    if (mode_ == ArenaMode::none) mode_ = ArenaMode::arena;
    if (resultPanel) resultPanel->SetActive(false);
    CaptionEnemyBadge(true, hudWave.get());
    Report(std::string(Prefix(mode_)) + "start");
}

void ArenaRun::EnterWave(int wave) {
    wave_ = wave;
    if (hudWave) hudWave->text = "WAVE " + std::to_string(wave);
    if (EnemyController* ec = EnemyController::instance.get()) {
        ec->enemyMoveSpeed = rules.SpeedFor(wave);
        ec->enemySpawnLowerLimit = rules.SpawnLowerFor(wave);
        ec->enemySpawnUpperLimit = rules.SpawnUpperFor(wave);
        ec->doubleHitEnemiesInLevel = rules.DoubleHitIn(wave);
        ec->doubleHitEnemyPercent = rules.doubleHitSpacing;
    }
    // Paid as a strike pays: into the balance, saved at once.
    if (GameController* gc = controller.get(); gc && rules.coinsPerWave > 0) {
        gc->incomeCoinsNum = AddToCounter(gc->incomeCoinsNum, rules.coinsPerWave);
        gc->currentLevelCoins = AddToCounter(gc->currentLevelCoins, rules.coinsPerWave);
        gc->SaveData();
        if (FightScreens* ui = FightScreens::current.get()) ui->Hooks().ShowCoins(gc->incomeCoinsNum);
        if (GameplayUI* hud = FightScreens::current ? FightScreens::current->gameplay.get() : nullptr)
            if (hud->coinsText) hud->coinsText->text = std::to_string(gc->incomeCoinsNum);
    }
    Report(std::string(Prefix(mode_)) + "wave_" + std::to_string(wave));
    // A boss opens the wave: no more spawns until it is down. One boss at a time.
    if (rules.BossIn(wave) && boss_ == BossPhase::none) {
        boss_ = BossPhase::clearing;
        bossWave_ = wave;
        calm_ = 0;
        if (hudWave) hudWave->text += "  BOSS";
        if (EnemyController* ec = EnemyController::instance.get()) ec->StopCoroutine(ec->newEnemy);
    }
}

void ArenaRun::UpdateBoss(GameController& gc, EnemyController& ec) {
    if (boss_ == BossPhase::clearing) {
        // The level's first spawn step may come after the wave began (its start is delayed).
        if (ec.newEnemy.running()) ec.StopCoroutine(ec.newEnemy);
        // Paused (the settings open) the breath before the boss waits too.
        const bool calm = FieldClear(ec) && ec.retritingType == Retriting::none && !gc.pauseGameplay;
        calm_ = calm ? calm_ + time().deltaTime : 0;
        if (calm_ >= kBossCalm) BringBoss(gc, ec);
    } else if (boss_ == BossPhase::fighting && gc.bossLives <= 0) {
        BossDown(gc, ec);
    }
}

void ArenaRun::BringBoss(GameController& gc, EnemyController& ec) {
    // A boss level's state for as long as it lives, but its fall wins nothing.
    gc.bossLevel = true;
    gc.bossEndsLevel = false;
    gc.bossLives = rules.BossLivesFor(bossWave_);
    gc.bossScale = rules.bossScale;
    ec.dash = false;
    ec._sameSpawnNum = 0;
    ec.isSwitching = false;
    spawnOffsets_ = SpawnOffsets(ec);
    ec.CreateEnemies();  // on a boss level: the boss alone, no spawn timer
    bossObject_ = ec.enemyFighter;
    boss_ = BossPhase::fighting;
    Report(std::string(Prefix(mode_)) + "boss_" + std::to_string(bossWave_) + "_start");
}

void ArenaRun::BossDown(GameController& gc, EnemyController& ec) {
    gc.bossLevel = false;
    gc.bossLives = -1;
    gc.bossEndsLevel = true;
    // A strike on a boss level locks the taps until its knock-back ends; the
    // killing one has none.
    gc.canClick = true;
    ec.dash = false;
    // A kill elsewhere leaves the zone and the scene; a boss level's dead boss stays.
    if (Enemy* boss = bossObject_ ? bossObject_->GetComponent<Enemy>() : nullptr) {
        for (EnemyRangeZone* zone : {static_cast<EnemyRangeZone*>(LeftTriggerZone::instance.get()),
                                     static_cast<EnemyRangeZone*>(RightTriggerZone::instance.get())})
            if (zone) std::erase_if(zone->enemiesInZone, [boss](const engine::Ref<Enemy>& e) { return e.get() == boss; });
        if (MainFighterController* hero = MainFighterController::instance.get())
            hero->StartCoroutine(hero->RemoveEnemy(bossObject_));
    }
    bossObject_ = nullptr;
    boss_ = BossPhase::none;
    ++bossesBeaten_;
    if (hudWave) hudWave->text = "WAVE " + std::to_string(wave_);
    Report(std::string(Prefix(mode_)) + "boss_" + std::to_string(bossWave_) + "_finished_win");
    PlaceSpawns(ec, spawnOffsets_);
    ec.CreateEnemies();  // the wave's enemies follow, on the spawn timer again
}

void ArenaRun::Settle() {
    settled_ = true;
    engine::SettingsStore& store = engine().services().settings();
    const int place = ArenaScores::Add(store, {kills_, runDate_});
    if (mode_ == ArenaMode::daily) {
        dailyScored_ = DailyChallenge::CanScore(store, runDate_);
        dailyBest_ = DailyChallenge::Settle(store, runDate_, kills_);
    }
    Report(std::string(Prefix(mode_)) + "finished_lost");
    QV::Analytics::LevelAnalytics::ReportArenaFinish(engine(), ArenaModeName(mode_), kills_, wave_);
    if (resultScore) {
        std::string line = "SCORE " + std::to_string(kills_) + "   WAVE " + std::to_string(wave_);
        if (place > 0) line += "   #" + std::to_string(place);
        if (mode_ == ArenaMode::daily) line += dailyScored_ ? "   DAILY " + runDate_ : "   (daily: not scored again)";
        resultScore->text = line;
    }
    if (resultTable) {
        std::string table = "BEST TEN\n";
        int n = 0;
        for (const ArenaScore& s : ArenaScores::Read(store))
            table += std::to_string(++n) + ".  " + std::to_string(s.score) + "   " + s.date + "\n";
        resultTable->text = table;
    }
    if (resultPanel) resultPanel->SetActive(true);
    ShowBest();
}

void ArenaRun::ShowBest() {
    const engine::SettingsStore& store = engine().services().settings();
    if (mapBest) {
        std::string problem;
        const auto table = ArenaScores::Read(store, &problem);
        if (!problem.empty()) engine::Debug::LogError("Arena: " + problem + "; the other entries are kept");
        mapBest->text = table.empty() ? "no arena run yet" : "best " + std::to_string(table.front().score);
    }
    if (mapDaily) {
        const std::string today = DailyChallenge::DateOf(engine().services().clock->Now());
        std::string line = DailyChallenge::CanScore(store, today) ? "today: open" : "today: done";
        if (store.HasKey(DailyChallenge::kBestScoreKey))
            line += "   best " + std::to_string(store.GetInt(DailyChallenge::kBestScoreKey));
        mapDaily->text = line;
    }
}

void ArenaRun::Update() {
    GameController* gc = controller.get();
    if (!gc) return;
    if (mapButtons) mapButtons->SetActive(gc->CampaignComplete());
    // The kept run is looked for each time the map comes up (a daily's panel may have just kept one).
    const UIController* screens = UIController::instance.get();
    const bool mapShown = mapButtons && mapButtons->activeInHierarchy() && screens && screens->chooseLevel &&
                          screens->chooseLevel->activeInHierarchy();
    if (mapShown && !mapWasShown_) ShowWatch();
    mapWasShown_ = mapShown;
    const bool arenaLive = gc->gameplayActive && gc->activeLevel == ArenaRules::kLevelNumber;
    if (!arenaLive) {
        if (running_ && !gc->gameplayActive) running_ = false;
        // A campaign level puts the badge and the panel back as they were.
        if (gc->gameplayActive && mode_ != ArenaMode::none) {
            mode_ = ArenaMode::none;
            CaptionEnemyBadge(false, hudWave.get());
            if (resultPanel) resultPanel->SetActive(false);
        }
        return;
    }
    EnemyController* ec = EnemyController::instance.get();
    if (!ec) return;
    if (!running_) BeginRun();
    if (settled_) return;
    kills_ = std::max(0, ArenaRules::kEndlessQuota - ec->enemiesToDestory);
    for (int w = wave_ + 1; w <= rules.WaveFor(kills_); ++w) EnterWave(w);
    if (GameplayUI* hud = gc->gameplayUI.get(); hud && hud->enemyNumberText)
        hud->enemyNumberText->text = std::to_string(kills_);
    if (MainFighter* hero = gc->mainFighter.get(); hero && hero->dead) Settle();
    else UpdateBoss(*gc, *ec);
}

}  // namespace game
