// Reading the comfort switches.
#include "ComfortSettings.h"

#include "platform/Engine.h"
#include "platform/Services.h"

namespace comfort {

// Each call reads the switches afresh from the settings store, since nothing is cached between
// calls here.
bool ShakeOn(engine::Engine& e) { return Switches::Read(e.services().settings()).shake; }
bool FlashOn(engine::Engine& e) { return Switches::Read(e.services().settings()).flash; }

}  // namespace comfort
