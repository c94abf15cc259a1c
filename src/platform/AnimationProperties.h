// AnimationProperties: the registry of setters an Animator keys through,
// by property name. Built in: localPosition.x/.y/.z, localScale (uniform),
// localScale.x/.y/.z, localRotation (degrees about z) and active (stepped:
// 0.5 or more is active). Other layers add their own (the UI registers
// "color.a" for its widgets), so the animator never knows widget types.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class AnimationProperties {
public:
    using Setter = std::function<void(GameObject&, float)>;
    struct Entry {
        Setter set;
        bool stepped = false;  ///< holds each key's value until the next key instead of blending
    };

    AnimationProperties();  // with the built-in transform and activity setters

    // The registry animators use unless given their own.
    static AnimationProperties& Default();

    // Adds or replaces the setter of `name`.
    void Register(std::string name, Setter set, bool stepped = false);
    const Entry* Find(std::string_view name) const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
