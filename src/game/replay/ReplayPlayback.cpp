// Playing a recording back and checking how it ended.
#include "game/replay/ReplayPlayback.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "game/bot/AutoplayBot.h"
#include "game/replay/DataVersion.h"
#include "game/replay/ReplayExplainer.h"
#include "paths/BuildPaths.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Services.h"

namespace game {

// Turns a recording back into a run whose touches come from the file. Loading parses it, then
// Start lays out a folder, overwrites the run's options and hooks Input::onFrame. From there the
// frames must be driven in order: Feed picks a frame's entry, the hook hands its touches to the
// input, and NextStep looks ahead for the following frame's step. If Start fails once the folder
// exists, destroying the half-made playback removes it.
std::unique_ptr<ReplayPlayback> ReplayPlayback::Load(engine::Engine& engine, RunOptions& options,
                                                     std::string& error) {
    engine::Files& files = *engine.services().files;
    const std::string& path = options.replayFile;
    const engine::FileRead read = files.ReadFile(path, Replay::kMaxBytes);
    if (!read) {
        error = "--replay: " + read.error;
        return nullptr;
    }
    std::optional<Replay> replay = Replay::Parse(read.bytes, path, error);
    if (!replay) return nullptr;
    std::unique_ptr<ReplayPlayback> playback(new ReplayPlayback(engine, std::move(*replay), path));
    if (!playback->Start(options, error)) return nullptr;
    return playback;
}

std::string ReplayPlayback::DataVersionProblem(const Replay& replay, const std::string& path,
                                               const std::string& authoredDir) {
    const std::string here = DataVersion(authoredDir);
    if (here == replay.dataVersion) return {};
    return path + ": data version differs: recorded on " + replay.dataVersion + ", this data is " + here + " (" +
           authoredDir + ")";
}

ReplayPlayback::ReplayPlayback(engine::Engine& engine, Replay replay, std::string path)
    : engine_(engine), replay_(std::move(replay)), path_(std::move(path)) {}

ReplayPlayback::~ReplayPlayback() { RemoveFolder(); }

bool ReplayPlayback::Start(RunOptions& options, std::string& error) {
    engine::Files& files = *engine_.services().files;
    // Played in a folder of its own, from the player it was recorded with.
    std::string folder = (std::filesystem::temp_directory_path() / "fightgame-replay-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in the string itself, so `folder` names the real
    // folder only from here on.
    if (!::mkdtemp(folder.data())) {
        error = "--replay: cannot make a folder to play it in under " +
                std::filesystem::temp_directory_path().string();
        return false;
    }
    // Set before any file is written, so a write that fails below still leaves the destructor a
    // folder to remove.
    folder_ = folder;
    for (const auto& [name, bytes] : replay_.start) {
        const std::string at = folder + "/" + name;
        engine::FileResult done = files.EnsureDirectory(engine::ParentFolder(at));
        if (done) done = files.WriteFileAtomic(at, bytes);
        if (!done) {
            error = "--replay: " + done.error;
            return false;
        }
    }
    options.dataDir = folder;
    options.seed = replay_.seed;
    options.level = replay_.level;
    options.ads = replay_.ads;
    options.arena = ArenaMode::none;
    if (!replay_.arena.empty()) ParseArenaMode(replay_.arena, options.arena);
    options.dailyDate = replay_.dailyDate;
    // With this on, SessionRecording::Wanted holds, and a SessionRecording takes Input::onFrame,
    // the hook set below, for itself.
    options.keepDailyReplay = false;
    step_ = static_cast<float>(replay_.frameTime);
    options.autoplaySkill.reset();
    options.taps.clear();
    engine::Input& input = engine_.input();
    input.screenWidth = replay_.screenWidth;
    input.screenHeight = replay_.screenHeight;
    // Replaces whatever touches the host gathered, with an empty list when the frame has no entry.
    // It captures this, so the playback must outlive the frames the engine runs.
    input.onFrame = [this](engine::Input& in) {
        static const std::vector<engine::Touch> none;
        in.ReplaceFrame(touches_ ? *touches_ : none);
    };
    // Other data is a problem but does not stop the run; another build below is only a note.
    if (std::string problem = DataVersionProblem(replay_, path_, options.authoredDir); !problem.empty())
        problems_.push_back(std::move(problem));
    if (replay_.build != build_paths::BuildId())
        note_ = path_ + ": recorded by build \"" + replay_.build + "\", this is \"" + build_paths::BuildId() + "\"";
    if (options.explain) explainer_ = std::make_unique<ReplayExplainer>();
    return true;
}

// Clearing folder_ makes a second call do nothing, as when the destructor follows an explicit
// call. A failed removal is ignored, not thrown.
void ReplayPlayback::RemoveFolder() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
}

// Entries are sparse and matched by equal frame number, so call this once for every frame in
// rising order: with entries for 3 and 7, frames 1 and 2 get no touches and 3 moves the cursor on
// to 7. Skipping frame 3 would leave the cursor stuck there and feed nothing more.
void ReplayPlayback::Feed(std::uint64_t frame) {
    touches_ = nullptr;
    const std::vector<ReplayFrame>& inputs = replay_.inputs;
    if (nextInput_ >= inputs.size() || inputs[nextInput_].frame != frame) return;
    const ReplayFrame& f = inputs[nextInput_++];
    if (f.screen) std::tie(engine_.input().screenWidth, engine_.input().screenHeight) = *f.screen;
    // As the window raised them: before the frame's feed and step.
    for (engine::AppEvent e : f.app) {
        if (explainer_) explainer_->HostEvent(frame, engine_, e);
        engine_.services().application.Raise(e);
    }
    // The bot is off in playback, so the draws it took are repeated here, before the step.
    for (int i = 0; i < f.draws; ++i) AutoplayBot::Draw(engine_);
    // Points into replay_.inputs, so that list must not change during the run.
    touches_ = &f.touches;
}

// Peeks without moving the cursor, so it must follow Feed(frame), which uses up that frame's own
// entry. A step holds until another is recorded: if only frame 5 carries 0.02, NextStep(4) returns
// 0.02 and so does NextStep(5).
float ReplayPlayback::NextStep(std::uint64_t frame) {
    const std::vector<ReplayFrame>& inputs = replay_.inputs;
    if (nextInput_ < inputs.size() && inputs[nextInput_].frame == frame + 1 && inputs[nextInput_].frameTime)
        step_ = *inputs[nextInput_].frameTime;
    return step_;
}

void ReplayPlayback::BeforeStep() {
    if (explainer_) explainer_->BeforeStep(engine_);
}

void ReplayPlayback::AfterStep(std::uint64_t frame, const GameController* gc) {
    if (explainer_) explainer_->AfterStep(frame, engine_, gc);
}

void ReplayPlayback::Check(const RunSummary& summary) {
    namespace json = engine::json;
    const json::Parsed recorded = json::Parse(replay_.summary, "recorded summary");
    const json::Parsed replayed = json::Parse(summary.ToJson(), "replayed summary");
    // Compared as parsed values, so key order and spacing do not count. A summary that does not
    // parse is not compared.
    if (!recorded.ok() || !replayed.ok() || recorded.value == replayed.value) return;
    std::string fields;
    std::set<std::string> keys;
    // Keys of both sides, since a field may be in one only: RunSummary writes mode, score and wave
    // just for runs with a mode. The side lacking it shows as null.
    for (const auto* doc : {&recorded.value, &replayed.value})
        for (auto it = doc->begin(); it != doc->end(); ++it) keys.insert(it.key());
    for (const std::string& k : keys) {
        const json::Value a = recorded.value.value(k, json::Value()), b = replayed.value.value(k, json::Value());
        if (a != b) fields += (fields.empty() ? "" : "; ") + k + ": recorded " + a.dump() + ", replayed " + b.dump();
    }
    problems_.push_back(path_ + ": the replay ended differently: " + fields);
}

std::string ReplayPlayback::explanation() const { return explainer_ ? explainer_->text() : std::string(); }

}  // namespace game
