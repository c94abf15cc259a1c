// Stereo echo (ping-pong delay with a darkening feedback path) for music
// buses. On a loop it runs over the clip twice and keeps the second pass, so
// the echoes of the last bar sound over the first one and the seam is smooth.
#pragma once

#include "Clip.h"

namespace synth {

struct Echo {
    double delaySeconds = 0.3;  ///< time between repeats
    float feedback = 0.35f;     ///< level of each repeat relative to the last, < 1
    float wet = 0.3f;           ///< level of the echoes added to the dry signal
    double damping = 3500;      ///< low-pass cutoff of the feedback path, Hz

    // Adds the echoes into `c` (mono or stereo).
    void Process(Clip& c) const;
};

}  // namespace synth
