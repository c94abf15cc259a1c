// Cloning through the remembered template.
#include "Prefab.h"

#include "GameObject.h"
#include "Log.h"

namespace engine {

GameObject* Prefab::Clone(const GameObject& original, GameObject* parent) {
    const Prefab* p = original.GetComponent<Prefab>();
    if (!p || !p->source) {
        Debug::LogError("Prefab: \"" + original.name + "\" has no template to clone");
        return nullptr;
    }
    const Engine::Template source = p->source;  // the copy may outlive the original
    GameObject* copy = original.engine().Instantiate(source, parent);
    if (copy && !copy->GetComponent<Prefab>()) copy->AddComponent<Prefab>()->source = source;
    return copy;
}

}  // namespace engine
