/*
 * Runs small physics scenes step by step and compares the resulting velocities, positions and ray
 * hits with values worked out by hand. Each test creates its own PhysicsScene, adds colliders and
 * bodies, advances it with Step and then reads the state back through the body, its transform or a
 * raycast. A step lasts 0.02 s, and many expected numbers follow from that. Several tests take one
 * step before acting, so step counts and the order of calls are part of what they check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST(PhysicsBody, ForceAppliedOnceChangesVelocityByItsModeInOneStep) {
    // Masses that are powers of two keep F * dt / m exact in floats.
    struct Case { ForceMode mode; float mass; Vec3 force; Vec3 expect; };
    const float dt = 0.02f;
    // For the first case 10 * 0.02 / 4 gives 0.05. Force and Impulse divide by mass, so the
    // impulse of 8 becomes 2; Acceleration and VelocityChange ignore it.
    for (auto c : {Case{ForceMode::Force, 4.0f, Vec3(10, 0, -6), Vec3(10, 0, -6) * (dt / 4.0f)},
                   Case{ForceMode::Acceleration, 4.0f, Vec3(10, 0, 0), Vec3(10, 0, 0) * dt},
                   Case{ForceMode::Impulse, 4.0f, Vec3(0, 8, 0), Vec3(0, 2, 0)},
                   Case{ForceMode::VelocityChange, 4.0f, Vec3(0, 0, 3), Vec3(0, 0, 3)},
                   Case{ForceMode::Force, 0.5f, Vec3(1, 2, 3), Vec3(1, 2, 3) * (dt / 0.5f)}}) {
        PhysicsScene s;
        Rigidbody* rb = s.Ball("ball", Vec3(0, 10, 0), 0.5f, c.mass);
        // Any drag would shrink the velocity on the second step and break the exact comparison.
        rb->SetDrag(0.0f);
        s.Step();  // started, at rest
        ASSERT_EQ(rb->velocity(), Vec3(0)) << "mode " << static_cast<int>(c.mode);
        rb->AddForce(c.force, c.mode);
        s.Step();
        EXPECT_EQ(rb->velocity(), c.expect) << "mode " << static_cast<int>(c.mode) << " mass " << c.mass;
        s.Step();  // a force acts for one step only
        EXPECT_EQ(rb->velocity(), c.expect) << "mode " << static_cast<int>(c.mode) << " after a second step";
    }
}

TEST(PhysicsBody, GravityAndDrag) {
    PhysicsScene s;
    s.physics.SetGravity(Vec3(0, -8, 0));
    Rigidbody* falling = s.Ball("falling", Vec3(0, 100, 0), 0.5f, 1.0f, true);
    Rigidbody* dragged = s.Ball("dragged", Vec3(5, 100, 0), 0.5f, 1.0f, false);
    dragged->SetDrag(2.0f);
    s.Step();
    // Set after the first step, so drag acts on it for ten steps while gravity acts on the other
    // ball for eleven.
    dragged->SetVelocity(Vec3(10, 0, 0));
    float y0 = falling->transform().position().y;
    s.Step(10);
    // Eleven steps at -8 give -1.76, counting the one before y0 was read.
    EXPECT_NEAR(falling->velocity().y, -8.0f * 0.02f * 11.0f, 1e-4f);
    EXPECT_LT(falling->transform().position().y, y0);
    // Drag 2 over ten steps of 0.02 s: 10 / 1.04^10.
    EXPECT_NEAR(dragged->velocity().x, 10.0f / std::pow(1.04f, 10.0f), 1e-3f);
}

TEST(PhysicsBody, BodyDrivesTransformAndRestsOnTheGround) {
    PhysicsScene s;
    s.Box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Rigidbody* ball = s.Ball("ball", Vec3(0, 2, 0), 0.5f, 1.0f, true);
    // Three simulated seconds, enough to drop 1.5 m and settle. The ground's top is at y = 0, so
    // the centre rests one radius above it.
    s.Step(150);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(ball->velocity().y, 0.0f, 0.05f);
    // Queries see the ball where the simulation put it.
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast(Vec3(0, 5, 0), vec3::down, hit));
    EXPECT_EQ(hit.rigidbody, ball);
    EXPECT_EQ(hit.transform, &ball->transform());
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
}

TEST(PhysicsBody, BodyPlacedOnTheGroundStaysOnIt) {
    // Touching from the start, so the broadphase pairs them only on insertion.
    struct Case { const char* name; bool groundFirst; };
    for (auto c : {Case{"ball", true}, Case{"crate", true}, Case{"ball", false}, Case{"crate", false}}) {
        PhysicsScene s;
        if (c.groundFirst) s.Box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        GameObject* g = s.Object(c.name, Vec3(0, 0.5f, 0));
        // The crate keeps the collider's default size, which has to be 1 high for it to rest at
        // the same 0.5 as the ball.
        if (std::string(c.name) == "ball") g->AddComponent<SphereCollider>()->SetRadius(0.5f);
        else g->AddComponent<BoxCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        if (!c.groundFirst) s.Box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        // Two seconds, so a missed contact shows up as a long fall rather than a small error.
        s.Step(100);
        EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.03f) << c.name << (c.groundFirst ? " on ground" : " then ground");
    }
}

TEST(PhysicsBody, ColliderOnAChildMovesWithTheBody) {
    PhysicsScene s;
    GameObject* root = s.Object("root", Vec3(0, 5, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    GameObject* child = s.world.CreateObject("child", &root->transform());
    child->transform().SetLocalPosition(Vec3(2, 0, 0));
    auto* box = child->AddComponent<BoxCollider>();
    // The child's collider finds the body on its parent at once, without a step in between.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rb->SetVelocity(Vec3(0, 0, 5));
    s.Step(10);
    EXPECT_NEAR(root->transform().position().z, 1.0f, 1e-3f);
    RaycastHit hit;
    // At 5 m/s for 0.2 s the body moves 1 m. The ray at z = 1 would miss the box in its starting
    // place, so a hit proves the child's shape moved too.
    ASSERT_TRUE(s.physics.Raycast(Vec3(2, 10, 1), vec3::down, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, rb);
    // The hit names the child's collider but the transform of the body that owns it.
    EXPECT_EQ(hit.transform, &root->transform());
}

TEST(PhysicsBody, KinematicBodyFollowsItsTransformAndCanBeReleased) {
    PhysicsScene s;
    Rigidbody* rb = s.Ball("magazine", Vec3(0, 5, 0), 0.2f, 1.0f, true);
    rb->SetIsKinematic(true);
    s.Step(10);
    // Gravity is on for this ball, yet a kinematic body must stay exactly where its transform puts
    // it.
    EXPECT_EQ(rb->transform().position(), Vec3(0, 5, 0));
    rb->transform().SetPosition(Vec3(1, 6, 0));
    s.Step(10);
    EXPECT_EQ(rb->transform().position(), Vec3(1, 6, 0));
    rb->SetIsKinematic(false);  // dropped
    s.Step(10);
    EXPECT_LT(rb->transform().position().y, 6.0f - 0.1f);
    rb->SetIsKinematic(true);
    // Read after the switch back, when the body has picked up falling speed; none of that may
    // carry on into the next steps.
    Vec3 held = rb->transform().position();
    s.Step(10);
    EXPECT_EQ(rb->transform().position(), held);
}

TEST(PhysicsBody, KinematicBodyPushesDynamicOnes) {
    PhysicsScene s;
    Rigidbody* pusher = s.Ball("pusher", Vec3(-2, 0, 0), 0.5f, 1.0f);
    pusher->SetIsKinematic(true);
    Rigidbody* ball = s.Ball("ball", Vec3(0, 0, 0), 0.5f, 1.0f);
    for (int i = 0; i < 30; ++i) {
        // 0.1 m per step is 5 m/s. The balls touch when the pusher's centre reaches x = -1, after
        // ten steps, and the remaining twenty carry it to x = 1, so the other ball must have been
        // shoved along.
        pusher->transform().SetPosition(pusher->transform().position() + Vec3(0.1f, 0, 0));
        s.Step();
    }
    EXPECT_GT(ball->transform().position().x, 0.5f);
}

TEST(PhysicsBody, ExplosionPushesNearBodiesMoreThanFarOnes) {
    PhysicsScene s;
    Rigidbody* nearBody = s.Ball("near", Vec3(2, 0, 0), 0.5f, 1.0f);
    Rigidbody* farBody = s.Ball("far", Vec3(-6, 0, 0), 0.5f, 1.0f);
    Rigidbody* outside = s.Ball("outside", Vec3(0, 0, 12), 0.5f, 1.0f);
    // Centre 10.4 away but its surface within reach: the closest point counts.
    GameObject* big = s.Object("big", Vec3(0, 0, -10.4f));
    // A 2 m cube puts the near face at z = -9.4, inside the radius of 10 although the centre is
    // outside it.
    big->AddComponent<BoxCollider>()->SetSize(Vec3(2));
    auto* bigBody = big->AddComponent<Rigidbody>();
    bigBody->SetUseGravity(false);
    // Lets the bodies enter the simulation at rest before the blast.
    s.Step();
    for (Rigidbody* rb : {nearBody, farBody, outside, bigBody})
        rb->AddExplosionForce(4000.0f * 50.0f, Vec3(0), 10.0f, 0.0f, ForceMode::Force);
    s.Step();
    float vNear = Length(nearBody->velocity()), vFar = Length(farBody->velocity());
    EXPECT_GT(vNear, vFar);
    EXPECT_GT(vFar, 0.0f);
    EXPECT_GT(nearBody->velocity().x, 0.0f);  // away from the blast
    EXPECT_LT(farBody->velocity().x, 0.0f);
    // Its nearest surface point is 11.5 away, beyond the radius, so it gets no push at all.
    EXPECT_EQ(Length(outside->velocity()), 0.0f);
    EXPECT_LT(bigBody->velocity().z, 0.0f);
    // Linear falloff from the closest point: 1.5 of 10 for the near ball.
    EXPECT_NEAR(vNear, 4000.0f * 50.0f * (1.0f - 1.5f / 10.0f) * 0.02f, 1.0f);
}

TEST(PhysicsBody, RigidbodyAddedAndRemovedAtRunTime) {
    PhysicsScene s;
    s.Box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SphereCollider* zombie = s.Sphere("zombie", Vec3(0, 3, 0), 0.5f);
    s.Step(5);
    // A collider without a Rigidbody is fixed scenery, so it hangs in the air at exactly its
    // starting height.
    EXPECT_EQ(zombie->transform().position().y, 3.0f);
    auto* rb = zombie->gameObject()->AddComponent<Rigidbody>();
    rb->SetMass(1000.0f);
    rb->SetDrag(2.0f);
    rb->SetAngularDrag(1.0f);
    EXPECT_EQ(zombie->attachedRigidbody(), rb);
    // The ground and other colliders without a Rigidbody are not counted.
    EXPECT_EQ(s.physics.bodyCount(), 1u);
    s.Step(20);
    float y = zombie->transform().position().y;
    EXPECT_LT(y, 3.0f);
    // Destroys the component, not the object. The checks come after a step, and the sphere itself
    // stays in the world.
    s.world.Destroy(rb);
    s.Step();
    EXPECT_EQ(s.physics.bodyCount(), 0u);
    EXPECT_EQ(zombie->attachedRigidbody(), nullptr);
    // Read again because the ball was falling when y was last taken.
    y = zombie->transform().position().y;
    s.Step(10);
    EXPECT_EQ(zombie->transform().position().y, y);  // scenery again
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast(Vec3(0, 10, 0), vec3::down, hit));
    EXPECT_EQ(hit.collider, zombie);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(PhysicsBody, SameInputsGiveTheSameResults) {
    // Builds a whole new scene on every call, so the two runs share no bodies or contacts. State
    // is copied out as plain floats because the body pointers are not valid once the scene is
    // gone.
    auto run = [] {
        PhysicsScene s;
        s.Box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        std::vector<Rigidbody*> bodies;
        // The columns are closer together than a ball's diameter of 0.8, so the balls collide with
        // one another and the order in which contacts are solved affects the result.
        for (int i = 0; i < 12; ++i) {
            Rigidbody* rb = s.Ball("ball" + std::to_string(i),
                                   Vec3(static_cast<float>(i % 3) * 0.7f, 1.0f + static_cast<float>(i) * 0.9f,
                                        static_cast<float>(i % 2) * 0.4f),
                                   0.4f, 1.0f + static_cast<float>(i), true);
            bodies.push_back(rb);
        }
        s.Step(20);
        for (Rigidbody* rb : bodies) rb->AddExplosionForce(500.0f, Vec3(0.3f, 0, 0.2f), 8.0f, 1.0f, ForceMode::Impulse);
        s.Step(100);
        std::vector<float> state;
        for (Rigidbody* rb : bodies) {
            Vec3 p = rb->transform().position();
            Quat q = rb->transform().rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return state;
    };
    std::vector<float> a = run(), b = run();
    // The byte comparison reads a.size() floats from both vectors, so their lengths must match
    // first.
    ASSERT_EQ(a.size(), b.size());
    // Compares bits rather than values, so even a difference in the last digit or in the sign of
    // zero fails.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

TEST(PhysicsBody, NumbersThatAreNotFiniteAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    PhysicsScene s;
    Rigidbody* grenade = s.Ball("grenade", Vec3(0, 5, 0), 0.2f, 1.0f);
    grenade->SetVelocity(Vec3(1, 0, 0));
    grenade->SetVelocity(Vec3(nan, 0, 0));  // a launch the formula cannot reach
    // Infinity is refused just like NaN, and so is a NaN explosion force; the velocity of 1 set
    // first has to survive all three calls.
    grenade->AddForce(Vec3(0, inf, 0));
    grenade->AddExplosionForce(nan, Vec3(0), 5.0f);
    s.Step(10);
    EXPECT_EQ(grenade->velocity(), Vec3(1, 0, 0));
    // Ten steps of 0.02 s at 1 m/s.
    EXPECT_NEAR(grenade->transform().position().x, 0.2f, 1e-4f);

    // A collider whose transform is not a number leaves the world until it is sound.
    BoxCollider* box = s.Box("box", Vec3(0, 0, 10), Vec3(2));
    box->transform().SetPosition(Vec3(nan, 0, 10));
    // No step comes between the move and the ray, so queries must pick up the changed transform
    // themselves.
    EXPECT_FALSE(s.physics.Raycast(Vec3(0), vec3::forward));
    // Stepping with the bad transform in place must not stop the collider from coming back
    // afterwards.
    s.Step();
    box->transform().SetPosition(Vec3(0, 0, 10));
    EXPECT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward));
}

TEST(PhysicsBody, LayerMatrixLetsChosenLayersPassThrough) {
    PhysicsScene s;
    s.world.layers().Define(20, "GhostTest");
    // A layer name that was not defined makes the call return false.
    EXPECT_FALSE(s.physics.IgnoreLayerCollision("GhostTest", "NoSuchLayer"));
    ASSERT_TRUE(s.physics.IgnoreLayerCollision("GhostTest", "Default"));
    // Ignoring is symmetric: setting the pair once must show in both orders.
    EXPECT_TRUE(s.physics.GetIgnoreLayerCollision(20, 0));
    EXPECT_TRUE(s.physics.GetIgnoreLayerCollision(0, 20));
    s.Box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Rigidbody* ghost = s.Ball("ghost", Vec3(0, 1, 0), 0.4f, 1.0f, true);
    // The layer changes after the ball's collider exists, so the filter has to follow the object's
    // current layer.
    ghost->gameObject()->SetLayer(20);
    Rigidbody* solid = s.Ball("solid", Vec3(3, 1, 0), 0.4f, 1.0f, true);
    s.Step(60);
    // The ground box spans y = -1 to 0, so a centre below -1 has gone right through it. The second
    // ball, left on its default layer, shows that the same ground still holds others.
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_GT(solid->transform().position().y, 0.3f);
}

}  // namespace
}  // namespace physics_test
