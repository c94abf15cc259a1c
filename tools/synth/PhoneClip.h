// The clips as a phone's page downloads them: mono at half the rate, about a
// quarter of the bytes, with nothing lost that a phone's speaker could play.
#pragma once

#include "synth/Clip.h"

namespace synth {

// `c` mixed down to mono, low-passed below the new Nyquist frequency and
// decimated by two. A looping clip is filtered as the loop it is (the filter
// starts warmed by the clip's own end), so its seam stays seamless.
Clip ForPhone(const Clip& c);

}  // namespace synth
