/*
 * Tests for the particle system's life cycle: playing on awake, emitting for its duration,
 * lingering until the last particle dies, then stopping and running its stop action. The fixture
 * builds one effect that does not loop, and the tests change its settings, step the world in
 * frames of 0.02 s and read the state and the particle count. With its defaults the effect emits
 * for 1 s and is empty after 1.5 s.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/ParticleSystem.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;

struct ParticleFixture {
    World world{9};
    GameObject* effect = nullptr;
    ParticleSystem* particles = nullptr;

    ParticleFixture() {
        effect = world.CreateObject("muzzleFlash");
        // The settings go in between BeginBuild and EndBuild so that they are in place when the
        // system awakes and begins to play.
        world.BeginBuild();
        particles = effect->AddComponent<ParticleSystem>();
        particles->loop = false;
        particles->duration = 1.0f;
        particles->startLifetime = 0.5f;
        particles->rateOverTime = 20.0f;
        world.EndBuild();
    }
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) world.Step(kDt);
    }
};

TEST(ParticleSystem, StopsByItselfAfterItsDuration) {
    struct Case {
        float duration, lifetime, rate;
    };
    // The last two cases never have a live particle to wait for: one has a lifetime of zero, the
    // other a rate of zero. They must still play for their full duration.
    for (Case c : {Case{1.0f, 0.5f, 20.0f}, Case{0.3f, 2.0f, 50.0f}, Case{1.0f, 0.0f, 20.0f}, Case{0.5f, 1.0f, 0.0f}}) {
        ParticleFixture f;
        f.particles->duration = c.duration;
        f.particles->startLifetime = c.lifetime;
        f.particles->rateOverTime = c.rate;
        ASSERT_TRUE(f.particles->isPlaying()) << "plays on awake";
        f.Seconds(c.duration - 0.1f);
        EXPECT_TRUE(f.particles->isPlaying()) << "duration " << c.duration << " lifetime " << c.lifetime;
        EXPECT_TRUE(f.particles->isEmitting());
        // This ends 0.1 s past the duration. With lifetimes of 0.5 and 2 s the particles born last
        // are still alive then, so the system plays on without emitting.
        f.Seconds(0.2f);
        EXPECT_FALSE(f.particles->isEmitting()) << "duration " << c.duration;
        bool lingering = c.lifetime > 0.0f && c.rate > 0.0f;
        EXPECT_EQ(f.particles->isPlaying(), lingering) << "live particles keep it playing";
        f.Seconds(c.lifetime + 0.1f);
        EXPECT_FALSE(f.particles->isPlaying()) << "duration " << c.duration << " lifetime " << c.lifetime;
        EXPECT_TRUE(f.particles->isStopped());
        EXPECT_EQ(f.particles->particleCount(), 0);
        EXPECT_FALSE(f.particles->IsAlive());
    }
}

TEST(ParticleSystem, LoopingKeepsPlayingAndEmitsAtItsRate) {
    ParticleFixture f;
    f.particles->loop = true;
    // Set while the system already plays but before its first step, so the burst of the first
    // cycle still fires.
    f.particles->bursts = {{0.0f, 5}};
    f.Seconds(2.3f);
    EXPECT_TRUE(f.particles->isPlaying());
    // 20 a second for 2.3 s, plus a burst of 5 at the start of each of 3 cycles.
    EXPECT_NEAR(static_cast<double>(f.particles->emittedCount()), 46.0 + 15.0, 1.0);
    // Alive: those of the last 0.5 s and the burst at 2 s.
    EXPECT_NEAR(f.particles->particleCount(), 10 + 5, 1);
}

TEST(ParticleSystem, PausedAndZeroTimeScaleFreeze) {
    ParticleFixture f;
    f.Seconds(0.4f);
    int count = f.particles->particleCount();
    float t = f.particles->time();
    f.particles->Pause();
    f.Seconds(5.0f);
    EXPECT_TRUE(f.particles->isPaused());
    EXPECT_EQ(f.particles->particleCount(), count);
    EXPECT_EQ(f.particles->time(), t);
    // Play on a paused system goes on from where it was; the time checked below is still t, not
    // zero.
    f.particles->Play();
    f.world.time.timeScale = 0.0f;
    f.Seconds(5.0f);
    EXPECT_TRUE(f.particles->isPlaying());
    EXPECT_EQ(f.particles->time(), t);
    // The time scale is still zero here, so only unscaled time can move the system on.
    f.particles->useUnscaledTime = true;
    f.Seconds(0.1f);
    EXPECT_GT(f.particles->time(), t);
}

TEST(ParticleSystem, PlayStopAndPauseReachActiveChildren) {
    ParticleFixture f;
    // The parent began to play on awake; clearing it gives parent and children the same stopped
    // start.
    f.particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    GameObject* trail = f.world.CreateObject("Trail", &f.effect->transform());
    GameObject* hidden = f.world.CreateObject("Hidden", &f.effect->transform());
    f.world.BeginBuild();
    auto* trailParticles = trail->AddComponent<ParticleSystem>();
    auto* hiddenParticles = hidden->AddComponent<ParticleSystem>();
    trailParticles->playOnAwake = false;
    hiddenParticles->playOnAwake = false;
    f.world.EndBuild();
    hidden->SetActive(false);

    f.particles->Play();
    EXPECT_TRUE(f.particles->isPlaying());
    EXPECT_TRUE(trailParticles->isPlaying());
    EXPECT_FALSE(hiddenParticles->isPlaying());
    f.particles->Pause();
    EXPECT_TRUE(trailParticles->isPaused());
    // Without the children flag only the parent resumes, and the trail stays paused.
    f.particles->Play(false);
    EXPECT_TRUE(f.particles->isPlaying());
    EXPECT_TRUE(trailParticles->isPaused());
    // Stop reaches the children by default and takes the paused trail to stopped as well.
    f.particles->Stop();
    EXPECT_TRUE(trailParticles->isStopped());
}

TEST(ParticleSystem, StopActionRunsOnceWhenTheLastParticleDies) {
    ParticleFixture f;
    f.particles->stopAction = ParticleSystemStopAction::Callback;
    int calls = 0;
    f.particles->onStopped = [&](ParticleSystem&) { calls++; };
    f.Seconds(0.5f);
    f.particles->Stop();  // stops emitting; the live ones fade out
    EXPECT_TRUE(f.particles->IsAlive());
    EXPECT_EQ(calls, 0);
    // The youngest particle was born at about 0.5 s and lives 0.5 s, so all are gone before 1.1 s.
    // The further second then shows that the callback does not run again.
    f.Seconds(0.6f);
    EXPECT_EQ(calls, 1);
    f.Seconds(1.0f);
    EXPECT_EQ(calls, 1);

    ParticleFixture g;
    g.particles->stopAction = ParticleSystemStopAction::Destroy;
    // A handle can be asked whether its object still exists, while the plain pointer would dangle.
    // Emission ends at 1 s and the last particle at 1.5 s, so the object is gone by 1.6 s.
    Handle<GameObject> effect(g.effect);
    g.Seconds(1.6f);
    EXPECT_FALSE(effect);
}

TEST(ParticleSystem, SeededSystemsRepeatExactly) {
    auto run = [](uint32_t seed) {
        ParticleFixture f;
        f.particles->randomSeed = seed;
        // The system was already playing when the seed was set, so it is cleared and played anew
        // to begin with that seed.
        f.particles->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        f.particles->Play();
        f.Seconds(0.3f);
        return f.particles->particles();
    };
    auto a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Compared exactly, without a tolerance: the same seed and steps must give identical
    // positions.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position) << "particle " << i;
    EXPECT_NE(a[0].velocity, c[0].velocity);
}

TEST(ParticleSystem, DisablingClearsAndEnablingPlaysAgain) {
    ParticleFixture f;
    f.Seconds(0.3f);
    ASSERT_GT(f.particles->particleCount(), 0);
    f.effect->SetActive(false);
    EXPECT_EQ(f.particles->particleCount(), 0);
    EXPECT_TRUE(f.particles->isStopped());
    f.effect->SetActive(true);
    EXPECT_TRUE(f.particles->isPlaying());
    EXPECT_EQ(f.particles->time(), 0.0f);
    // Switching off and on must leave the system listed once, not twice.
    EXPECT_EQ(f.world.GetSystem<MediaSystem>()->particleSystems().size(), 1u);
}

}  // namespace
}  // namespace engine
