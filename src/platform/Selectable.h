// Base of the touchable widgets (Button, Toggle, Slider). The UI system calls
// Click when a finger is lifted over the same widget it went down on, and
// PointerAt with the finger's screen point when it goes down on the widget
// and each frame it is held after that (a slider follows the finger).
#pragma once

#include "Component.h"
#include "Math.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;  ///< false: still blocks touches, but does not react

    // Interactable, enabled and in an active hierarchy.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Reacts as to a finger's click; does nothing unless IsInteractable.
    virtual void Click() = 0;
    virtual void PointerAt(Vec2 /*pixels*/) {}
};

}  // namespace engine
