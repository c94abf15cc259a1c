// Particle systems: play, stop and simulate (with their children), emission
// and the particles' ageing.
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameObject.h"
#include "Log.h"
#include "Time.h"

namespace engine {

namespace {
// Cycle times compare accumulated float frame times, as routine waits do.
constexpr double kTolerance = 1e-6;
// Bounds the cycle loop in Step. A looping cycle lasts at least 0.01 s, so at that length one step
// emits for about 10 s at most.
constexpr int kMaxCyclesPerStep = 1000;
// Simulate widens its step to stay near this count: with a 0.02 s step that begins above 2000 s.
constexpr double kMaxSimulateSteps = 100000;
constexpr float kPi = 3.14159265358979f;
constexpr std::uint32_t kDefaultSeed = 0x9E3779B9u;
}  // namespace

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> list;
    gameObject().GetComponentsInChildren(list);
    // The system the call was made on is handled even when the search leaves it out, and only once
    // when it does not.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.insert(list.begin(), this);
    for (ParticleSystem* p : list) f(*p);
}

// The result is at least 0 and below 1. From a supplied generator, NaN and negatives become 0, and
// 1 or more becomes the largest float below 1. The built-in one keeps 24 bits, which a float holds
// exactly, so scaling cannot round up to 1.
float ParticleSystem::Draw() {
    if (random) {
        const float v = random();
        if (!(v >= 0)) return 0;
        return v < 1 ? v : std::nextafter(1.0f, 0.0f);
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Restart() {
    t_ = 0;
    rateCarry_ = 0;
    emitting_ = true;
    state_ = State::Playing;
    // The shifts and xors in Draw never leave zero, so a zero state would make every draw 0; a
    // seed of 0 therefore takes the default.
    rng_ = randomSeed ? randomSeed : kDefaultSeed;
}

void ParticleSystem::SettleIfDone() {
    if (state_ != State::Stopped && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        switch (s.state_) {
            case State::Stopped:
                s.particles_.clear();
                s.Restart();
                break;
            case State::Paused:
                s.state_ = State::Playing;
                if (!s.emitting_ && s.particles_.empty()) s.Restart();
                break;
            case State::Playing:
                if (!s.emitting_) s.Restart();  // emission begins again; live particles stay
                break;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

// Without clearing, a system with live particles keeps its state, and they age on until Step
// removes the last one.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        s.emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles_.clear();
        s.SettleIfDone();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.particles_.clear();
        s.SettleIfDone();
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    if (!std::isfinite(t) || t < 0) {
        Debug::LogError("ParticleSystem on \"" + gameObject().name + "\": Simulate(" + std::to_string(t) +
                        "): the time must be a number of seconds, 0 or more");
        return;
    }
    const float fixed = Component::time().fixedDeltaTime > 0 ? Component::time().fixedDeltaTime : 0.02f;
    const double step = std::max<double>(fixed, t / kMaxSimulateSteps);
    ForEach(withChildren, [&](ParticleSystem& s) {
        if (restart || s.state_ == State::Stopped) {
            s.particles_.clear();
            s.Restart();
        } else {
            s.state_ = State::Playing;
        }
        // The last step is cut to what remains: 0.05 s in steps of 0.02 runs 0.02, 0.02 and 0.01.
        // A system that settles to Stopped ends the loop early.
        for (double left = t; left > kTolerance && s.state_ == State::Playing; left -= step)
            s.Step(std::min(step, left));
        if (s.state_ != State::Stopped) s.state_ = State::Paused;
    });
}

// Callers must set remainingLifetime first, since life is derived from it: 0.5 s left of 2 s gives
// 0.75, and with endSizeScale 0 a quarter of the start size.
void ParticleSystem::Age(Particle& p, float dt) const {
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
    const float life = p.startLifetime > 0 ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    p.size = p.startSize * Lerp(1.0f, endSizeScale, life);
    if (colorOverLifetime) {
        p.color = {Lerp(startColor.r, endColor.r, life), Lerp(startColor.g, endColor.g, life),
                   Lerp(startColor.b, endColor.b, life), Lerp(startColor.a, endColor.a, life)};
    } else {
        p.color = startColor;
    }
}

// Here age is how long before the end of the current step the particles were born; each is moved
// forward by that much at once.
void ParticleSystem::Emit(int count, double age) {
    age = std::max(age, 0.0);
    for (int i = 0; i < count; ++i) {
        if (particleCount() >= maxParticles) return;
        // Every particle takes the same draws in the same order, so a run is
        // repeatable whatever becomes of each particle.
        const float lifetime = std::max(0.0f, Draw(startLifetime));
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner circle holds a quarter of the area.
        const float r = shapeRadius * std::sqrt(Draw());
        const float theta = 2 * kPi * Draw();
        // The spread is centred on emitAngle: 90 with a spread of 30 gives angles from 75 up to
        // 105.
        const float angle = (emitAngle + (Draw() - 0.5f) * spreadAngle) * kPi / 180.0f;
        const float speed = Draw(startSpeed);
        const float size = Draw(startSize);
        if (age >= lifetime) continue;  // born and gone within this step

        Particle p;
        p.position = {r * std::cos(theta), r * std::sin(theta), 0};
        p.velocity = Vec3{std::cos(angle), std::sin(angle), 0} * speed;
        // World particles are converted once, at birth, so later moves of the object leave them
        // alone. Others stay in local space, where Age also applies gravity, and are mapped when
        // WorldPosition is asked.
        if (simulationSpace == ParticleSimulationSpace::World) {
            const Affine2 m = gameObject().localToWorld();
            p.position = m.Apply(p.position);
            p.velocity = m.ApplyVector(p.velocity);
        }
        p.startLifetime = lifetime;
        p.remainingLifetime = lifetime - static_cast<float>(age);
        p.startSize = size;
        Age(p, static_cast<float>(age));
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(double dt) {
    if (dt > 0) {
        const float fdt = static_cast<float>(dt);
        // Existing particles age before emission, because Emit already ages new ones by their own
        // share of the step.
        std::erase_if(particles_, [&](Particle& p) {
            p.remainingLifetime -= fdt;
            if (p.remainingLifetime <= 0) return true;
            Age(p, fdt);
            return false;
        });
    }
    if (emitting_) {
        const double dur = loop ? std::max(duration, 0.01f) : std::max(duration, 0.0f);
        double done = 0;  // part of dt already covered
        for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
            const double span = std::min(dt - done, std::max(dur - t_, 0.0));
            const double a = t_, b = t_ + span;
            const bool ends = b + kTolerance >= dur;
            // Bursts in [a, b); the end of a non-looping cycle closes the window.
            for (const ParticleBurst& burst : bursts) {
                // Both bounds shift by the same tolerance, so a burst on the seam between two
                // steps fires in the later one and not twice.
                const bool due = burst.time + kTolerance >= a &&
                                 (burst.time + kTolerance < b || (ends && !loop && burst.time <= dur + kTolerance));
                // With dt 0.1, a cycle time of 0.5 and a burst at 0.53, the particles are born
                // 0.07 s old.
                if (due) Emit(burst.count, dt - (done + std::max(0.0, burst.time - a)));
            }
            const double owed = rateCarry_ + std::max(0.0f, rateOverTime) * span;
            // The tolerance keeps 50 steps of 0.2 owed from summing to 9.9999.
            const int n = static_cast<int>(std::floor(owed + kTolerance));
            // The fraction carries over: a rate of 25 over 0.02 s owes 0.5 and emits none, then
            // the next step owes 1 and emits one. The floor at 0 absorbs a count the tolerance
            // rounded up.
            rateCarry_ = std::max(0.0, owed - n);
            // Births sit at the middles of equal slices: two over a 0.1 s step are 0.075 and 0.025
            // s old.
            for (int i = 0; i < n; ++i) Emit(1, dt - (done + span * (i + 0.5) / n));

            done += span;
            t_ = b;
            if (ends) {
                if (!loop) {
                    emitting_ = false;
                    t_ = dur;
                    break;
                }
                t_ = 0;
            }
            if (dt - done <= kTolerance) break;
        }
    }
    // Outside the emission branch, so that a system whose emission has ended stops in the step
    // that removes its last particle.
    SettleIfDone();
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position : gameObject().TransformPoint(p.position);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::LateUpdate() {
    if (state_ != State::Playing) return;
    Step(useUnscaledTime ? Component::time().unscaledDeltaTime : Component::time().deltaTime);
}

}  // namespace engine
