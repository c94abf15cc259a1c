// Application life: Quit asks the host loop to end and tells the game once,
// through `quitting`, so it can write its last words (the closed-level report,
// the first-run flag). Hosts call Quit too when the window is closed.
#pragma once

#include "Event.h"

namespace engine {

class Application {
public:
    Event<> quitting;            ///< raised once, by the first Quit
    bool quitRequested = false;  ///< the host loop ends after the current frame when set

    // Raises `quitting` the first time only; later calls (also from inside a
    // quitting callback) do nothing more.
    void Quit() {
        if (quitRequested) return;
        quitRequested = true;
        quitting.Raise();
    }
    bool isQuitting() const { return quitRequested; }
};

}  // namespace engine
