// The time each frame of a window covers, for both hosts' loops: the
// desktop's own loop and the browser's animation frames give it the time a
// frame starts, and it answers with the step to take:
//   - a fixed step when one is asked for (a screenshot run, --frame-time),
//     so the same command gives the same picture;
//   - else the real time since the last frame, at most 0.1 s, so a stall
//     (a dragged window, a breakpoint, a hidden tab) never jumps the fight
//     ahead.
// A paced clock also says how long to sleep after a frame: a present may
// return at once though the renderer reports vsync (the software renderer
// always, OpenGL on a display that ignores it), and the loop would spin a
// core. Deadlines follow each other, so sleeping does not drift the rate; a
// frame that ended at or after its deadline sleeps nothing and starts the
// count again instead of rushing to catch up. The browser paces its own
// animation frames and needs no sleep.
#pragma once

#include <optional>

namespace desktop {

class FrameClock {
public:
    // `period`: seconds between paced frames (the display's refresh).
    FrameClock(std::optional<double> fixedStep, bool paced, double period);

    // The step of the frame that starts at `now` (seconds, any origin).
    double Begin(double now);
    // Seconds to wait, after a frame's work that ended at `now`, before the
    // next one is due; 0 when unpaced or late.
    double WaitAfter(double now);

    bool paced() const { return paced_; }

private:
    std::optional<double> fixed_;
    bool paced_;
    double period_;
    std::optional<double> last_;  // the previous frame's start
    double due_ = 0;              // when the next paced frame is due
};

}  // namespace desktop
