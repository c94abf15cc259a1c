// Base of the drawn UI widgets (Image, Text): a colour, and whether touches
// can land on it. A touch hits the topmost raycast-target graphic under it;
// buttons and toggles are hit through the graphics on their object or below it.
#pragma once

#include "Component.h"
#include "Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color;                ///< tint, alpha included
    bool raycastTarget = true;  ///< takes touches (and hides them from the game)
};

}  // namespace engine
