// Frame time, sampled once per frame by the engine. Game code reads it and
// never the wall clock.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;                   ///< scaled seconds since start, including this frame
    double unscaledTime = 0;           ///< real seconds since start, including this frame
    double fixedTime = 0;              ///< scaled time of the last physics step
    float deltaTime = 0;               ///< scaled frame time; the step length inside FixedUpdate
    float unscaledDeltaTime = 0;       ///< real frame time
    float timeScale = 1;               ///< multiplies real time into scaled time
    float fixedDeltaTime = 0.02f;      ///< physics step, in scaled seconds
    float maximumDeltaTime = 0.1f;     ///< longest scaled time one frame may advance physics
    std::uint64_t frameCount = 0;      ///< frames begun so far; the current frame's number
    bool inFixedTimeStep = false;      ///< true during FixedUpdate and trigger delivery
};

}  // namespace engine
