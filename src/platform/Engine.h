// The engine: owns the scene's objects, the clocks, the routines and the
// subsystems (physics, input, UI, audio, services), and runs one frame at a
// time in this order:
//   input poll -> physics steps (FixedUpdate, broad-phase step, trigger
//   callbacks) -> Start/Update -> frame waits of routines -> LateUpdate ->
//   audio advance -> render -> end-of-frame routines -> destruction flush ->
//   tasks (a pumped task runner runs the frame's background work here).
// Hosts (desktop, headless runner, tests) choose each frame's real time.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Routine.h"
#include "Time.h"

namespace engine {

class Physics2D;
class Input;
class UiSystem;
class AudioSystem;
struct Services;

enum class Phase { Input, Physics, Update, Routines, LateUpdate, Audio, Render, EndOfFrame, Destroy, Tasks, Count };
const char* PhaseName(Phase p);

// Times each phase of the frame when enabled; off by default so an idle
// frame pays nothing for it.
struct Profiler {
    bool enabled = false;
    std::array<double, static_cast<std::size_t>(Phase::Count)> lastNs{};  ///< last frame, per phase
    std::function<void(Phase, double ns)> hook;                             ///< called per phase when set
};

class Engine {
public:
    // A template builds a fresh object tree and returns its root.
    using Template = std::function<GameObject*(Engine&)>;

    Engine();
    // Tears every object down, newest root first: OnDisable, then OnDestroy of
    // each component that woke. An object made by one of those callbacks is a
    // new root and is torn down in its turn, so it hears OnDestroy as well;
    // routines are not resumed any more.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- objects ---
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Builds `t` and places it under `parent` (local placement kept). Awake and
    // OnEnable of the new tree run after the whole tree is built.
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object reads destroyed() at once.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t i) const { return roots_[i].get(); }
    GameObject* Find(std::string_view name) const;

    // --- frame ---
    // Runs one frame of `realDt` seconds (scaled by time().timeScale).
    void Step(float realDt);
    void RunFrames(int n, float realDt) {
        for (int i = 0; i < n; ++i) Step(realDt);
    }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Profiler& profiler() { return profiler_; }
    // True while the engine itself is being destroyed: no callbacks are owed then.
    bool tearingDown() const { return tearingDown_; }
    // Called in the render phase; the desktop host draws here.
    std::function<void(Engine&)> onRender;

    // --- subsystems ---
    Physics2D& physics() { return *physics_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    Services& services() { return *services_; }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c, std::uint8_t dispatch);
    void Unregister(Component* c);
    void Activate(Component* c);  // Awake (once) and OnEnable, or queued while building
    void RunStarts();
    void FlushDestroyed();
    void TearDown(GameObject& obj);
    template <typename F>
    void Timed(Phase p, F&& f);

    Time time_;
    RoutineScheduler routines_{time_};
    Profiler profiler_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_, pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    int buildDepth_ = 0;
    bool listsDirty_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
