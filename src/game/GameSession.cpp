// A game session's set-up and its headless frame loop.
#include "GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fight/GameController.h"
#include "fight/MainFighter.h"
#include "fight/PhysicsLayers.h"
#include "game/AutoplayBot.h"
#include "game/MenuPilot.h"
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
#include "platform/ads_sdk/OfflineDevice.h"
#include "platform/ads_sdk/SimulatedAds.h"
#include "sound/AudioContainerJson.h"

namespace game {

GameSession::GameSession(RunOptions options)
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>()) {
    fromTitle_ = options_.level <= 0;
    if (fromTitle_) options_.level = 0;
    frameTime_ = options_.frameTime.value_or(RunOptions::kDefaultFrameTime);
    const double seconds = options_.seconds.value_or(RunOptions::kDefaultHeadlessSeconds);
    // The command line refuses a run past the bound; options made elsewhere
    // are held to it (a NaN too) before the conversion.
    const double frames = RunOptions::FramesFor(seconds, frameTime_);
    totalFrames_ = frames < static_cast<double>(RunOptions::kMaxFrames) ? static_cast<std::uint64_t>(frames)
                                                                        : RunOptions::kMaxFrames;
}

GameSession::~GameSession() { Quit(); }

void GameSession::Quit() {
    engine_->services().application.Quit();
    // The saves handed to the writer thread are on disk before the process may exit.
    SaveSystem::StopWriter();
}

bool GameSession::Setup() {
    engine::Services& services = engine_->services();
    if (!options_.dataDir.empty()) {
        if (const engine::FileResult made = services.files->EnsureDirectory(options_.dataDir); !made) {
            error_ = "data folder \"" + options_.dataDir + "\" cannot be used: " + made.error;
            return false;
        }
        services.dataPath = options_.dataDir;
    }
    services.random->Seed(options_.seed.value_or(RunOptions::kDefaultSeed));
    // The ad network draws from a source of its own, so ads change no other draw.
    services.mobileAds = std::make_shared<engine::ads::SimulatedAds>(
        options_.ads, options_.seed.value_or(RunOptions::kDefaultSeed));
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
    }
    if (options_.dev) {
        SaveSystem::developerMode = true;
        QV_Logger::SetDevOutput(true);
    }
    scene_ = GameScene::Build(*engine_, options_.authoredDir, catalogue_, options_.level, error_);
    if (!scene_) return false;
    if (scene_->controller && options_.level > static_cast<int>(scene_->controller->levels.size())) {
        error_ = "--level " + std::to_string(options_.level) + ": the level list has " +
                 std::to_string(scene_->controller->levels.size()) + " levels";
        return false;
    }
    if (options_.autoplaySkill) {
        bot_ = std::make_unique<AutoplayBot>(*options_.autoplaySkill, [this](engine::Vec2 p) { FeedPixels(p); });
        if (fromTitle_) pilot_ = std::make_unique<MenuPilot>([this](engine::Vec2 p) { FeedPixels(p); });
    }
    // Saves come at every strike and contact; the frame does not wait for the disk.
    SaveSystem::StartWriter();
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
    const GameController* gc = GameController::instance.get();
    const bool live = gc && gc->gameplayActive;
    if (live && !levelWasLive_) result_.clear();
    levelWasLive_ = live;
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    if (ui->levelComplete && ui->levelComplete->activeInHierarchy())
        result_ = "win";
    else if (ui->levelFilded && ui->levelFilded->activeInHierarchy())
        result_ = "lost";
}

void GameSession::FeedInput(float dt) {
    const engine::Time& t = engine_->time();
    // A tap is seen in the first frame whose game time reaches the tap's time.
    const double frameEnd = t.time + static_cast<double>(dt) * t.timeScale + 1e-9;
    while (nextTap_ < options_.taps.size() && options_.taps[nextTap_].time <= frameEnd)
        FeedTap(options_.taps[nextTap_++]);
    if (bot_) bot_->Think(*engine_);
    if (pilot_ && scene_) pilot_->Think(*engine_, scene_->buttons);
}

bool GameSession::StepFrame() {
    if (frames_ >= totalFrames_ || (!fromTitle_ && !result_.empty()) || engine_->services().application.quitRequested)
        return false;
    const float dt = static_cast<float>(frameTime_);
    FeedInput(dt);
    engine_->Step(dt);
    ++frames_;
    Observe();
    return true;
}

RunSummary GameSession::Run() {
    while (StepFrame()) {
    }
    Quit();
    if (options_.dev) PrintTimings();
    return Summary();
}

RunSummary GameSession::Summary() const {
    RunSummary s;
    s.level = options_.level;
    s.screen = ScreenShowing();
    s.frames = frames_;
    s.seconds = static_cast<double>(frames_) * frameTime_;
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
    return s;
}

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
