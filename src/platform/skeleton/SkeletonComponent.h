// What the world skeleton (SkeletonAnimation) and the UI skeleton
// (SkeletonGraphic) share: the data reference, the skeleton and its animation
// state built on first use, and the per-frame advance.
//
// Each frame (Update) the component advances its state by the frame time x
// timeScale; the skeleton is posed and its world transforms updated when it is
// next read through skeleton() (a renderer, a helper), so a headless run that
// never looks pays only for the timing and the events; a disabled
// component (or one on an inactive object) does not advance. The explicit
// step Update(dt) of the subclasses does the same at once with any dt, so
// Update(0) applies a newly set animation's first pose in the same frame.
//
// Data: `skeletonData`, or else `dataPath` read through SkeletonCache. The
// skeleton and state are built by Initialize, which Awake calls when the data
// is already set, and which Start, the accessors and the steps call when it
// has not run yet. A failure to load is logged once; the accessors then
// return null and the steps do nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "AnimationState.h"
#include "Skeleton.h"
#include "platform/Component.h"

namespace engine::skeleton {

class SkeletonComponent : public Component {
public:
    std::shared_ptr<const SkeletonData> skeletonData;  ///< set by the template; filled from dataPath otherwise
    std::string dataPath;                              ///< e.g. "skeletons/hero.json", relative to the data folder
    std::string initialSkinName;                       ///< skin set by Initialize; empty: the default skin only
    std::string initialAnimation;                      ///< set on track 0 by Initialize; empty: none
    // Loop flag of initialAnimation and of SetAnimationName. Writing it does
    // not change the entry already playing.
    bool loop = false;
    float timeScale = 1;        ///< multiplies every step, per frame or explicit
    bool unscaledTime = false;  ///< per-frame steps use real time instead of scaled time

    // Builds the skeleton and state the first time; does nothing later unless
    // `overwrite`, which rebuilds both (entries and state listeners are lost).
    void Initialize(bool overwrite = false);
    bool valid() const { return state_ != nullptr; }
    // Both initialise on first use; null when the data cannot be loaded.
    AnimationState* animationState();
    Skeleton* skeleton();

    // Name of the animation of track 0's current entry; empty if none.
    const std::string& AnimationName() const;
    // Sets that animation on track 0 with `loop`, unless it already plays
    // there with that loop flag; an empty name clears track 0.
    void SetAnimationName(std::string_view name);

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    void Step(float dt);
    // The UI skeleton's freeze: no per-frame advance, explicit steps pose without advancing.
    virtual bool frozen() const { return false; }

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    bool failed_ = false;  // loading failed and was logged
    int stepping_ = 0;     // inside Step (listeners may step again)
    bool poseDirty_ = false;  // stepped since the skeleton was last posed
};

}  // namespace engine::skeleton
