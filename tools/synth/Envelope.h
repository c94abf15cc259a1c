// ADSR envelope, read by time so a note's level never depends on how it was
// rendered: attack to 1, decay to the sustain level, hold while the gate is
// open, then release to 0.
#pragma once

namespace synth {

struct Envelope {
    double attack = 0.005;  ///< seconds from 0 to 1
    double decay = 0.1;     ///< seconds from 1 to sustain (exponential shape)
    float sustain = 0.7f;   ///< level while the gate stays open, 0..1
    double release = 0.1;   ///< seconds from the gate's end to 0

    // Level at `t` seconds after the note began, the gate open for `gate` seconds.
    float At(double t, double gate) const;
    // Seconds until the note is silent.
    double Length(double gate) const { return gate + release; }
};

}  // namespace synth
