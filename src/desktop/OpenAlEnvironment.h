// What has to be settled before the process's first ALC call: OpenAL Soft
// reads its backend list (ALSOFT_DRIVERS) and log level once, when first
// used, and ALSA prints its own complaints unless it is given a handler.
#pragma once

#include <string>

namespace desktop {

struct OpenAlEnvironment {
    bool silentOnly = false;  ///< OpenAL can only reach its null (silent) output
    std::string why;          ///< when silentOnly: the reason, for the start-up log line
};

// Decides once and returns the same answer on every later call. When
// ALSOFT_DRIVERS is unset and the machine has no sound card and no sound
// server, sets it to "null" so no backend probes ALSA; sets ALSOFT_LOGLEVEL
// to 0 when unset (the game logs its own line); gives ALSA a silent error
// handler. Call it before any alc* function.
const OpenAlEnvironment& PrepareOpenAlEnvironment();

// A sound card (/dev/snd, /dev/dsp) or a PulseAudio/PipeWire server is there.
bool SoundOutputLikelyPresent();

}  // namespace desktop
