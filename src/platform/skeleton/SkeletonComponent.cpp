// Building, stepping and the track-0 name of the skeleton components.
#include "SkeletonComponent.h"

#include "SkeletonCache.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace engine::skeleton {

void SkeletonComponent::Initialize(bool overwrite) {
    if ((state_ || failed_) && !overwrite) return;
    if (stepping_ > 0) {
        Debug::LogError("skeleton on \"" + gameObject().name +
                        "\": Initialize inside an animation callback is ignored");
        return;
    }
    std::shared_ptr<const SkeletonData> data = skeletonData;
    if (!data) {
        std::string error = "no skeleton data or data path";
        if (!dataPath.empty()) data = SkeletonCache::TryLoad(dataPath, &error);
        if (!data) {
            if (!failed_) Debug::LogError("skeleton on \"" + gameObject().name + "\": " + error);
            failed_ = true;
            return;
        }
        skeletonData = data;
    }
    failed_ = false;
    auto skel = std::make_unique<Skeleton>(data);
    if (!initialSkinName.empty()) skel->SetSkin(initialSkinName);
    state_.reset();  // entries go before the data they point into could
    skeleton_ = std::move(skel);
    state_ = std::make_unique<AnimationState>(data);
    if (!initialAnimation.empty()) state_->SetAnimation(0, initialAnimation, loop);
    Step(0);
}

AnimationState* SkeletonComponent::animationState() {
    Initialize();
    return state_.get();
}

Skeleton* SkeletonComponent::skeleton() {
    Initialize();
    // Pose on first read after a step; inside the state's own callbacks the
    // reader sees the pose of the step before, as it would eagerly.
    if (poseDirty_ && state_ && stepping_ == 0) {
        poseDirty_ = false;
        state_->Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
    }
    return skeleton_.get();
}

const std::string& SkeletonComponent::AnimationName() const {
    static const std::string kNone;
    const TrackEntry* e = state_ ? state_->GetCurrent(0) : nullptr;
    return e ? e->animationName() : kNone;
}

void SkeletonComponent::SetAnimationName(std::string_view name) {
    Initialize();
    if (!state_) return;
    if (name.empty()) {
        state_->ClearTrack(0);
        return;
    }
    if (const TrackEntry* e = state_->GetCurrent(0); e && e->animationName() == name && e->loop == loop) return;
    state_->SetAnimation(0, name, loop);
}

void SkeletonComponent::Awake() {
    if (skeletonData || !dataPath.empty()) Initialize();
}

void SkeletonComponent::Start() { Initialize(); }

void SkeletonComponent::Update() {
    if (frozen()) return;
    Step(unscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

void SkeletonComponent::Step(float dt) {
    Initialize();
    if (!state_) return;
    if (frozen()) dt = 0;
    ++stepping_;
    state_->Update(dt * timeScale);
    poseDirty_ = true;  // posed when someone reads the skeleton: headless runs never do
    --stepping_;
}

}  // namespace engine::skeleton
