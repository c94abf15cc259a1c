// A push button: raises onClick when a finger that went down on it is lifted
// over it, while it is interactable. Give it a raycast-target graphic (an
// Image) on its object or below it, or no touch can reach it.
#pragma once

#include "Event.h"
#include "Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    void Click() override {
        if (IsInteractable()) onClick.Raise();
    }
};

}  // namespace engine
