// Ping-pong echo over a whole clip.
#include "Echo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "OnePole.h"

namespace synth {

void Echo::Process(Clip& c) const {
    const std::int64_t frames = c.Frames();
    // At least one frame, so the lines are never empty and the modulo below has a divisor; 0.25 s
    // at 44100 Hz gives 11025.
    const auto delay = std::max<std::int64_t>(1, std::llround(delaySeconds * c.sampleRate));
    if (frames == 0) return;
    // Held below 1 so that the repeats die away.
    const float fb = std::clamp(feedback, 0.f, 0.95f);
    // Two delay lines; in stereo each feeds the other (ping-pong).
    std::vector<float> line[2] = {std::vector<float>(delay, 0.f), std::vector<float>(delay, 0.f)};
    OnePole damp[2] = {OnePole(c.sampleRate), OnePole(c.sampleRate)};
    damp[0].SetCutoff(damping);
    damp[1].SetCutoff(damping);
    const Clip dry = c;
    std::size_t pos = 0;
    // A loop runs twice: the first pass only fills the lines, so the kept pass opens with the
    // echoes of the clip's end and the seam is continuous.
    const int passes = c.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (std::int64_t f = 0; f < frames; ++f) {
            const float inL = dry.At(f, 0);
            const float inR = c.channels == 2 ? dry.At(f, 1) : inL;
            // Read before the slot is overwritten: it holds what went in `delay` frames ago.
            const float outL = line[0][pos];
            const float outR = line[1][pos];
            if (c.channels == 2) {
                // Left input starts on the left line; each repeat swaps sides.
                line[0][pos] = damp[0].Lowpass(inL + outR * fb);
                // Leaving damping aside, a left click of 1 with feedback 0.5 returns as 1 left,
                // 0.5 right, 0.25 left, each then scaled by wet.
                line[1][pos] = damp[1].Lowpass(inR * 0.5f + outL * fb);
            } else {
                line[0][pos] = damp[0].Lowpass(inL + outL * fb);
            }
            pos = (pos + 1) % line[0].size();
            if (!keep) continue;
            c.At(f, 0) = inL + outL * wet;
            if (c.channels == 2) c.At(f, 1) = inR + outR * wet;
        }
    }
}

}  // namespace synth
