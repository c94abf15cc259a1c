// The object properties an animator clip can key, by name.
#include "AnimationProperties.h"

#include "GameObject.h"

namespace engine {

// Maps property names to setters that write one float into a GameObject, each stored with a flag
// for stepped curves. The constructor fills in the built-in names, Default hands out one shared
// registry, and Find returns null for an unknown name.
AnimationProperties::AnimationProperties() {
    Register("localPosition.x", [](GameObject& o, float v) { o.localPosition.x = v; });
    Register("localPosition.y", [](GameObject& o, float v) { o.localPosition.y = v; });
    Register("localPosition.z", [](GameObject& o, float v) { o.localPosition.z = v; });
    Register("localScale", [](GameObject& o, float v) { o.localScale = {v, v, v}; });
    Register("localScale.x", [](GameObject& o, float v) { o.localScale.x = v; });
    Register("localScale.y", [](GameObject& o, float v) { o.localScale.y = v; });
    Register("localScale.z", [](GameObject& o, float v) { o.localScale.z = v; });
    Register("localRotation", [](GameObject& o, float v) { o.localRotation = v; });
    // Stepped, because a value sliding from 0 to 1 between keys would reach 0.5 and switch the
    // object on halfway instead of at the second key.
    Register("active", [](GameObject& o, float v) { o.SetActive(v >= 0.5f); }, true);
}

AnimationProperties& AnimationProperties::Default() {
    static AnimationProperties registry;
    return registry;
}

// Registering a name again replaces its entry.
void AnimationProperties::Register(std::string name, Setter set, bool stepped) {
    entries_[std::move(name)] = Entry{std::move(set), stepped};
}

const AnimationProperties::Entry* AnimationProperties::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
