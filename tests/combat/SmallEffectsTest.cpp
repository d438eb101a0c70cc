/*
 * Checks small visual components by placing them on bare objects, stepping a world by hand and
 * comparing transforms, particle state or object lifetime with values worked out in advance. Each
 * test owns its world, so nothing carries over. StepFor turns a duration into a whole number of
 * steps. Where an object may vanish, tests hold a Handle, which turns false once the object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "combat/effects/LookAtCamera.h"
#include "combat/effects/PauseParticleSystem.h"
#include "combat/effects/Rotate.h"
#include "combat/effects/RotateMe.h"
#include "combat/effects/destroyMe.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"

using namespace Character_Controller;
using engine::Vec3;

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so frame sums land on whole seconds

// Adding 0.5 before the cast rounds to the nearest step: 0.4 / 0.02 may land just under 20, and
// truncation alone would then run 19 steps.
void StepFor(engine::World& world, float seconds, float dt = kDt) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.Step(dt);
}

}  // namespace

TEST(destroyMe, RemovesItsObjectOnceTheTimerHasRunSinceItsFirstFrame) {
    struct Case { float deathtimer; int framesAlive; };
    // The first step already counts towards the timer: 10 s / 0.25 s = 40 steps, so the object
    // survives 39 and goes on the fortieth. A zero timer removes it on the first step.
    for (auto c : {Case{10.0f, 39}, Case{0.5f, 1}, Case{0.0f, 0}}) {
        engine::World world(1);
        engine::GameObject* o = world.CreateObject("Smoke");
        world.BeginBuild();
        o->AddComponent<destroyMe>()->deathtimer = c.deathtimer;
        world.EndBuild();
        engine::Handle<engine::GameObject> handle(o);
        for (int i = 0; i < c.framesAlive; ++i) world.Step(kDt);
        EXPECT_TRUE(handle) << "deathtimer " << c.deathtimer;
        world.Step(kDt);
        EXPECT_FALSE(handle) << "deathtimer " << c.deathtimer;
    }
}

TEST(destroyMe, StoppedGameTimeKeepsTheObject) {
    engine::World world(1);
    engine::Handle<engine::GameObject> o(world.CreateObject("Smoke"));
    o->AddComponent<destroyMe>()->deathtimer = 1.0f;
    // Five seconds of steps pass, but with a zero scale the timer of 1 s gets no game time.
    world.time.timeScale = 0.0f;
    StepFor(world, 5.0f);
    EXPECT_TRUE(o);
}

TEST(Rotate, TurnsAboutItsOwnUpAxisBySpeedPerSecond) {
    struct Case { float speed; float seconds; float yaw; };
    // Yaw is speed times seconds, wrapped into one turn: -20 * 4.5 = -90 reads as 270, and 20 * 18
    // = 360 reads as 0.
    for (auto c : {Case{20.0f, 4.5f, 90.0f}, Case{20.0f, 9.0f, 180.0f}, Case{-20.0f, 4.5f, 270.0f},
                   Case{20.0f, 18.0f, 0.0f}}) {
        engine::World world(1);
        engine::GameObject* parent = world.CreateObject("Tilted");
        // The tilted parent separates the object's own up axis from world up; turning about the
        // latter would leave more than yaw in the local rotation.
        parent->transform().SetRotation(engine::Euler(0.0f, 0.0f, 30.0f));
        engine::GameObject* o = world.CreateObject("Coin", &parent->transform());
        o->AddComponent<Rotate>()->speed = c.speed;
        StepFor(world, c.seconds);
        const Vec3 e = o->transform().localEulerAngles();
        // Rounding can leave a full turn just below 360, which would miss an expected 0 by almost
        // the whole circle.
        float yaw = e.y >= 359.99f ? 0.0f : e.y;
        EXPECT_NEAR(yaw, c.yaw, 0.01f) << "speed " << c.speed << " after " << c.seconds << " s";
        EXPECT_NEAR(engine::Angle(o->transform().localRotation(), engine::Euler(0.0f, c.yaw, 0.0f)), 0.0f, 0.05f)
            << "only yaw changes; speed " << c.speed;
    }
}

TEST(PauseParticleSystem, FreezesTheSystemAndItsChildrenAfterTheDelay) {
    engine::World world(1);
    engine::GameObject* fx = world.CreateObject("Fire");
    fx->AddComponent<engine::ParticleSystem>();
    engine::GameObject* sparks = world.CreateObject("Sparks", &fx->transform());
    auto* childSystem = sparks->AddComponent<engine::ParticleSystem>();
    auto* pause = fx->AddComponent<PauseParticleSystem>();
    auto* own = fx->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(pause->particles.Get(), own);
    // The pause has to fall between 0.4 s and 0.6 s, which leaves room for step rounding.
    StepFor(world, 0.4f, 0.02f);
    EXPECT_TRUE(own->isPlaying());
    EXPECT_TRUE(childSystem->isPlaying());
    StepFor(world, 0.2f, 0.02f);
    EXPECT_TRUE(own->isPaused());
    EXPECT_TRUE(childSystem->isPaused());
    const int frozen = own->particleCount();
    StepFor(world, 1.0f, 0.02f);
    EXPECT_EQ(own->particleCount(), frozen);
}

TEST(PauseParticleSystem, ObjectWithoutSystemOnlyWaits) {
    engine::World world(1);
    engine::GameObject* fx = world.CreateObject("Empty");
    auto* childSystem = world.CreateObject("Child", &fx->transform())->AddComponent<engine::ParticleSystem>();
    fx->AddComponent<PauseParticleSystem>();
    StepFor(world, 1.0f, 0.02f);
    EXPECT_TRUE(childSystem->isPlaying()) << "children freeze only along with a system on the object";
}

TEST(RotateMe, SpinsAroundTheMiddleOfItsActiveRenderers) {
    engine::World world(1);
    engine::GameObject* o = world.CreateObject("Pickup");
    o->transform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    auto addBox = [&](const char* name, Vec3 local, bool active) {
        engine::GameObject* c = world.CreateObject(name, &o->transform());
        c->transform().SetLocalPosition(local);
        c->AddComponent<engine::MeshRenderer>();
        c->SetActive(active);
    };
    addBox("A", Vec3(0.0f, 2.0f, 0.0f), true);
    addBox("B", Vec3(2.0f, 0.0f, 0.0f), true);
    // If inactive renderers counted, this box would drag the centre far along x.
    addBox("Hidden", Vec3(100.0f, 0.0f, 0.0f), false);
    auto* spin = o->AddComponent<RotateMe>();
    world.Step(kDt);
    // The active boxes sit at (5, 2, 0) and (7, 0, 0) in world space, and this is their midpoint.
    const Vec3 centre(6.0f, 1.0f, 0.0f);
    EXPECT_NEAR(engine::Distance(spin->center_to_ratate, centre), 0.0f, 1e-5f);

    // Each frame: about world up by 10°/s, then about world forward by 15°/s.
    Vec3 expected(5.0f, 0.0f, 0.0f);
    // With 0.25 s steps these are turns of 2.5° and 3.75°. Rotations about different axes do not
    // commute, so the order must match the component's.
    expected = centre + engine::AngleAxis(10.0f * kDt, engine::vec3::up) * (expected - centre);
    expected = centre + engine::AngleAxis(15.0f * kDt, engine::vec3::forward) * (expected - centre);
    EXPECT_NEAR(engine::Distance(o->transform().position(), expected), 0.0f, 1e-4f);
    StepFor(world, 4.0f);
    EXPECT_NEAR(engine::Distance(o->transform().position(), centre), engine::Distance(Vec3(5, 0, 0), centre), 1e-3f)
        << "keeps its distance from the centre";
}

TEST(RotateMe, WithoutRenderersSpinsInPlace) {
    engine::World world(1);
    engine::GameObject* o = world.CreateObject("Bare");
    o->transform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    auto* spin = o->AddComponent<RotateMe>();
    StepFor(world, 2.0f);
    EXPECT_EQ(spin->center_to_ratate, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(engine::Distance(o->transform().position(), Vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    // Position alone cannot show spinning here, as the centre coincides with the object.
    EXPECT_GT(engine::Angle(o->transform().rotation(), engine::Identity()), 1.0f);
}

TEST(LookAtCamera, MirrorsOnceAndFacesTheMainCamera) {
    engine::World world(1);
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>();
    cam->transform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
    engine::GameObject* board = world.CreateObject("Label");
    board->transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    board->AddComponent<LookAtCamera>();
    world.Step(0.02f);
    EXPECT_EQ(board->transform().localScale(), Vec3(-1.0f, 1.0f, 1.0f));
    auto facing = [&] {
        return engine::Dot(board->transform().forward(),
                           engine::Normalized(cam->transform().position() - board->transform().position()));
    };
    EXPECT_NEAR(facing(), 1.0f, 1e-5f);
    // Moving the camera shows that facing is renewed on later steps, while a scale still at -1
    // shows that the mirroring is not; a second flip would bring x back to 1.
    cam->transform().SetPosition(Vec3(10.0f, 5.0f, 10.0f));
    world.Step(0.02f);
    EXPECT_NEAR(facing(), 1.0f, 1e-5f);
    EXPECT_EQ(board->transform().localScale(), Vec3(-1.0f, 1.0f, 1.0f));
}

TEST(LookAtCamera, NoCameraLeavesItAlone) {
    engine::World world(1);
    engine::GameObject* board = world.CreateObject("Label");
    board->transform().SetRotation(engine::Euler(0.0f, 45.0f, 0.0f));
    board->AddComponent<LookAtCamera>();
    world.Step(0.02f);
    EXPECT_NEAR(engine::Angle(board->transform().rotation(), engine::Euler(0.0f, 45.0f, 0.0f)), 0.0f, 1e-3f);
}
