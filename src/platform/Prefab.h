// Remembers the template an object was built from, so that a live object can
// stand as the template of its copies (scenery tiles are cloned this way).
#pragma once

#include "Component.h"
#include "Engine.h"

namespace engine {

class Prefab : public Component {
public:
    Engine::Template source;  ///< builds a fresh copy of the object this sits on

    // A fresh copy of `original` under `parent` (world placement as the
    // template gives it), itself a prefab of the same template; null, with an
    // error line, when `original` carries no prefab.
    static GameObject* Clone(const GameObject& original, GameObject* parent);
};

}  // namespace engine
