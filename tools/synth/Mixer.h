// Mixing and mastering: placing mono sounds into a clip with gain and pan,
// summing buses, soft clipping, peak normalisation and edge fades.
#pragma once

#include <cstdint>

#include "Clip.h"

namespace synth::Mixer {

// Adds `sound` into `dst` from frame `at` on, scaled by `gain` and panned
// (-1 left .. 0 centre .. 1 right, constant power; mono clips ignore pan).
// On a loop the part past the end wraps to the start, so tails cross the
// seam exactly as they would in a longer piece; otherwise it is cut off.
void AddAt(Clip& dst, std::int64_t at, const Mono& sound, float gain, float pan = 0.f);
// Adds a clip of the same layout (shorter is fine) into `dst`.
void Add(Clip& dst, const Clip& src, float gain);
// Largest absolute sample.
float Peak(const Clip& c);
// Root mean square over all samples.
float Rms(const Clip& c);
// Scales so the largest absolute sample equals `peak` (a silent clip stays silent).
void Normalise(Clip& c, float peak);
// Rounds loud peaks off smoothly: tanh(drive x) / tanh(drive), which keeps
// full scale at full scale and leaves quiet parts almost untouched.
void SoftClip(Clip& c, float drive);
// Removes a DC offset with a gentle first-order high-pass at `cutoffHz`
// per channel (an offset that comes and goes with the notes goes with them),
// then takes away what mean is left. For sounds that play once.
void RemoveDc(Clip& c, double cutoffHz);
// Takes each channel's mean away: a constant shift, so a loop stays seamless.
void RemoveMean(Clip& c);
// Mean of all samples (the DC offset, over full scale).
float Mean(const Clip& c);
// Linear ramps at the start and the end, so playback starts and stops at 0.
void FadeEdges(Clip& c, double inSeconds, double outSeconds);
// Peak level 1 dB under full scale.
inline constexpr float kPeakMinus1dB = 0.891250938f;

}  // namespace synth::Mixer
