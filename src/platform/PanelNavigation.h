// What a screen does for the two menu buttons of a keyboard or game pad:
// "confirm" (A, Enter) presses the screen's default button and "back" (B,
// Escape) its way back. Screens put one on their panel; the front-most
// active one answers (the last in drawing order of the front-most canvas
// that holds one), so a panel shown over another takes the buttons from it.
// The answer is a point to tap: the press then goes through the touch list
// like a finger's, so the UI and anything recording input see it as one.
#pragma once

#include <functional>
#include <optional>

#include "Component.h"
#include "Math.h"
#include "Ref.h"
#include "Selectable.h"

namespace engine {

class Engine;

class PanelNavigation : public Component {
public:
    Ref<Selectable> defaultButton;  ///< confirm presses it; none: confirm does nothing here
    Ref<Selectable> backButton;     ///< back presses it
    // When set, picks the default at the moment of the press (a panel whose
    // default depends on what it shows); it may return null.
    std::function<Selectable*()> chooseDefault;
    bool backAsksToQuit = false;  ///< a first screen: back asks to leave the game (when it has no back button)

    enum class Choice { Confirm, Back };
    struct Answer {
        std::optional<Vec2> tap;  ///< screen pixels (y up) of the button to press
        bool askToQuit = false;
    };
    // The front-most panel's answer; empty when no panel is shown or the
    // button it names cannot be pressed now.
    static Answer Find(Engine& e, Choice choice);
    // The front-most active panel, or null.
    static PanelNavigation* Front(Engine& e);
    // Centre of a widget in screen pixels, or none when it is in no canvas.
    static std::optional<Vec2> ScreenCentre(const GameObject& widget);
};

}  // namespace engine
