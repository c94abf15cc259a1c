// The browser's OpenAL is emscripten's, over Web Audio: no backends to pick,
// no ALSA to quiet; the page always has an output (silent until a tap).
#include "desktop/OpenAlEnvironment.h"

namespace desktop {

const OpenAlEnvironment& PrepareOpenAlEnvironment() {
    static const OpenAlEnvironment env;
    return env;
}

bool SoundOutputLikelyPresent() { return true; }

}  // namespace desktop
