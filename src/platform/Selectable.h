// Base of the touchable widgets (Button, Toggle). The UI system calls Click
// when a finger is lifted over the same widget it went down on.
#pragma once

#include "Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;  ///< false: still blocks touches, but does not react

    // Interactable, enabled and in an active hierarchy.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Reacts as to a finger's click; does nothing unless IsInteractable.
    virtual void Click() = 0;
};

}  // namespace engine
