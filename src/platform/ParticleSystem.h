// ParticleSystem: emits simple particles (position, velocity, lifetime, size,
// colour) in bursts and at a rate, moves them each frame and lets them die;
// the desktop renderer draws particles() at WorldPosition. Deterministic:
// every draw comes from `random` when set, else from a small xorshift
// reseeded from randomSeed at each restart (until the engine's random
// service is wired in).
//
// States: stopped -> Play -> playing (emitting for `duration`, again and again
// when looping) -> emission ends (the end of a non-looping cycle, or Stop)
// -> playing on until the last particle dies -> stopped. Simulate
// fast-forwards and leaves the system paused, as a preview does; Play resumes.
// Steps run in LateUpdate, in scaled time unless useUnscaledTime.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;  ///< uniform draw in [min, max]; equal for a constant
};

struct ParticleBurst {
    float time = 0;  ///< seconds into the cycle; looping, a burst at the cycle's end never fires
    int count = 10;
};

struct Particle {
    Vec3 position;              ///< in the system's object space (Local) or the world (World)
    Vec3 velocity;              ///< units a second, same space
    float startLifetime = 1;    ///< seconds it lives in all
    float remainingLifetime = 1;
    float startSize = 1;
    float size = 1;             ///< current diameter
    Color color;                ///< current colour
};

enum class ParticleSimulationSpace : std::int32_t { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior : std::int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Component {
public:
    // --- main ---
    float duration = 1;               ///< seconds of one emission cycle (0.01 at least when looping)
    bool loop = false;                ///< cycles again and again until stopped
    bool playOnAwake = false;         ///< play whenever enabled (off: effects play on demand)
    bool useUnscaledTime = false;     ///< run on real time (menus at time scale 0)
    FloatRange startLifetime{1, 1};   ///< seconds
    FloatRange startSpeed{5, 5};      ///< units a second
    FloatRange startSize{1, 1};
    Color startColor;
    bool colorOverLifetime = false;   ///< blend startColor -> endColor over each particle's life
    Color endColor{1, 1, 1, 0};
    float endSizeScale = 1;           ///< size at the end of life, as a factor of the start size
    Vec3 gravity;                     ///< acceleration, units a second squared
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;          ///< emission pauses while this many live
    // --- emission ---
    float rateOverTime = 10;          ///< particles a second while emitting
    std::vector<ParticleBurst> bursts;
    // --- shape ---
    float shapeRadius = 0;            ///< particles start uniformly inside this circle
    float emitAngle = 90;             ///< degrees, direction of travel (90 is up)
    float spreadAngle = 360;          ///< degrees, full width of the cone around emitAngle
    // --- random ---
    std::uint32_t randomSeed = 0;     ///< seeds the local draw at each restart; 0: a fixed default
    std::function<float()> random;    ///< when set, every draw in [0, 1) comes from it

    // withChildren: the same on the systems of active descendants.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Runs `t` seconds at once in fixed steps (from the start when `restart`
    // or stopped), then pauses.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ != State::Stopped && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return static_cast<float>(t_); }  ///< seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <typename F>
    void ForEach(bool withChildren, F&& f);
    void Restart();  // time 0, emitting, reseeded; particles kept
    void Step(double dt);
    void Emit(int count, double age);
    void Age(Particle& p, float dt) const;
    float Draw();
    float Draw(FloatRange r) { return r.min + (r.max - r.min) * Draw(); }
    void SettleIfDone();

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    double t_ = 0;             // seconds into the cycle
    double rateCarry_ = 0;     // fraction of a particle owed by the rate
    std::uint32_t rng_ = 1;
};

}  // namespace engine
