// Application life: Quit asks the host loop to end and tells the game once,
// through `quitting`, so it can write its last words (the closed-level report,
// the first-run flag). A player closing the window goes through AskToQuit,
// which lets the game confirm first. Hosts also report the window's focus, as
// a phone reports the app going to the background. The host's calls that
// change anything are raised again on `hostEvent`, so a recording can keep
// them and a replay make the same calls (Raise).
#pragma once

#include <functional>

#include "Event.h"

namespace engine {

// What a host tells the application besides the touch list.
enum class AppEvent { FocusLost, FocusGained, AskToQuit };

class Application {
public:
    Event<> quitting;            ///< raised once, by the first Quit
    bool quitRequested = false;  ///< the host loop ends after the current frame when set
    // Set before the Quit of a session that another one replaces in the same
    // program (the host swaps sessions): `quitting` is raised as for a quit,
    // but the player has not left.
    bool switching = false;

    // Raises `quitting` the first time only; later calls (also from inside a
    // quitting callback) do nothing more.
    void Quit() {
        if (quitRequested) return;
        quitRequested = true;
        quitting.Raise();
    }
    bool isQuitting() const { return quitRequested; }

    // Set by the game: shows its confirmation and returns true, or returns
    // false to let the quit go ahead (nothing to confirm, or already asked).
    std::function<bool()> confirmQuit;
    // The player asked to leave: the game confirms first when it can, else Quit.
    void AskToQuit() {
        if (quitRequested) return;
        hostEvent.Raise(AppEvent::AskToQuit);
        if (confirmQuit && confirmQuit()) return;
        Quit();
    }

    Event<bool> focusChanged;  ///< raised with the new state when it changes
    bool hasFocus = true;      ///< false while the window is in the background or minimised
    void SetFocus(bool focused) {
        if (focused == hasFocus) return;
        hasFocus = focused;
        hostEvent.Raise(focused ? AppEvent::FocusGained : AppEvent::FocusLost);
        focusChanged.Raise(focused);
    }

    Event<AppEvent> hostEvent;  ///< each AskToQuit and SetFocus call that does anything, before its effect
    // The call an AppEvent stands for.
    void Raise(AppEvent e) {
        if (e == AppEvent::AskToQuit) AskToQuit();
        else SetFocus(e == AppEvent::FocusGained);
    }
};

}  // namespace engine
