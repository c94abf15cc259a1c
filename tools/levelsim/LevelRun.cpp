// A level run in memory: the save folder is a FakeFiles, the clips are decoded
// once a process and the skeletons read once (SkeletonCache), so a run costs
// the scene's build and its frames.
#include "LevelRun.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "Profiles.h"
#include "desktop/SndfileClipLoader.h"
#include "fight/GameController.h"
#include "fight/LeftTriggerZone.h"
#include "fight/RightTriggerZone.h"
#include "game/screens/GameScene.h"
#include "game/authored/AuthoredData.h"
#include "game/session/GameSession.h"
#include "platform/AudioSystem.h"
#include "platform/FakeFiles.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

namespace levelsim {
namespace {

// Subtracted from the time of the first enemy in reach, so that firstReach counts from the
// enemies' start and not from the load.
constexpr double kEnemiesStart = 1.5;      // s from the load to the enemies' start
constexpr double kRunLimit = 900;          // game s: a level nobody ends

struct Shared {
    std::string authoredDir;
    std::shared_ptr<const game::AuthoredData> authored;  // read once, before the workers fork
    game::UpgradeTracks tracks;
    std::map<std::string, std::string> authoredFiles;  // what the session checks for
    std::map<std::string, engine::AudioClipPtr> clips;
};
// One instance per process, built at the first call. Forked workers inherit what Prepare put in
// it.
Shared& shared() {
    static Shared s;
    return s;
}

engine::AudioClipPtr CachedClip(const std::string& path) {
    auto& clips = shared().clips;
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    try {
        // The right side is evaluated before clips[path] makes its entry, so a load that throws
        // leaves no empty clip behind for the next lookup to return.
        return clips[path] = desktop::SndfileClipLoader::Load(path);
    } catch (const desktop::SndfileClipLoader::Error& e) {
        throw std::runtime_error(e.reason);
    }
}

bool AnyInReach() {
    // Either zone may be absent, so the raw pointers are tested for null before their lists are
    // read.
    const EnemyRangeZone* zones[] = {LeftTriggerZone::instance.get(), RightTriggerZone::instance.get()};
    return std::any_of(std::begin(zones), std::end(zones),
                       [](const EnemyRangeZone* z) { return z && !z->enemiesInZone.empty(); });
}

// The record holds a plain char array because it is passed through shared memory; a longer reason
// is cut to 159 characters and the terminator.
void CopyError(RunRecord& r, const std::string& why) {
    std::snprintf(r.error, sizeof r.error, "%s", why.c_str());
}

}  // namespace

std::string LevelRun::SaveFor(const UpgradeState& state, const game::UpgradeTracks& tracks) {
    const int lives = std::max(3, state.lives);
    // Range steps count from 1 while the track counts from 0: step 2 reads tracks.range[1], and
    // step 0 writes a distance of 0. The step must not exceed the track's length.
    const float range = state.range > 0 ? tracks.range[static_cast<std::size_t>(state.range - 1)].upgradeRange : 0.0f;
    char json[512];
    std::snprintf(json, sizeof json,
                  "{\"lives\":%d,\"rangeDistance\":%.6g,\"rageNum\":%d,\"incomeUpgrade\":%d.0,\"coinsNum\":0,"
                  "\"levels\":[],\"levelReach\":0,\"firstTimePlay\":false,\"finalLevelComplete\":false,"
                  "\"lvl1Tutorial\":false,\"lvl2Tutorial\":false,\"lvl3Tutorial\":false,\"lvl4Tutorial\":false,"
                  "\"upgradeTutorial\":false}",
                  lives, static_cast<double>(range), state.range, state.income);
    return json;
}

bool LevelRun::Prepare(const std::string& authoredDir, std::string& error) {
    Shared& s = shared();
    // The shared data has to be complete before the warm-up run below, since Play takes the
    // folder, the authored data and the tracks from it.
    s.authoredDir = authoredDir;
    // Headless runs show no scenery, so it is not read.
    s.authored = game::AuthoredData::Read(authoredDir, false, error);
    if (!s.authored) return false;
    s.tracks = s.authored->tracks;
    for (const char* name : {"physics.json", "audio.json"}) {
        const std::string path = authoredDir + "/" + name;
        std::string text, why;
        // A file that cannot be read is no error here; it is just not handed to the sessions.
        if (engine::TextFile::Read(path, text, why)) s.authoredFiles[path] = std::move(text);
    }
    engine::Debug::SetEcho(false);
    // One run readies the caches: the clips, the skeletons.
    const RunRecord warm = Play({1, kPerfect, 0, 1});
    if (warm.error[0]) {
        error = warm.error;
        return false;
    }
    return true;
}

const game::UpgradeTracks& LevelRun::Tracks() { return shared().tracks; }

RunRecord LevelRun::Play(const RunPlan& spec) {
    std::string after;
    // An index into kUpgradeStates is expected, unchecked. The save left by the run is dropped.
    return Play(spec, SaveFor(kUpgradeStates[static_cast<std::size_t>(spec.upgrades)], shared().tracks), after);
}

RunRecord LevelRun::Play(const RunPlan& spec, const std::string& saveText, std::string& savedAfter) {
    RunRecord r;
    r.spec = spec;
    const Shared& s = shared();
    // Game state such as GameController::GameState and the zone instances is static and outlives a
    // session, so it is reset before the next one is built.
    game::GameScene::ResetProcessState();
    engine::Debug::Clear();

    game::RunOptions o;
    const std::string& dataDir = dataFolder;
    o.dataDir = dataDir;
    o.level = spec.level;
    o.seed = spec.seed;
    o.seconds = kRunLimit;
    o.authoredDir = s.authoredDir;
    o.authored = s.authored;
    game::GameSession session(o);
    engine::Engine& e = session.engine();
    // The file service is replaced, and the save, the authored texts and the clip loader put in
    // place, before Setup, so that Setup already works with them.
    auto& files = engine::Services::Install<engine::FakeFiles>(e.services().files);
    const std::string savePath = dataDir + "/SaveData/SaveGame.qv";
    files.folders.insert(dataDir + "/SaveData");
    if (!saveText.empty()) files.files[savePath] = saveText;
    for (const auto& [path, text] : s.authoredFiles) files.files[path] = text;
    e.audio().SetClipLoader(CachedClip);
    // A failed setup returns with `done` still false and the reason in `error`; savedAfter is not
    // touched.
    if (!session.Setup()) {
        CopyError(r, session.error());
        return r;
    }

    const engine::Ref<GameController> gc = session.scene() ? session.scene()->controller : nullptr;
    game::AutoplayBot bot(PlayerProfile(spec.profile).bot, [&e](engine::Vec2 p) { e.input().Tap(p); },
                          [gc] { return gc && gc->lvl1Tutorial; });
    double loadedAt = -1, outcomeAt = -1;
    for (;;) {
        // The bot thinks before the frame is stepped, so its taps are there for that frame to
        // handle.
        bot.Think(e);
        if (!session.StepFrame()) break;
        const double now = e.time().time;
        if (loadedAt < 0 && gc && gc->gameplayActive) {
            loadedAt = now;
            r.startingLives = gc->startingLives;
        }
        // Nothing is measured until gameplay is active, which sets the zero point for the times
        // below.
        if (loadedAt < 0) continue;
        // Kept from the first frame with an enemy in reach: loaded at 2.0 and reached at 6.5 gives
        // 6.5 - 2.0 - 1.5 = 3.0 s.
        if (r.firstReach < 0 && AnyInReach()) r.firstReach = static_cast<float>(now - loadedAt - kEnemiesStart);
        // Only notes the moment the fight is decided. The loop goes on until the session itself
        // stops, so the panels after it are still played.
        if (outcomeAt < 0 && GameController::GameState != gameState::playing) outcomeAt = now;
    }
    const game::RunSummary sum = session.Summary();
    session.Quit();
    // Read after Quit, so that anything the session writes to the save while closing is included.
    if (auto it = files.files.find(savePath); it != files.files.end()) savedAfter = it->second;
    r.done = true;
    r.won = sum.result == "win";
    r.timedOut = sum.result == "timeout";
    r.stars = r.won ? sum.stars : 0;
    r.coins = sum.coins;
    // Clamped at 0 for a run that ends with more lives than it started with.
    r.livesLost = std::max(0, r.startingLives - sum.lives);
    r.gameSeconds = static_cast<float>(sum.seconds);
    // Outcome at 42 s and load at 2 s give 40 s. Without an outcome the current time ends the
    // span, and without a load it starts at 0 instead of the -1 marker.
    r.duration = static_cast<float>((outcomeAt >= 0 ? outcomeAt : e.time().time) - std::max(loadedAt, 0.0));
    return r;
}

}  // namespace levelsim
