// Authored animation data for the Animator: clips of property curves
// (keyframes time -> value, linear) and named events, and the controller
// that maps trigger names to clips. Plain records, built in code or read
// from JSON by AnimatorControllerJson.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;   ///< seconds from the clip's start
    float value = 0;
};

struct PropertyCurve {
    std::string target;           ///< child path from the animator's object ("a/b" or a name); empty: the object
    std::string property;         ///< a registered property: "localPosition.x", "localScale", "active", "color.a"...
    std::vector<Keyframe> keys;   ///< ascending time; linear between keys, held before the first and after the last

    float Evaluate(float t, bool stepped = false) const {
        if (keys.empty()) return 0;
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                                   [](float x, const Keyframe& k) { return x < k.time; });
        auto lo = hi - 1;
        if (stepped || hi->time <= lo->time) return lo->value;
        return lo->value + (hi->value - lo->value) * (t - lo->time) / (hi->time - lo->time);
    }
};

struct AnimationEvent {
    float time = 0;    ///< seconds from the clip's start
    std::string name;  ///< raised through Animator::onEvent
};

struct AnimationClip {
    std::string name;
    float length = 0;                     ///< seconds; 0: the time of the last key or event
    bool loop = false;                    ///< wraps at its end (events fire again on each pass)
    std::vector<PropertyCurve> curves;
    std::vector<AnimationEvent> events;   ///< ascending time

    float Duration() const {
        if (length > 0) return length;
        float end = 0;
        for (auto& c : curves)
            if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
        for (auto& e : events) end = std::max(end, e.time);
        return end;
    }
};

struct AnimatorController {
    std::map<std::string, AnimationClip, std::less<>> clips;        ///< by clip name
    std::map<std::string, std::string, std::less<>> triggers;       ///< trigger name -> clip name
    std::string defaultClip;  ///< played each time the animator is enabled; empty: none

    const AnimationClip* FindClip(std::string_view name) const {
        auto it = clips.find(name);
        return it == clips.end() ? nullptr : &it->second;
    }
    // Adds `clip` under its name, started by `trigger` when one is given.
    AnimationClip& Add(AnimationClip clip, std::string trigger = {}) {
        if (!trigger.empty()) triggers[std::move(trigger)] = clip.name;
        std::string name = clip.name;
        return clips[name] = std::move(clip);
    }
};

}  // namespace engine
