// A game session's set-up and its headless frame loop.
#include "GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fight/PhysicsLayers.h"
#include "game/arena/ArenaRun.h"
#include "game/bot/AutoplayBot.h"
#include "game/arena/DailyChallenge.h"
#include "game/session/LevelStarter.h"
#include "game/bot/MenuPilot.h"
#include "game/replay/ReplayExplainer.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/SessionRecording.h"
#include "game/session/ReplayWatch.h"
#include "game/session/WatchOverlay.h"
#include "analytics/FirebaseAnalyticsEvents.h"
#include "platform/Json.h"
#include "save/SaveSystem.h"
#include "progression/UIController.h"
#include "support/QV_Logger.h"
#include "platform/AudioSystem.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/SteppedClock.h"
#include "game/authored/AuthoredData.h"
#include "platform/TaskRunner.h"
#include "platform/ads_sdk/OfflineDevice.h"
#include "platform/ads_sdk/SimulatedAds.h"
#include "sound/AudioContainerJson.h"

namespace game {

GameSession::GameSession(RunOptions options)
    : options_(std::move(options)),
      engine_(std::make_unique<engine::Engine>()),
      coach_(std::make_unique<ReplayExplainer>(false)) {
    if (options_.arena != ArenaMode::none) options_.level = 0;
    fromTitle_ = options_.level <= 0 && options_.arena == ArenaMode::none;
    if (fromTitle_) options_.level = 0;
    frameTime_ = options_.frameTime.value_or(RunOptions::kDefaultFrameTime);
    const double seconds = options_.seconds.value_or(RunOptions::kDefaultHeadlessSeconds);
    // The command line refuses a run past the bound; options made elsewhere
    // are held to it (a NaN too) before the conversion.
    const double frames = RunOptions::FramesFor(seconds, frameTime_);
    totalFrames_ = frames < static_cast<double>(RunOptions::kMaxFrames) ? static_cast<std::uint64_t>(frames)
                                                                        : RunOptions::kMaxFrames;
}

GameSession::~GameSession() {
    Quit();
}

void GameSession::EndForSwitch() {
    engine_->services().application.switching = true;
    Quit();
}

void GameSession::Quit() {
    engine_->services().application.Quit();
    // The saves handed to the runner are on disk before the process may exit.
    SaveSystem::StopWriter();
    if (ended_) return;
    ended_ = true;
    // A level left in play (the window closed on it) is the last level played.
    if (recording_) recording_->Finish(frames_, Summary().ToJson(), levelWasLive_ && result_.empty());
    if (playback_) playback_->RemoveFolder();
}

bool GameSession::DailyBest() const {
    const ArenaRun* run = scene_ ? scene_->arena.get() : nullptr;
    return !playback_ && run && run->mode() == ArenaMode::daily && run->dailyBest();
}

bool GameSession::Setup() {
    engine::Services& services = engine_->services();
    // Before anything is posted to it: the saves, the analytics, the ad network.
    if (options_.tasks && services.tasks->mode() != *options_.tasks)
        services.tasks = std::make_shared<engine::TaskRunner>(*options_.tasks);
    if (!options_.replayFile.empty()) {
        // The run as it was recorded.
        playback_ = ReplayPlayback::Load(*engine_, options_, error_);
        if (!playback_) return false;
        const Replay& replay = playback_->replay();
        fromTitle_ = replay.level <= 0 && options_.arena == ArenaMode::none;
        frameTime_ = replay.frameTime;
        totalFrames_ = replay.frames;
        if (options_.watching) {
            // The player's own presses go to the close control only; the run gets the recorded ones.
            engine::Input& input = engine_->input();
            input.onFrame = [this, replayed = std::move(input.onFrame)](engine::Input& in) {
                if (overlay_ && overlay_->CloseTouched(in)) closeAsked_ = true;
                replayed(in);
            };
        }
    }
    openMapPending_ = options_.openOnMap && fromTitle_ && !playback_;
    pageTurnsPending_ = openMapPending_ ? options_.mapPage : 0;
    if (!options_.dataDir.empty()) {
        if (const engine::FileResult made = services.files->EnsureDirectory(options_.dataDir); !made) {
            error_ = "data folder \"" + options_.dataDir + "\" cannot be used: " + made.error;
            return false;
        }
        services.dataPath = options_.dataDir;
        // Two games on one folder would each overwrite the other's progress.
        std::string why;
        switch (services.files->LockFolder(options_.dataDir, folderLock_, why)) {
            case engine::FolderLock::Result::held: break;
            case engine::FolderLock::Result::busy: error_ = why + "; close that one first"; return false;
            case engine::FolderLock::Result::unavailable:
                engine::Debug::LogWarning("data folder lock: " + why +
                                          "; nothing stops a second game from using this folder at the same time");
                break;
        }
        if (!SessionRecording::FileAllowed(options_, error_)) return false;
    }
    // A daily run's draws come from its date alone.
    if (options_.arena == ArenaMode::daily && !playback_) options_.seed = DailyChallenge::SeedFor(options_.dailyDate);
    const std::uint64_t seed = options_.seed.value_or(RunOptions::kDefaultSeed);
    services.random->Seed(seed);
    services.decorRandom->Seed(seed);
    {
        // "Now" follows the steps in every run, from the recorded start in a
        // replay; to the millisecond, as the file keeps it. Headless steps
        // run far faster than the wall clock, whose "now" would keep an ad's
        // time limit from passing inside a run and make a run's line depend
        // on when it ran; the window's steps are its measured frames, so
        // there it keeps to the wall clock.
        const engine::DateTime wall = services.clock->Now();
        const engine::DateTime start = playback_ && playback_->replay().clock
                                           ? *playback_->replay().clock
                                           : engine::DateTime::FromUtcTicks(wall.UtcTicks(), wall.utcOffsetMinutes);
        steppedClock_ = &engine::Services::Install<engine::SteppedClock>(services.clock, start);
    }
    // Before the scene reads the save: the recording starts from the player as found.
    if (SessionRecording::Wanted(options_))
        recording_ = std::make_unique<SessionRecording>(*engine_, options_, seed, frameTime_, steppedClock_->start());
    // The ad network draws from a source of its own, so ads change no other draw.
    services.mobileAds = std::make_shared<engine::ads::SimulatedAds>(options_.ads, seed, services.tasks);
    if (options_.ads == engine::ads::SimulatedNetwork::Offline)
        services.device = std::make_unique<engine::ads::OfflineDevice>(std::move(services.device));

    // Which layers meet is authored; a broken file ends the run before it starts.
    const std::string matrix = options_.authoredDir + "/physics.json";
    if (services.files->Exists(matrix)) {
        std::string why;
        if (!PhysicsLayers::Load(engine_->physics().layers(), matrix, why)) {
            error_ = why;
            return false;
        }
    }

    if (!LoadAudioCatalogue()) return false;

    if (options_.dev) {
        engine_->profiler().enabled = true;
        engine_->profiler().hook = [this](engine::Phase p, double ns) { phaseNs_[static_cast<std::size_t>(p)] += ns; };
        SaveSystem::developerMode = true;
        QV_Logger::SetDevOutput(true);
        engine::Debug::SetDebugOnStderr(true);
    }
    if (!options_.authored) options_.authored = AuthoredData::Read(options_.authoredDir, options_.scenery, error_);
    if (!options_.authored) return false;
    const bool arena = options_.arena != ArenaMode::none;
    scene_ = GameScene::Build(*engine_, *options_.authored, catalogue_, arena ? GameScene::kNoTitle : options_.level,
                              error_, options_.scenery);
    if (!scene_) return false;
    // Only a host that can swap sessions offers the watch (headless, nothing would take the press).
    if (scene_->arena && !options_.watchFromMap) scene_->arena->mapWatch = engine::Ref<engine::GameObject>();
    if (arena) {
        if (scene_->arena) scene_->arena->dailyDate = options_.dailyDate;
        // After the game controller, so the progress has loaded when it starts the run.
        auto* starter = engine_->CreateGameObject("LevelStarter", scene_->root.get())->AddComponent<LevelStarter>();
        starter->arena = options_.arena;
        starter->controller = scene_->controller;
    }
    if (scene_->controller && options_.level > static_cast<int>(scene_->controller->levels.size())) {
        error_ = (playback_ ? options_.replayFile + ": level " : std::string("--level ")) +
                 std::to_string(options_.level) + ": the level list has " +
                 std::to_string(scene_->controller->levels.size()) + " levels";
        return false;
    }
    if (options_.autoplaySkill) {
        const engine::Ref<GameController> gc = scene_->controller;
        bot_ = std::make_unique<AutoplayBot>(*options_.autoplaySkill, [this](engine::Vec2 p) { FeedPixels(p); },
                                             [gc] { return gc && gc->lvl1Tutorial; });
        if (fromTitle_) pilot_ = std::make_unique<MenuPilot>([this](engine::Vec2 p) { FeedPixels(p); }, gc);
    }
    if (playback_ && options_.watching) {
        std::string caption = "REPLAY: THE BEST DAILY RUN";
        const Replay& replay = playback_->replay();
        if (!replay.dailyDate.empty()) caption += ", " + replay.dailyDate;
        const engine::json::Parsed summary = engine::json::Parse(replay.summary, "recorded summary");
        if (summary.ok() && summary.value.is_object() && summary.value.contains("score"))
            caption += ", SCORE " + summary.value["score"].dump();
        overlay_ = std::make_unique<WatchOverlay>(*engine_, caption);
    }
    // Saves come at every strike and contact; the frame does not wait for the disk.
    SaveSystem::StartWriter(engine_->services());
    return true;
}

bool GameSession::LoadAudioCatalogue() {
    using QV::Sound::Data::AudioContainerJson;
    const std::string path = options_.authoredDir + "/audio.json";
    if (!engine_->services().files->Exists(path)) return true;
    const std::size_t firstError = engine::Debug::ErrorLines().size();
    auto catalogue = std::make_shared<QV::Sound::Data::AudioContainer>();
    std::vector<std::string> unloaded;
    if (!AudioContainerJson::Load(path, AudioContainerJson::AudioFolder(), engine_->audio(), *catalogue, error_,
                                  &unloaded))
        return false;
    // The fight draws hit sounds from the character pools; a catalogue without
    // them is refused here, as a missing clip is below.
    if (!AudioContainerJson::CheckGameNeeds(*catalogue, path, error_)) return false;
    if (unloaded.empty()) {
        catalogue_ = std::move(catalogue);
        return true;
    }
    // The audio system has logged why each file failed (once per field that
    // names it): those lines, each file once, make the message; the fields
    // are on the error log.
    std::vector<std::string> reasons;
    const std::string prefix = "Audio: cannot load clip ";
    const auto& errors = engine::Debug::ErrorLines();
    for (std::size_t i = firstError; i < errors.size(); ++i)
        if (errors[i].rfind(prefix, 0) == 0 && std::find(reasons.begin(), reasons.end(), errors[i]) == reasons.end())
            reasons.push_back(errors[i]);
    error_ = path + " names clips that cannot be loaded:";
    for (const std::string& r : reasons) error_ += "\n  " + r.substr(prefix.size());
    if (reasons.empty())
        for (const std::string& line : unloaded) error_ += "\n  " + line;
    return false;
}

void GameSession::FeedTap(const ScriptedTap& tap) {
    engine::Input& input = engine_->input();
    const float sx = static_cast<float>(input.screenWidth) / TapScript::kReferenceWidth;
    const float sy = static_cast<float>(input.screenHeight) / TapScript::kReferenceHeight;
    FeedPixels({tap.position.x * sx, tap.position.y * sy});
}

void GameSession::FeedPixels(engine::Vec2 pixels) { engine_->input().Tap(pixels); }

void GameSession::Observe() {
    if (MainFighter* hero = MainFighter::instance.get()) lastLives_ = hero->lives;
    // A new level going live clears the last one's outcome.
    const GameController* gc = scene_ ? scene_->controller.get() : nullptr;
    const bool live = gc && gc->gameplayActive;
    if (live && !levelWasLive_) result_.clear();
    levelWasLive_ = live;
    if (playback_) playback_->AfterStep(frames_, gc);
    coach_->AfterStep(frames_, *engine_, gc);
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    const bool ended = !result_.empty();
    if (ui->levelComplete && ui->levelComplete->activeInHierarchy())
        result_ = "win";
    else if (ui->levelFilded && ui->levelFilded->activeInHierarchy())
        result_ = "lost";
    if (!ended && result_ == "lost") ExplainDefeat(*ui);
    if (!ended && !result_.empty() && recording_) recording_->LevelEnded(frames_, Summary().ToJson(), DailyBest());
}

void GameSession::TakeWatchPress() {
    ArenaRun* run = scene_ ? scene_->arena.get() : nullptr;
    if (!run || !run->TakeWatchRequest() || playback_) return;
    const std::string why = ReplayWatch::Refusal(*engine_->services().files, DailyChallenge::BestReplayFile(options_.dataDir),
                                                 options_.authoredDir);
    if (!why.empty()) {
        run->RefuseWatch(why);
        return;
    }
    QV::FirebaseAnalytics::FirebaseAnalyticsEvents::LogDependentEvent(ReplayWatch::kWatchedEvent);
    watchAsked_ = true;
}

int GameSession::MapPage() const {
    if (!scene_) return 0;
    const auto& pages = scene_->buttons.pages;
    for (std::size_t p = 0; p < pages.size(); ++p)
        if (pages[p] && pages[p]->activeSelf()) return static_cast<int>(p);
    return 0;
}

void GameSession::EndWatch() {
    // A recording taken at a panel is checked as it was taken; one taken at a quit, after the quit.
    RunSummary summary = Summary();
    if (playback_->replay().quit) {
        Quit();
        summary = Summary();
    }
    playback_->Check(summary);
    watchEnd_ = summary;
    if (overlay_) overlay_->ShowEnded();
}

void GameSession::ExplainDefeat(UIController& ui) {
    engine::GameObject* panel = ui.levelFilded.get();
    const ReplayExplainer::Tally& t = coach_->tally();
    const std::pair<const char*, std::string> lines[] = {{"Reason", ReplayExplainer::DefeatReason(t)},
                                                         {"Advice", ReplayExplainer::DefeatAdvice(t)}};
    for (const auto& [name, text] : lines)
        if (engine::GameObject* o = panel ? panel->Find(name) : nullptr)
            if (engine::Text* label = o->GetComponent<engine::Text>()) label->text = text;
}

void GameSession::FeedInput(float dt) {
    ++frames_;
    elapsed_ += static_cast<double>(dt);
    if (dt != static_cast<float>(frameTime_)) fixedStep_ = false;
    if (playback_) {
        playback_->Feed(frames_);
        return;
    }
    if (openMapPending_ && scene_ && scene_->buttons.play && ScreenShowing(scene_->controller.get()) == "title")
        if (const auto at = GameScene::ScreenCenter(scene_->buttons.play->gameObject())) {
            FeedPixels(*at);
            openMapPending_ = false;
        }
    // Then the map's pages turned as the player turns them, so a recording of the session replays them.
    if (!openMapPending_ && pageTurnsPending_ > 0 && scene_ && scene_->buttons.pageNext &&
        ScreenShowing(scene_->controller.get()) == "map")
        if (const auto at = GameScene::ScreenCenter(scene_->buttons.pageNext->gameObject())) {
            FeedPixels(*at);
            --pageTurnsPending_;
        }
    const engine::Time& t = engine_->time();
    // A tap is seen in the first frame whose game time reaches the tap's time.
    const double frameEnd = t.time + static_cast<double>(dt) * t.timeScale + 1e-9;
    while (nextTap_ < options_.taps.size() && options_.taps[nextTap_].time <= frameEnd)
        FeedTap(options_.taps[nextTap_++]);
    if (bot_) {
        const int before = bot_->draws();
        bot_->Think(*engine_);
        if (recording_) recording_->AddDraws(bot_->draws() - before);
    }
    if (pilot_ && scene_) pilot_->Think(*engine_, scene_->buttons);
}

void GameSession::Step(float dt) {
    if (!playback_ || !options_.watching) {
        StepOnce(dt);
        return;
    }
    // A watch runs at its recorded steps, as many as the real time asks for:
    // a slow display (a phone's browser) does not slow the run down, up to
    // a few steps a frame.
    constexpr int kMostStepsAFrame = 4;
    watchBudget_ += static_cast<double>(dt);
    const float step = playback_->NextStep(frames_);
    const int steps = std::min(kMostStepsAFrame, static_cast<int>((watchBudget_ + 1e-6) / static_cast<double>(step)));
    for (int n = 0; n < steps; ++n) {
        if (watchEnd_ && engine_->services().application.quitRequested) return;
        const float next = playback_->NextStep(frames_);
        watchBudget_ -= static_cast<double>(next);
        // Only the frame's last step is drawn: the others would be drawn over unseen.
        std::function<void(engine::Engine&)> render;
        if (n + 1 < steps) render = std::exchange(engine_->onRender, nullptr);
        StepOnce(next);
        if (render) engine_->onRender = std::move(render);
    }
    // Behind by more than that: the rest is let go.
    if (steps == kMostStepsAFrame) watchBudget_ = std::min(watchBudget_, static_cast<double>(step));
}

void GameSession::StepOnce(float dt) {
    if (steppedClock_) steppedClock_->Advance(dt);
    FeedInput(dt);
    if (playback_) playback_->BeforeStep();
    coach_->BeforeStep(*engine_);
    if (recording_) recording_->BeforeStep(frames_);
    engine_->Step(dt);
    if (recording_) recording_->AfterStep();
    Observe();
    TakeWatchPress();
    if (playback_ && options_.watching && !watchEnd_ && frames_ >= totalFrames_) EndWatch();
}

bool GameSession::StepFrame() {
    // A replay runs its recorded frames: a window's went on past the panel.
    const bool panelEnds = !fromTitle_ && !result_.empty() && !playback_;
    if (frames_ >= totalFrames_ || panelEnds || engine_->services().application.quitRequested) return false;
    Step(playback_ ? playback_->NextStep(frames_) : static_cast<float>(frameTime_));
    return true;
}

RunSummary GameSession::Run() {
    while (StepFrame()) {
    }
    // A recording taken when a level ended, before any quit, is checked as it was taken.
    const bool before = playback_ && !playback_->replay().quit;
    RunSummary summary = before ? Summary() : RunSummary{};
    Quit();
    if (!before) summary = Summary();
    if (options_.dev) PrintTimings();
    if (playback_) playback_->Check(summary);
    return summary;
}

RunSummary GameSession::Summary() const {
    RunSummary s;
    s.level = options_.level;
    const GameController* gc = scene_ ? scene_->controller.get() : nullptr;
    s.screen = ScreenShowing(gc);
    s.frames = frames_;
    s.seconds = fixedStep_ ? static_cast<double>(frames_) * frameTime_ : elapsed_;
    if (!result_.empty()) s.result = result_;
    if (gc) {
        if (fromTitle_) s.level = gc->lvlLoad;
        s.totalStars = gc->totalStars;
        s.lifeUpgrades = gc->startingLives - 3;
        s.rangeUpgrades = gc->rangeUpgradeNum;
        s.incomeUpgrades = static_cast<int>(gc->increaseCoinsUpgrade);
        s.stars = gc->currentLevelStars;
        s.coins = gc->incomeCoinsNum;
        s.misses = gc->misses;
        s.combo = gc->comboStrike;
    }
    s.lives = lastLives_;
    if (const ArenaRun* run = scene_ ? scene_->arena.get() : nullptr;
        run && options_.arena != ArenaMode::none && run->mode() != ArenaMode::none) {
        s.mode = ArenaModeName(run->mode());
        s.score = run->score();
        s.wave = run->wave();
    }
    return s;
}

std::string GameSession::explanation() const { return playback_ ? playback_->explanation() : std::string(); }

namespace {
const std::vector<std::string> kNoProblems;
const std::string kNone;
}  // namespace

const std::vector<std::string>& GameSession::replayProblems() const {
    return playback_ ? playback_->problems() : kNoProblems;
}

const std::string& GameSession::replayNote() const { return playback_ ? playback_->note() : kNone; }

const std::string& GameSession::recordError() const { return recording_ ? recording_->error() : kNone; }

void GameSession::PrintTimings() const {
    if (frames_ == 0) return;
    std::fprintf(stderr, "headless: %llu frames; mean per frame:", static_cast<unsigned long long>(frames_));
    double total = 0;
    for (std::size_t i = 0; i < phaseNs_.size(); ++i) {
        const double us = phaseNs_[i] / 1000.0 / static_cast<double>(frames_);
        total += us;
        std::fprintf(stderr, " %s %.2f us,", engine::PhaseName(static_cast<engine::Phase>(i)), us);
    }
    std::fprintf(stderr, " total %.2f us\n", total);
}

}  // namespace game
