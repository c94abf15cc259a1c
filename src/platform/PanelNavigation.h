// What a screen does for the two menu buttons of a keyboard or game pad:
// "confirm" (A, Enter) presses the screen's default button and "back" (B,
// Escape) its way back. Screens put one on their panel; the front-most
// active one answers (the last in drawing order of the front-most canvas
// that holds one), so a panel shown over another takes the buttons from it.
// The answer is a point to tap: the press then goes through the touch list
// like a finger's, so the UI and anything recording input see it as one.
// A panel with adjusters (a slider's - and + buttons) also takes the arrows:
// up and down move the focus between them (the focused one's mark shows),
// left and right press the focused one's - or +. Elsewhere the arrows are
// the caller's (a fight's side taps).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "Component.h"
#include "GameObject.h"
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

    struct Adjuster {
        Ref<Selectable> less, more;  ///< pressed by left and right while this one has the focus
        Ref<GameObject> focusMark;   ///< shown while it has the focus
    };
    std::vector<Adjuster> adjusters;  ///< in the order up and down walk them

    // The focused adjuster's index (0 when the panel shows) and the move by
    // `steps`, wrapping round; the marks follow.
    std::size_t focus() const { return focus_; }
    void MoveFocus(int steps);
    void OnEnable() override;

    enum class Choice { Confirm, Back, Less, More };
    struct Answer {
        std::optional<Vec2> tap;  ///< screen pixels (y up) of the button to press
        bool askToQuit = false;
    };
    // The front-most panel's answer; empty when no panel is shown or the
    // button it names cannot be pressed now.
    // Less and More answer only on a panel with adjusters (see TakesArrows).
    static Answer Find(Engine& e, Choice choice);
    // The front-most panel has adjusters: the arrows are its own.
    static bool TakesArrows(Engine& e);
    // The front-most active panel, or null.
    static PanelNavigation* Front(Engine& e);
    // Centre of a widget in screen pixels, or none when it is in no canvas.
    static std::optional<Vec2> ScreenCentre(const GameObject& widget);

private:
    void ShowFocus();
    std::size_t focus_ = 0;
};

}  // namespace engine
