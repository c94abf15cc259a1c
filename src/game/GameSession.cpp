// A game session's set-up and its headless frame loop.
#include "GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fight/PhysicsLayers.h"
#include "game/ArenaRun.h"
#include "game/AutoplayBot.h"
#include "game/DailyChallenge.h"
#include "game/LevelStarter.h"
#include "game/DataVersion.h"
#include "game/MenuPilot.h"
#include "game/ReplayExplainer.h"
#include "game/ReplayRecorder.h"
#include "save/SaveSystem.h"
#include "progression/UIController.h"
#include "support/QV_Logger.h"
#include "platform/AudioSystem.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/SamePath.h"
#include "platform/Services.h"
#include "platform/SteppedClock.h"
#include "game/AuthoredData.h"
#include "platform/TaskRunner.h"
#include "paths/BuildPaths.h"
#include "platform/analytics_sdk/JsonLinesFile.h"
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

// Quit may already have run; its second call writes no recording again. The host event is
// unsubscribed because its handler captures `this`.
GameSession::~GameSession() {
    Quit();
    engine_->services().application.hostEvent.Unsubscribe(this);
}

void GameSession::Quit() {
    engine_->services().application.Quit();
    // The saves handed to the runner are on disk before the process may exit.
    SaveSystem::StopWriter();
    if (ended_) return;
    ended_ = true;
    if (recorder_) {
        if (!options_.recordFile.empty()) WriteRecording(options_.recordFile, true);
        // A level left in play (the window closed on it) is the last level played.
        if (!options_.levelReplayFile.empty() && levelWasLive_ && result_.empty())
            WriteRecording(options_.levelReplayFile, true);
        // On disk before the process may exit; a level's write that failed counts too.
        if (std::string error = recordings_.Finish(); !error.empty() && recordError_.empty()) recordError_ = error;
    }
    if (!replayFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayFolder_, ec);
    }
}

void GameSession::WriteRecording(const std::string& path, bool quit) {
    // Serialised and written off the frame: a level's end in the window took 4-5 ms here.
    recordings_.Write(engine_->services(), path, recorder_->Ended(frames_, Summary().ToJson(), quit));
}

void GameSession::KeepDailyReplay() {
    const ArenaRun* run = scene_ ? scene_->arena.get() : nullptr;
    if (!options_.keepDailyReplay || replay_ || !run || run->mode() != ArenaMode::daily || !run->dailyBest()) return;
    const std::string& folder = engine_->services().dataPath;
    if (folder.empty()) return;  // no data folder, nothing is kept
    // Taken as the panel shows, as the last level's recording is.
    WriteRecording(folder + "/" + DailyChallenge::kReplayFile, false);
}

bool GameSession::LoadReplay() {
    engine::Files& files = *engine_->services().files;
    const std::string& path = options_.replayFile;
    const engine::FileRead read = files.ReadFile(path, Replay::kMaxBytes);
    if (!read) {
        error_ = "--replay: " + read.error;
        return false;
    }
    std::optional<Replay> replay = Replay::Parse(read.bytes, path, error_);
    if (!replay) return false;
    // Played in a folder of its own, from the player it was recorded with.
    std::string folder = (std::filesystem::temp_directory_path() / "fightgame-replay-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        error_ = "--replay: cannot make a folder to play it in under " +
                 std::filesystem::temp_directory_path().string();
        return false;
    }
    replayFolder_ = folder;
    for (const auto& [name, bytes] : replay->start) {
        const std::string at = folder + "/" + name;
        engine::FileResult done = files.EnsureDirectory(engine::ParentFolder(at));
        if (done) done = files.WriteFileAtomic(at, bytes);
        if (!done) {
            error_ = "--replay: " + done.error;
            return false;
        }
    }
    options_.dataDir = folder;
    options_.seed = replay->seed;
    options_.level = replay->level;
    options_.ads = replay->ads;
    options_.arena = ArenaMode::none;
    if (!replay->arena.empty()) ParseArenaMode(replay->arena, options_.arena);
    options_.dailyDate = replay->dailyDate;
    options_.keepDailyReplay = false;
    fromTitle_ = replay->level <= 0 && options_.arena == ArenaMode::none;
    frameTime_ = replay->frameTime;
    replayStep_ = static_cast<float>(frameTime_);
    totalFrames_ = replay->frames;
    options_.autoplaySkill.reset();
    options_.taps.clear();
    engine::Input& input = engine_->input();
    input.screenWidth = replay->screenWidth;
    input.screenHeight = replay->screenHeight;
    input.onFrame = [this](engine::Input& in) {
        static const std::vector<engine::Touch> none;
        in.ReplaceFrame(replayTouches_ ? *replayTouches_ : none);
    };
    if (const std::string here = DataVersion(options_.authoredDir); here != replay->dataVersion)
        replayProblems_.push_back(path + ": data version differs: recorded on " + replay->dataVersion +
                                  ", this data is " + here + " (" + options_.authoredDir + ")");
    if (replay->build != build_paths::BuildId())
        replayNote_ =
            path + ": recorded by build \"" + replay->build + "\", this is \"" + build_paths::BuildId() + "\"";
    if (options_.explain) explainer_ = std::make_unique<ReplayExplainer>();
    replay_ = std::move(replay);
    return true;
}

bool GameSession::Setup() {
    engine::Services& services = engine_->services();
    // Before anything is posted to it: the saves, the analytics, the ad network.
    if (options_.tasks && services.tasks->mode() != *options_.tasks)
        services.tasks = std::make_shared<engine::TaskRunner>(*options_.tasks);
    if (!options_.replayFile.empty() && !LoadReplay()) return false;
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
        if (!RecordFileAllowed()) return false;
    }
    // A daily run's draws come from its date alone.
    if (options_.arena == ArenaMode::daily && !replay_) options_.seed = DailyChallenge::SeedFor(options_.dailyDate);
    const std::uint64_t seed = options_.seed.value_or(RunOptions::kDefaultSeed);
    services.random->Seed(seed);
    services.decorRandom->Seed(seed);
    const bool recording =
        !options_.recordFile.empty() || !options_.levelReplayFile.empty() || options_.keepDailyReplay;
    {
        // "Now" follows the steps in every run, from the recorded start in a
        // replay; to the millisecond, as the file keeps it. Headless steps
        // run far faster than the wall clock, whose "now" would keep an ad's
        // time limit from passing inside a run and make a run's line depend
        // on when it ran; the window's steps are its measured frames, so
        // there it keeps to the wall clock.
        const engine::DateTime wall = services.clock->Now();
        const engine::DateTime start = replay_ && replay_->clock
                                           ? *replay_->clock
                                           : engine::DateTime::FromUtcTicks(wall.UtcTicks(), wall.utcOffsetMinutes);
        steppedClock_ = &engine::Services::Install<engine::SteppedClock>(services.clock, start);
    }
    if (recording) {
        // Before the scene reads the save: the recording starts from the player as found.
        recorder_ = std::make_unique<ReplayRecorder>(
            services, [dir = options_.authoredDir] { return DataVersion(dir); }, seed, options_.level, frameTime_);
        recorder_->SetAds(options_.ads);
        if (options_.arena != ArenaMode::none) recorder_->SetArena(ArenaModeName(options_.arena), options_.dailyDate);
        recorder_->SetClock(steppedClock_->start());
        engine_->input().onFrame = [this](engine::Input& in) {
            recorder_->RecordFrame(frames_, in, engine_->time().unscaledDeltaTime);
        };
        // The host's calls come between frames; one made inside a step is
        // the game's own, which a replay's step makes again.
        services.application.hostEvent.Subscribe(
            [this](engine::AppEvent e) {
                if (!stepping_) recorder_->AddAppEvent(e);
            },
            this);
    }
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
    if (arena) {
        if (scene_->arena) scene_->arena->dailyDate = options_.dailyDate;
        // After the game controller, so the progress has loaded when it starts the run.
        engine_->CreateGameObject("LevelStarter", scene_->root.get())->AddComponent<LevelStarter>()->arena =
            options_.arena;
    }
    if (scene_->controller && options_.level > static_cast<int>(scene_->controller->levels.size())) {
        error_ = (replay_ ? options_.replayFile + ": level " : std::string("--level ")) +
                 std::to_string(options_.level) + ": the level list has " +
                 std::to_string(scene_->controller->levels.size()) + " levels";
        return false;
    }
    if (options_.autoplaySkill) {
        bot_ = std::make_unique<AutoplayBot>(*options_.autoplaySkill, [this](engine::Vec2 p) { FeedPixels(p); });
        if (fromTitle_) pilot_ = std::make_unique<MenuPilot>([this](engine::Vec2 p) { FeedPixels(p); });
    }
    // Saves come at every strike and contact; the frame does not wait for the disk.
    SaveSystem::StartWriter(engine_->services());
    return true;
}

bool GameSession::RecordFileAllowed() {
    const std::string& file = options_.recordFile;
    if (file.empty()) return true;
    const std::string& dir = options_.dataDir;
    const std::string save = dir + "/SaveData/SaveGame.qv";
    for (const std::string& own : {save, save + ".bak", save + ".corrupt", dir + "/settings.json",
                                   dir + "/settings.json.corrupt", dir + "/" + engine::FolderLock::kFileName})
        if (engine::SamePath(file, own)) {
            error_ = "--record: " + file + " is the data folder's " + own.substr(dir.size() + 1) +
                     "; a replay written there would replace it";
            return false;
        }
    // Any file of the analytics folder: its sinks append to files of their own.
    const std::string analytics = dir + "/" + engine::analytics::JsonLinesFile::kFolder;
    if (engine::SamePath(engine::ParentFolder(file), analytics)) {
        error_ = "--record: " + file + " is in the data folder's analytics folder, whose files the game appends to";
        return false;
    }
    return true;
}

// Loads the sounds all or nothing: one clip that cannot be loaded refuses the whole catalogue.
// Having no audio.json is allowed and leaves `catalogue_` empty.
bool GameSession::LoadAudioCatalogue() {
    using QV::Sound::Data::AudioContainerJson;
    const std::string path = options_.authoredDir + "/audio.json";
    if (!engine_->services().files->Exists(path)) return true;
    // Remembers where the error log ends now, so that errors logged before this load are not
    // blamed on it.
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
    // Has to match the opening of the audio system's message. If no line matches, the list of
    // unloaded fields is reported instead.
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

// Script taps are given in a reference frame and scaled to the real one on each axis. On a screen
// half the reference width, a tap at x = 600 lands at 300.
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
    const GameController* gc = GameController::instance.get();
    const bool live = gc && gc->gameplayActive;
    if (live && !levelWasLive_) result_.clear();
    levelWasLive_ = live;
    if (explainer_) explainer_->AfterStep(frames_, *engine_);
    coach_->AfterStep(frames_, *engine_);
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    const bool ended = !result_.empty();
    if (ui->levelComplete && ui->levelComplete->activeInHierarchy())
        result_ = "win";
    else if (ui->levelFilded && ui->levelFilded->activeInHierarchy())
        result_ = "lost";
    if (!ended && result_ == "lost") ExplainDefeat(*ui);
    if (!ended && !result_.empty() && recorder_ && !options_.levelReplayFile.empty())
        WriteRecording(options_.levelReplayFile, false);
    if (!ended && !result_.empty() && recorder_) KeepDailyReplay();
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

// The recording lists only the frames in which something happened. With entries for frames 3 and
// 7, nothing is fed on 1 and 2, the first entry is used on 3 and the next waits for 7. Entries
// must be in frame order, because one that is passed by would block those after it.
void GameSession::FeedReplay() {
    replayTouches_ = nullptr;
    const std::vector<ReplayFrame>& inputs = replay_->inputs;
    if (nextInput_ >= inputs.size() || inputs[nextInput_].frame != frames_) return;
    const ReplayFrame& f = inputs[nextInput_++];
    if (f.screen) std::tie(engine_->input().screenWidth, engine_->input().screenHeight) = *f.screen;
    // As the window raised them: before the frame's feed and step.
    for (engine::AppEvent e : f.app) {
        if (explainer_) explainer_->HostEvent(frames_, *engine_, e);
        engine_->services().application.Raise(e);
    }
    // Repeats the draws the bot made in this frame of the recording, so the random source is at
    // the same place when the step begins.
    for (int i = 0; i < f.draws; ++i) AutoplayBot::Draw(*engine_);
    // Points into the recording, which stays unchanged while the replay runs; the input hook reads
    // it during the step.
    replayTouches_ = &f.touches;
}

// Called before FeedInput counts the new frame, hence the + 1. A frame time stays in force until
// another is recorded: with one at frame 1 and the next at frame 40, frames 1 to 39 use the first.
// The entry itself is left for FeedReplay to consume.
float GameSession::NextReplayStep() {
    const std::vector<ReplayFrame>& inputs = replay_->inputs;
    if (nextInput_ < inputs.size() && inputs[nextInput_].frame == frames_ + 1 && inputs[nextInput_].frameTime)
        replayStep_ = *inputs[nextInput_].frameTime;
    return replayStep_;
}

// Compares the two summaries as JSON values, so spacing and the order of fields do not count. If
// either cannot be parsed, no difference is reported.
void GameSession::CheckReplay(const RunSummary& summary) {
    namespace json = engine::json;
    const json::Parsed recorded = json::Parse(replay_->summary, "recorded summary");
    const json::Parsed replayed = json::Parse(summary.ToJson(), "replayed summary");
    if (!recorded.ok() || !replayed.ok() || recorded.value == replayed.value) return;
    std::string fields;
    std::set<std::string> keys;
    for (const auto* doc : {&recorded.value, &replayed.value})
        for (auto it = doc->begin(); it != doc->end(); ++it) keys.insert(it.key());
    // The keys come from both sides, so a field present in only one summary is still listed, with
    // null for the other.
    for (const std::string& k : keys) {
        const json::Value a = recorded.value.value(k, json::Value()), b = replayed.value.value(k, json::Value());
        if (a != b) fields += (fields.empty() ? "" : "; ") + k + ": recorded " + a.dump() + ", replayed " + b.dump();
    }
    replayProblems_.push_back(options_.replayFile + ": the replay ended differently: " + fields);
}

// Counts the frame and feeds its input before the engine steps, so the first frame is number 1. In
// a replay the recording is the only source, and taps, bot and pilot are passed over.
void GameSession::FeedInput(float dt) {
    ++frames_;
    elapsed_ += static_cast<double>(dt);
    // Compared as floats because `dt` arrives as one. A single differing step turns this off for
    // good, and the summary then uses the summed time.
    if (dt != static_cast<float>(frameTime_)) fixedStep_ = false;
    if (replay_) {
        FeedReplay();
        return;
    }
    const engine::Time& t = engine_->time();
    // A tap is seen in the first frame whose game time reaches the tap's time.
    const double frameEnd = t.time + static_cast<double>(dt) * t.timeScale + 1e-9;
    // Several taps can fall due in one frame, and they have to be sorted by time. The small margin
    // keeps rounding from delaying a tap by a frame. At time scale 0 game time stands still, so
    // later taps wait.
    while (nextTap_ < options_.taps.size() && options_.taps[nextTap_].time <= frameEnd)
        FeedTap(options_.taps[nextTap_++]);
    if (bot_) {
        // The difference is the number of draws made in this one call, which a replay repeats
        // without running the bot.
        const int before = bot_->draws();
        bot_->Think(*engine_);
        if (recorder_) recorder_->AddDraws(bot_->draws() - before);
    }
    if (pilot_ && scene_) pilot_->Think(*engine_, scene_->buttons);
}

void GameSession::Step(float dt) {
    if (steppedClock_) steppedClock_->Advance(dt);
    FeedInput(dt);
    if (explainer_) explainer_->BeforeStep(*engine_);
    coach_->BeforeStep(*engine_);
    stepping_ = true;
    engine_->Step(dt);
    stepping_ = false;
    Observe();
}

bool GameSession::StepFrame() {
    // A replay runs its recorded frames: a window's went on past the panel.
    const bool panelEnds = !fromTitle_ && !result_.empty() && !replay_;
    // A run started on a level ends at its result panel, while one from the title goes on to the
    // frame limit or a quit request.
    if (frames_ >= totalFrames_ || panelEnds || engine_->services().application.quitRequested) return false;
    Step(replay_ ? NextReplayStep() : static_cast<float>(frameTime_));
    return true;
}

RunSummary GameSession::Run() {
    while (StepFrame()) {
    }
    // A recording taken when a level ended, before any quit, is checked as it was taken.
    const bool before = replay_ && !replay_->quit;
    // The recorded summary was taken either before or after quitting, and quitting may change the
    // figures. Taking this one at the same moment keeps the comparison fair.
    RunSummary summary = before ? Summary() : RunSummary{};
    Quit();
    if (!before) summary = Summary();
    if (options_.dev) PrintTimings();
    if (replay_) CheckReplay(summary);
    return summary;
}

RunSummary GameSession::Summary() const {
    RunSummary s;
    s.level = options_.level;
    s.screen = ScreenShowing();
    s.frames = frames_;
    s.seconds = fixedStep_ ? static_cast<double>(frames_) * frameTime_ : elapsed_;
    if (!result_.empty()) s.result = result_;
    if (GameController* gc = GameController::instance.get()) {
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

std::string GameSession::explanation() const { return explainer_ ? explainer_->text() : std::string(); }

void GameSession::PrintTimings() const {
    // Also prevents a division by zero below.
    if (frames_ == 0) return;
    std::fprintf(stderr, "headless: %llu frames; mean per frame:", static_cast<unsigned long long>(frames_));
    double total = 0;
    for (std::size_t i = 0; i < phaseNs_.size(); ++i) {
        // Nanoseconds become microseconds and are spread over the frames: 6,000,000 ns in 600
        // frames is 10 us per frame.
        const double us = phaseNs_[i] / 1000.0 / static_cast<double>(frames_);
        total += us;
        std::fprintf(stderr, " %s %.2f us,", engine::PhaseName(static_cast<engine::Phase>(i)), us);
    }
    std::fprintf(stderr, " total %.2f us\n", total);
}

}  // namespace game
