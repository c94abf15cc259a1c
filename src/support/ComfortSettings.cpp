// Reading the comfort switches.
#include "ComfortSettings.h"

#include "platform/Engine.h"
#include "platform/Services.h"

namespace comfort {

bool ShakeOn(engine::Engine& e) { return e.services().settings().GetInt(kShakeKey, 1) != 0; }
bool FlashOn(engine::Engine& e) { return e.services().settings().GetInt(kFlashKey, 1) != 0; }

}  // namespace comfort
