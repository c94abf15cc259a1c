// Recording a run's input.
#include "ReplayRecorder.h"

#include "paths/BuildPaths.h"
#include "platform/Input.h"
#include "platform/Services.h"

namespace game {

// Gathers a run into one Replay that stores changes rather than full frames. Draws and application
// events queue up between frames, RecordFrame folds them into the next frame's entry, and Ended
// hands out a finished copy while recording can go on.
ReplayRecorder::ReplayRecorder(engine::Services& services, std::function<std::string()> dataVersion,
                               std::uint64_t seed, int level, double frameTime)
    : dataVersion_(std::move(dataVersion)) {
    replay_.build = build_paths::BuildId();
    replay_.seed = seed;
    replay_.level = level;
    replay_.frameTime = frameTime;
    // The same cast to float as playback makes, so a first frame at this step records no change.
    lastDt_ = static_cast<float>(frameTime);
    for (std::string_view name : kReplayStartFiles) {
        const std::string path = services.dataPath + "/" + std::string(name);
        if (services.dataPath.empty() || !services.files->Exists(path)) continue;
        // An unreadable file is left out: the game cannot read it either.
        if (engine::FileRead read = services.files->ReadFile(path); read)
            replay_.start.emplace_back(std::string(name), std::move(read.bytes));
    }
}

void ReplayRecorder::RecordFrame(std::uint64_t frame, const engine::Input& input, float realDt) {
    ReplayFrame f;
    f.frame = frame;
    // A width of -1 marks the first frame, whose size belongs to the whole replay; later entries
    // carry a size only when it changes.
    if (lastWidth_ < 0) {
        replay_.screenWidth = input.screenWidth;
        replay_.screenHeight = input.screenHeight;
    } else if (input.screenWidth != lastWidth_ || input.screenHeight != lastHeight_) {
        f.screen = std::pair{input.screenWidth, input.screenHeight};
    }
    lastWidth_ = input.screenWidth;
    lastHeight_ = input.screenHeight;
    if (realDt != lastDt_) f.frameTime = realDt;
    lastDt_ = realDt;
    f.app = std::move(pendingApp_);
    pendingApp_.clear();
    f.draws = pendingDraws_;
    pendingDraws_ = 0;
    for (int i = 0; i < input.touchCount(); ++i) f.touches.push_back(input.GetTouch(i));
    // A frame with nothing to tell gets no entry; playback reads the gap as no touches and an
    // unchanged step.
    if (!f.Empty()) replay_.inputs.push_back(std::move(f));
}

Replay ReplayRecorder::Ended(std::uint64_t frames, std::string summary, bool quit) const {
    // The emptied function marks the version as already taken, so later calls reuse version_.
    if (dataVersion_) {
        version_ = dataVersion_();
        dataVersion_ = nullptr;
    }
    Replay r = replay_;
    r.dataVersion = version_;
    r.frames = frames;
    r.summary = std::move(summary);
    r.quit = quit;
    return r;
}

}  // namespace game
