// A small voice model for grunts and shouts: a saw "glottis" with pitch
// jitter, breath noise, and three band-pass formants that glide from one
// vowel to another over the sound.
#pragma once

#include <cstdint>

#include "Clip.h"

namespace synth {

struct Vowel {
    double f1 = 700, f2 = 1200, f3 = 2600;  ///< formant centres, Hz (adult male)

    static Vowel A() { return {800, 1150, 2800}; }    ///< "ah"
    static Vowel E() { return {450, 1850, 2600}; }    ///< "eh"
    static Vowel I() { return {300, 2200, 2950}; }    ///< "ee"
    static Vowel O() { return {480, 820, 2700}; }     ///< "oh"
    static Vowel U() { return {330, 780, 2300}; }     ///< "oo"
    static Vowel Uh() { return {560, 1350, 2450}; }   ///< schwa, "uh"
};

struct FormantVoice {
    double seconds = 0.3;        ///< length of the sound
    double pitchStart = 200;     ///< fundamental at the start, Hz
    double pitchPeak = 220;      ///< fundamental at `peakAt`, Hz
    double pitchEnd = 160;       ///< fundamental at the end, Hz
    double peakAt = 0.25;        ///< where the pitch peaks, fraction of the length
    Vowel from = Vowel::A();     ///< vowel at the start
    Vowel to = Vowel::A();       ///< vowel at the end
    double formantScale = 1.0;   ///< < 1 for a bigger, darker throat
    double attack = 0.02;        ///< seconds to full voice
    double releaseShape = 1.5;   ///< larger ends sooner (power of the fall-off)
    float breath = 0.25f;        ///< aspiration noise level, strongest at the onset
    double breathLead = 0.04;    ///< seconds of "h" before the voice starts
    float growl = 0.f;           ///< 0..1, subharmonic roughness for heavy voices
    double jitter = 0.012;       ///< random pitch wander, fraction of the pitch
    double brightness = 1.0;     ///< gain of the upper formants relative to the first

    // Renders the sound; `seed` drives breath and jitter.
    Mono Render(std::uint64_t seed, int sampleRate = kSampleRate) const;
};

}  // namespace synth
