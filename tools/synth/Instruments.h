// The music's instruments: drums, bass, chords and leads. Each renders one
// note from its own start into a mono buffer; the sequencer places it.
#pragma once

#include "Clip.h"
#include "Sequencer.h"

namespace synth::Instruments {

// Drums (pitch and gate ignored, velocity scales them).
Mono Kick(const NoteOn& n);        ///< sine thump with a fast pitch drop
Mono Snare(const NoteOn& n);       ///< two tones and a band of noise
Mono HatClosed(const NoteOn& n);   ///< short high noise tick
Mono HatOpen(const NoteOn& n);     ///< longer, ringing hat
Mono Crash(const NoteOn& n);       ///< cymbal wash

// Pitched voices.
Mono Bass(const NoteOn& n);        ///< saw and sub sine under a closing low-pass
Mono Pluck(const NoteOn& n);       ///< bright, quickly darkening arpeggio voice
Mono Pad(const NoteOn& n);         ///< three detuned saws, slow attack, soft
Mono Lead(const NoteOn& n);        ///< pulse and saw with delayed vibrato
Mono SoftLead(const NoteOn& n);    ///< breathy triangle for sad phrases
Mono PowerChord(const NoteOn& n);  ///< root, fifth and octave through distortion (palm-muted chug)
Mono Bell(const NoteOn& n);        ///< inharmonic partials, long ring

}  // namespace synth::Instruments
