// ParticleSystem: emission by rate and bursts, Stop and Simulate, lifetimes,
// spaces, children and repeatable draws.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"

using namespace engine;

namespace {
constexpr float kDt = 1 / 60.f;

// gtest builds a new fixture for each test, so settings changed in one test never reach another.
// The pointers are borrowed from the engine and are not deleted here.
struct ParticleFixture : ::testing::Test {
    Engine e;
    GameObject* obj = nullptr;
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        obj = e.CreateGameObject("blood");
        ps = obj->AddComponent<ParticleSystem>();
    }
};
}  // namespace

TEST_F(ParticleFixture, SimulateProducesParticlesAndLeavesTheSystemPaused) {
    ps->duration = 2;
    ps->rateOverTime = 10;
    ps->startLifetime = {5, 5};
    ps->bursts = {{0, 20}};
    ps->Simulate(1);
    // The burst gives 20 and the rate 10 x 1 s = 10; with a life of 5 s none has died yet.
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(ps->isEmitting());
    e.RunFrames(30, kDt);
    EXPECT_EQ(ps->particleCount(), 30);  // paused: nothing moves or is born
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The second half of the cycle adds 10 x 1 s = 10 to the 30 already there.
    e.RunFrames(60, kDt);
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_FALSE(ps->isEmitting());  // the two-second cycle is used up
    EXPECT_TRUE(ps->isPlaying());    // while its particles live

    ps->Simulate(0.5f);  // restart: from an empty system again
    // The burst fires again after the restart: 20 + 10 x 0.5 = 25.
    EXPECT_EQ(ps->particleCount(), 25);
    // With the last argument false the clock runs on from 0.5 s, past the burst, so only the rate
    // adds: 25 + 5 = 30.
    ps->Simulate(0.5f, true, false);  // carries on
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleFixture, StopEndsEmissionAndTheLastParticlesDieOut) {
    ps->loop = true;
    ps->rateOverTime = 20;
    ps->startLifetime = {0.5f, 0.5f};
    ps->Play();
    e.RunFrames(60, kDt);
    // The margin of one allows for a birth or death falling just on either side of a step.
    EXPECT_NEAR(ps->particleCount(), 10, 1);  // rate x lifetime
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    const int left = ps->particleCount();
    e.Step(kDt);
    EXPECT_LE(ps->particleCount(), left);
    // Together with the step above this makes 31 frames, just over the 0.5 s life, so even a
    // particle born right before Stop is gone. Only then does the system count as stopped.
    e.RunFrames(30, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    e.RunFrames(30, kDt);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleFixture, NonLoopingCycleFiresItsBurstsOnceIncludingTheLast) {
    ps->rateOverTime = 0;
    ps->duration = 0.5f;
    ps->startLifetime = {10, 10};
    ps->bursts = {{0, 3}, {0.25f, 4}, {0.5f, 5}};
    ps->Play();
    e.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 3);
    // 16 frames come to about 0.267 s, past the burst at 0.25.
    e.RunFrames(15, kDt);
    EXPECT_EQ(ps->particleCount(), 7);
    // 31 frames come to about 0.517 s. A burst set exactly at the duration still fires when the
    // cycle does not loop.
    e.RunFrames(15, kDt);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FALSE(ps->isEmitting());
    e.RunFrames(60, kDt);
    EXPECT_EQ(ps->particleCount(), 12);

    ps->loop = true;  // a looping cycle fires them again on each pass
    // The 12 particles live for 10 s and would be counted in the next total unless cleared.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play();
    e.RunFrames(61, kDt);  // passes start at 0, 0.5 and 1.0; the burst at the end is the next start
    // The burst of 5 is missing from the sum: when looping, the moment 0.5 belongs to the next
    // pass, which fires its own burst of 3.
    EXPECT_EQ(ps->particleCount(), 3 + 4 + 3 + 4 + 3);
}

TEST_F(ParticleFixture, ParticlesTravelAlongTheEmitAngleAndFeelGravity) {
    ps->rateOverTime = 0;
    ps->bursts = {{0, 1}};
    ps->spreadAngle = 0;
    ps->emitAngle = 0;
    ps->startSpeed = {10, 10};
    ps->startLifetime = {2, 2};
    ps->endSizeScale = 0;
    ps->colorOverLifetime = true;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {1, 0, 0, 0};
    // One second is half of the two-second life, so the size scale going from 1 to 0 and the alpha
    // going from 1 to 0 both stand at 0.5.
    ps->Simulate(1);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 10, 0.01f);
    EXPECT_NEAR(p.position.y, 0, 1e-4);
    EXPECT_NEAR(p.size, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);

    ps->gravity = {0, -10, 0};
    ps->Simulate(1);
    // Fetched again because the restart refilled the list, so the reference p must not be used
    // past that call. Position gets a wide margin for the stepping, while velocity simply sums to
    // -10 x 1 s.
    EXPECT_NEAR(ps->particles()[0].position.y, -5, 0.15f);  // 1/2 g t^2, stepped
    EXPECT_NEAR(ps->particles()[0].velocity.y, -10, 1e-3);
}

TEST_F(ParticleFixture, LocalParticlesFollowTheObjectWorldParticlesStayBehind) {
    ps->rateOverTime = 0;
    ps->bursts = {{0, 1}};
    // With no speed of its own, a particle can change world position only through its object.
    ps->startSpeed = {0, 0};
    obj->localPosition = {5, 0, 0};
    ps->Simulate(0.1f);
    obj->localPosition = {8, 0, 0};
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 8, 1e-4);

    ps->simulationSpace = ParticleSimulationSpace::World;
    obj->localPosition = {5, 0, 0};
    // The restart matters: the particle must be born under the new space, with the object at 5.
    ps->Simulate(0.1f);
    obj->localPosition = {8, 0, 0};
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 5, 1e-4);
}

TEST_F(ParticleFixture, DrawsAreRepeatableAndComeFromTheGivenSource) {
    auto* other = e.CreateGameObject("twin")->AddComponent<ParticleSystem>();
    for (auto* s : {ps, other}) {
        s->bursts = {{0, 8}};
        s->shapeRadius = 2;
        s->startSpeed = {1, 4};
        s->randomSeed = 1234;
    }
    ps->Simulate(0.3f);
    other->Simulate(0.3f);
    // The loop below indexes both lists by one count, so a mismatch has to end the test here.
    ASSERT_EQ(ps->particleCount(), other->particleCount());
    // Compared exactly, without a margin: equal seeds and settings must give the same draws in the
    // same order.
    for (int i = 0; i < ps->particleCount(); ++i) EXPECT_EQ(ps->particles()[i].position, other->particles()[i].position);

    other->randomSeed = 99;
    other->Simulate(0.3f);
    EXPECT_NE(ps->particles()[0].position, other->particles()[0].position);

    int draws = 0;
    ps->random = [&] {
        ++draws;
        return 0.5f;  // centre of every range: straight up from the centre
    };
    ps->Simulate(0.3f);
    EXPECT_GT(draws, 0);
    for (auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.x, 0, 1e-5);
        // A draw of 0.5 in the speed range 1 to 4 gives 1 + 0.5 x 3 = 2.5.
        EXPECT_NEAR(p.velocity.y, 2.5f, 1e-5);
    }
}

TEST_F(ParticleFixture, WithChildrenReachesTheSystemsBelow) {
    auto* child = e.CreateGameObject("spark", obj)->AddComponent<ParticleSystem>();
    ps->Play(false);
    EXPECT_TRUE(child->isStopped());
    // The parent is already playing here, yet the call must still start the child.
    ps->Play();
    EXPECT_TRUE(child->isPlaying());
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    ps->Simulate(0.5f);
    EXPECT_GT(child->particleCount(), 0);
    EXPECT_TRUE(child->isPaused());
}

TEST_F(ParticleFixture, EmissionHoldsAtMaxParticlesAndDeactivationClears) {
    ps->maxParticles = 5;
    ps->startLifetime = {10, 10};
    ps->rateOverTime = 100;
    ps->Play();
    e.RunFrames(30, kDt);
    // Without the cap, 100 x 0.5 s = 50 would be born, and the 10 s life means no death frees a
    // place.
    EXPECT_EQ(ps->particleCount(), 5);
    obj->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    // Set after the object was first active, so the start below comes from the reactivation.
    ps->playOnAwake = true;
    obj->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleFixture, SimulateRefusesABadTime) {
    Debug::SetEcho(false);
    // Drops lines logged by earlier tests, so the count of two below is exact.
    Debug::Clear();
    ps->Simulate(-1);
    // NaN needs its own call because it compares false with everything, so a plain "less than
    // zero" test would let it through.
    ps->Simulate(std::nanf(""));
    // An accepted Simulate would have left the system paused; still stopped means the call was
    // refused before it changed the state.
    EXPECT_TRUE(ps->isStopped());
    ASSERT_EQ(Debug::ErrorLines().size(), 2u);
    EXPECT_NE(Debug::ErrorLines()[0].find("ParticleSystem on \"blood\": Simulate("), std::string::npos);
    // Echo is a static setting that outlasts the fixture, so it is turned back on for later tests.
    Debug::SetEcho(true);
}
