// The scene and the frame: creation, lifecycle dispatch, the fixed physics
// steps, the timed phases and deferred destruction.
#include "Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <iterator>

#include "Audio.h"
#include "Input.h"
#include "Log.h"
#include "Physics2D.h"
#include "Services.h"
#include "TaskRunner.h"
#include "Ui.h"

namespace engine {

const char* PhaseName(Phase p) {
    static constexpr const char* kNames[] = {"input", "physics", "update", "routines", "late_update",
                                             "audio", "render", "end_of_frame", "destroy", "tasks"};
    return kNames[static_cast<int>(p)];
}

Engine::Engine()
    : services_(std::make_unique<Services>()),
      physics_(std::make_unique<Physics2D>(*this)),
      input_(std::make_unique<Input>()),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<AudioSystem>()) {}

Engine::~Engine() {
    tearingDown_ = true;
    // Roots go newest first, so long-lived objects made first outlive the level.
    // An OnDestroy may make a new root, which lands at the back: remove the
    // torn-down root by identity, and the new one is torn down next.
    while (!roots_.empty()) {
        GameObject* r = roots_.back().get();
        r->MarkDestroyed();
        TearDown(*r);
        // Searched from the back: only roots made during its teardown lie behind it.
        const auto it = std::find_if(roots_.rbegin(), roots_.rend(), [r](const auto& p) { return p.get() == r; });
        if (it != roots_.rend()) roots_.erase(std::next(it).base());  // else re-parented: goes with its new parent
    }
    routines_.Clear();
}

GameObject* Engine::CreateGameObject(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

GameObject* Engine::Instantiate(const Template& t, GameObject* parent) {
    ++buildDepth_;
    GameObject* root = t(*this);
    if (root && parent) root->SetParent(parent, false);
    if (--buildDepth_ == 0) {
        // Awake for the whole tree now that every field is set.
        auto pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& ref : pending)
            if (Component* c = ref.get(); c && c->gameObject().activeInHierarchy()) Activate(c);
    }
    return root;
}

void Engine::Register(Component* c, std::uint8_t dispatch) {
    c->dispatch_ = dispatch;
    if (dispatch & detail::kUpdate) updaters_.push_back(c);
    if (dispatch & detail::kFixed) fixedUpdaters_.push_back(c);
    if (dispatch & detail::kLate) lateUpdaters_.push_back(c);
}

void Engine::Unregister(Component* c) {
    auto clear = [&](std::vector<Component*>& v) {
        for (auto& p : v)
            if (p == c) p = nullptr;
    };
    if (c->dispatch_ & detail::kUpdate) clear(updaters_);
    if (c->dispatch_ & detail::kFixed) clear(fixedUpdaters_);
    if (c->dispatch_ & detail::kLate) clear(lateUpdaters_);
    if (!c->started_) clear(pendingStart_);
    listsDirty_ = true;
}

void Engine::Activate(Component* c) {
    if (buildDepth_ > 0 && !c->awoken_) {
        pendingAwake_.emplace_back(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enableNotified_ && !c->destroying_ && c->gameObject().activeInHierarchy()) {
        c->enableNotified_ = true;
        // Only enabled, active components wait for Start, so inactive
        // screens and panels cost the frame nothing.
        if (!c->started_) pendingStart_.push_back(c);
        c->OnEnable();
    }
}

void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    obj->MarkDestroyed();
    destroyQueue_.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    componentDestroyQueue_.emplace_back(c);
}

GameObject* Engine::Find(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->name == name) return r.get();
        if (auto* f = r->Find(name)) return f;
    }
    return nullptr;
}

template <typename F>
void Engine::Timed(Phase p, F&& f) {
    if (!profiler_.enabled) {
        f();
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    profiler_.lastNs[static_cast<std::size_t>(p)] = ns;
    if (profiler_.hook) profiler_.hook(p, ns);
}

namespace {
template <typename F>
void ForEachLive(const std::vector<Component*>& list, F&& f) {
    // Index loop over the length at the start: components added during the
    // loop wait for the next frame.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->isActiveAndEnabled()) f(*c);
    }
}
void Compact(std::vector<Component*>& v) { std::erase(v, nullptr); }
}  // namespace

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    const std::size_t n = pendingStart_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        // One that went inactive again is queued anew by its next OnEnable.
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Engine::Step(float realDt) {
    assert(realDt >= 0 && "frame time must not be negative");
    // Sample time once for the frame.
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDt;
    time_.unscaledTime += realDt;
    const float scaled = realDt * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;

    // Input: the host's touches become this frame's phases; UI widgets react first.
    Timed(Phase::Input, [&] {
        input_->BeginFrame();
        ui_->ProcessInput();
    });

    // Physics: fixed steps until the physics clock catches up with scaled time.
    Timed(Phase::Physics, [&] {
        RunStarts();  // Start comes before a component's first FixedUpdate too
        const double limit = std::min<double>(time_.time, time_.fixedTime + time_.maximumDeltaTime);
        time_.inFixedTimeStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        while (time_.fixedTime + time_.fixedDeltaTime <= limit + 1e-6) {
            time_.fixedTime += time_.fixedDeltaTime;
            ForEachLive(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
            physics_->Step();
            physics_->DeliverEvents();
        }
        // A stall beyond the longest step is dropped rather than replayed.
        if (time_.fixedTime + time_.maximumDeltaTime < time_.time) time_.fixedTime = time_.time;
        time_.inFixedTimeStep = false;
        time_.deltaTime = scaled;
    });

    Timed(Phase::Update, [&] {
        RunStarts();
        ForEachLive(updaters_, [](Component& c) { c.Update(); });
    });
    Timed(Phase::Routines, [&] {
        routines_.ResumeFrameWaits();
        routines_.Sweep();
    });
    Timed(Phase::LateUpdate, [&] { ForEachLive(lateUpdaters_, [](Component& c) { c.LateUpdate(); }); });
    Timed(Phase::Audio, [&] { audio_->Advance(realDt); });
    Timed(Phase::Render, [&] {
        if (onRender) onRender(*this);
    });
    Timed(Phase::EndOfFrame, [&] {
        routines_.ResumeEndOfFrame();
        routines_.Sweep();
    });
    Timed(Phase::Destroy, [&] { FlushDestroyed(); });
    // Background work without threads: what this frame submitted is done before the next.
    Timed(Phase::Tasks, [&] {
        if (services_->tasks) services_->tasks->Pump();
    });
}

void Engine::TearDown(GameObject& obj) {
    // Disable the whole tree first, then OnDestroy, parents before children.
    if (obj.activeInHierarchy_) {
        obj.activeSelf_ = false;
        obj.RefreshActive(true);
    }
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        routines_.StopAll(c);
        if (!c->destroying_) {
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < obj.children_.size(); ++i) TearDown(*obj.children_[i]);
}

void Engine::FlushDestroyed() {
    // Destroying may queue more (OnDestroy destroys another object): loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || c->destroying_) continue;
            routines_.StopAll(c);
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
            routines_.Sweep();
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objs) {
            GameObject* obj = ref.get();
            if (!obj) continue;  // went with an ancestor
            TearDown(*obj);
            routines_.Sweep();
            auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
            std::erase_if(list, [obj](const std::unique_ptr<GameObject>& p) { return p.get() == obj; });
        }
    }
    if (listsDirty_) {
        listsDirty_ = false;
        Compact(updaters_);
        Compact(fixedUpdaters_);
        Compact(lateUpdaters_);
        Compact(pendingStart_);
    }
}

}  // namespace engine
