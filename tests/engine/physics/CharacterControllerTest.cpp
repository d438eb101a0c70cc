#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A floor whose top is y 0 and a standard controller (radius 0.5, height 2,
// centre 1 above its feet) standing on it at the origin.
struct Walker : PhysicsScene {
    CharacterController* cc;

    explicit Walker(const Vec3& feet = Vec3(0, 0.5f, 0)) {
        Box("floor", Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
        GameObject* player = Object("player", feet);
        cc = player->AddComponent<CharacterController>();
        cc->SetCenter(Vec3(0, 1, 0));
        Step();  // deltaTime is one fixed step from here on
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) cc->Move(Vec3(0, -0.2f, 0));
    }
    Vec3 feet() const { return cc->transform().position(); }
    void Walk(const Vec3& perMove, int moves) {
        for (int i = 0; i < moves; ++i) cc->Move(perMove + Vec3(0, -0.05f, 0));
    }
};

TEST(CharacterControllerMove, StandsOnTheFloorSkinWidthAboveItAndIsGrounded) {
    Walker w;
    EXPECT_TRUE(w.cc->isGrounded());
    EXPECT_NEAR(w.feet().y, w.cc->skinWidth, 2e-3f);
    // Standing still keeps it grounded; in the air it is not.
    w.cc->Move(Vec3(0));
    EXPECT_TRUE(w.cc->isGrounded());
    w.cc->transform().SetPosition(Vec3(0, 5, 0));
    CollisionFlags f = w.cc->Move(Vec3(0, -0.1f, 0));
    EXPECT_FALSE(w.cc->isGrounded());
    EXPECT_EQ(f, CollisionFlags::None);
    EXPECT_NEAR(w.feet().y, 4.9f, 1e-4f);
}

TEST(CharacterControllerMove, SlidesAlongAWall) {
    Walker w;
    w.Box("wall", Vec3(2, 2, 0), Vec3(1, 4, 60));  // face at x 1.5
    for (int i = 0; i < 10; ++i) {
        CollisionFlags f = w.cc->Move(Vec3(0.5f, -0.05f, 0.5f));
        if (i > 3) {
            EXPECT_TRUE(Any(f & CollisionFlags::Sides)) << "move " << i;
        }
    }
    // Stopped skin width short of the wall, carried on along it.
    EXPECT_NEAR(w.feet().x, 1.5f - 0.5f - w.cc->skinWidth, 0.01f);
    EXPECT_GT(w.feet().z, 4.5f);
    EXPECT_NEAR(w.feet().y, w.cc->skinWidth, 0.01f);
    EXPECT_TRUE(w.cc->isGrounded());
}

TEST(CharacterControllerMove, StopsSkinWidthShortOfCapsulesAndSpheres) {
    // Walking along +x at z 0 into each kind, its surface facing the walker at x 3.
    struct Case {
        const char* what;
        std::function<void(Walker&)> place;
    };
    const Case cases[] = {
        {"upright capsule", [](Walker& w) {
             auto* c = w.Object("it", Vec3(3.4f, 1, 0))->AddComponent<CapsuleCollider>();
             c->SetRadius(0.4f);
             c->SetHeight(2.0f);
         }},
        {"sphere at waist height", [](Walker& w) {
             w.Sphere("it", Vec3(3.6f, 1.0f, 0), 0.6f);
         }},
        {"leaning capsule", [](Walker& w) {
             GameObject* o = w.Object("it", Vec3(3.3f, 1, 0));
             o->transform().SetRotation(Euler(40.0f, 0.0f, 0.0f));  // leans along z: its nearest side stays at x 3
             auto* c = o->AddComponent<CapsuleCollider>();
             c->SetRadius(0.3f);
             c->SetHeight(2.0f);
         }},
        {"capsule on a kinematic body", [](Walker& w) {
             GameObject* o = w.Object("it", Vec3(3.4f, 1, 0));
             auto* c = o->AddComponent<CapsuleCollider>();
             c->SetRadius(0.4f);
             c->SetHeight(2.0f);
             o->AddComponent<Rigidbody>()->SetIsKinematic(true);
         }},
    };
    for (const Case& c : cases) {
        Walker w;
        c.place(w);
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < 12; ++i) f = w.cc->Move(Vec3(0.4f, -0.05f, 0));
        EXPECT_TRUE(Any(f & CollisionFlags::Sides)) << c.what;
        EXPECT_NEAR(w.feet().x, 3.0f - 0.5f - w.cc->skinWidth, 2e-3f) << c.what;
        EXPECT_NEAR(w.feet().z, 0.0f, 1e-3f) << c.what << ": a head-on stop, no slide";
        EXPECT_TRUE(w.cc->isGrounded()) << c.what;
    }
}

TEST(CharacterControllerMove, SlidesRoundACapsuleItMeetsOffCentre) {
    Walker w;
    auto* c = w.Object("post", Vec3(3.0f, 1, 0.3f))->AddComponent<CapsuleCollider>();
    c->SetRadius(0.3f);
    c->SetHeight(3.0f);
    for (int i = 0; i < 40; ++i) w.cc->Move(Vec3(0.25f, -0.05f, 0));
    EXPECT_GT(w.feet().x, 5.0f) << "went round it";
    EXPECT_LT(w.feet().z, -0.2f) << "on the side away from its centre";
    // Never inside the post's reach.
    Vec3 centre;
    float r, half;
    w.cc->WorldCapsule(centre, r, half);
    EXPECT_GT(Length(Vec2(centre.x - 3.0f, centre.z - 0.3f)), 0.8f - 1e-3f);
}

TEST(CharacterControllerMove, ClimbsStepsUpToStepOffsetOnly) {
    struct Case { float stepHeight; bool climbs; };
    for (auto c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        Walker w;
        w.Box("step", Vec3(0, c.stepHeight * 0.5f, 3), Vec3(4, c.stepHeight, 2));  // front face at z 2
        w.Walk(Vec3(0, 0, 0.1f), 40);
        if (c.climbs) {
            EXPECT_NEAR(w.feet().y, c.stepHeight + w.cc->skinWidth, 0.01f) << "step " << c.stepHeight;
            EXPECT_GT(w.feet().z, 2.5f) << "step " << c.stepHeight;
        } else {
            EXPECT_NEAR(w.feet().y, w.cc->skinWidth, 0.01f) << "step " << c.stepHeight;
            // Held back by the step's edge or face, never on or in it.
            EXPECT_LT(w.feet().z, 2.0f - 0.5f) << "step " << c.stepHeight;
            EXPECT_GT(w.feet().z, 1.3f) << "step " << c.stepHeight;
        }
        EXPECT_TRUE(w.cc->isGrounded()) << "step " << c.stepHeight;
    }
}

TEST(CharacterControllerMove, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case { float degrees; bool climbs; };
    for (auto c : {Case{20.0f, true}, Case{40.0f, true}, Case{60.0f, false}}) {
        Walker w;
        // A long plank tilted about x, rising toward +z, its lower edge at z 2.
        BoxCollider* ramp = w.Box("ramp", Vec3(0), Vec3(6, 0.2f, 20));
        float a = c.degrees * kDeg2Rad;
        ramp->transform().SetRotation(Euler(-c.degrees, 0, 0));
        ramp->transform().SetPosition(Vec3(0, 10.0f * std::sin(a) - 0.1f * std::cos(a), 2 + 10.0f * std::cos(a)));
        w.Walk(Vec3(0, 0, 0.05f), 120);
        if (c.climbs) {
            EXPECT_GT(w.feet().y, 1.0f) << c.degrees << " degrees";
        } else {
            EXPECT_LT(w.feet().y, 0.35f) << c.degrees << " degrees";
        }
    }
}

TEST(CharacterControllerMove, LargeMovesDoNotTunnel) {
    struct Case { const char* name; Vec3 start; Vec3 move; Vec3 expect; };
    for (auto c : {Case{"fall onto the floor", Vec3(0, 5, 0), Vec3(0, -20, 0), Vec3(0, 0.08f, 0)},
                   Case{"run into a thin wall", Vec3(0, 0.08f, 0), Vec3(0, -0.05f, 6), Vec3(0, 0.08f, 3 - 0.05f - 0.58f)}}) {
        Walker w;
        w.Box("thin", Vec3(0, 2, 3), Vec3(6, 4, 0.1f));
        w.cc->transform().SetPosition(c.start);
        w.cc->Move(c.move);
        Vec3 p = w.feet();
        EXPECT_NEAR(p.y, c.expect.y, 0.01f) << c.name;
        EXPECT_NEAR(p.z, c.expect.z, 0.01f) << c.name;
    }
}

TEST(CharacterControllerMove, StaysOutOfCornersAndUnderCeilings) {
    Walker w;
    w.Box("east", Vec3(2, 2, 0), Vec3(1, 4, 10));
    w.Box("north", Vec3(0, 2, 2), Vec3(10, 4, 1));
    for (int i = 0; i < 30; ++i) w.cc->Move(Vec3(0.3f, -0.05f, 0.3f));
    EXPECT_NEAR(w.feet().x, 1.5f - 0.58f, 0.01f);
    EXPECT_NEAR(w.feet().z, 1.5f - 0.58f, 0.01f);
    // A jump under a low ceiling stops at it.
    w.Box("ceiling", Vec3(-4, 2.5f, -4), Vec3(4, 0.2f, 4));
    w.cc->transform().SetPosition(Vec3(-4, 0.08f, -4));
    CollisionFlags f = w.cc->Move(Vec3(0, 1, 0));
    EXPECT_TRUE(Any(f & CollisionFlags::Above));
    EXPECT_NEAR(w.feet().y + 2.0f, 2.4f - 0.08f, 0.01f);
}

TEST(CharacterControllerMove, PushedOutOfWhatMovesIntoIt) {
    Walker w;
    BoxCollider* crate = w.Box("crate", Vec3(0, 1, 5), Vec3(1, 2, 1));
    crate->transform().SetPosition(Vec3(0.3f, 1, 0));  // into the capsule
    w.cc->Move(Vec3(0, -0.05f, 0));
    Vec3 c = w.feet() + Vec3(0, 1, 0);
    // Out of the crate: its side at x -0.2 is at least the radius away.
    EXPECT_LE(c.x, -0.2f - 0.5f + 1e-3f);
}

TEST(CharacterControllerMove, DisabledControllerDoesNotMove) {
    Walker w;
    Vec3 before = w.feet();
    w.cc->SetEnabled(false);
    EXPECT_EQ(w.cc->Move(Vec3(1, 0, 1)), CollisionFlags::None);
    EXPECT_EQ(w.feet(), before);
    // A disabled controller is no collider either.
    EXPECT_TRUE(w.physics.OverlapSphere(before + Vec3(0, 1, 0), 0.1f).empty());
}

TEST(CharacterControllerMove, MoveThatIsNotANumberIsRefused) {
    Walker w;
    Vec3 before = w.feet();
    EXPECT_EQ(w.cc->Move(Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0)), CollisionFlags::None);
    EXPECT_EQ(w.feet(), before);
}

TEST(CharacterControllerMove, VelocityIsTheLastDisplacementOverDeltaTime) {
    Walker w;
    Vec3 before = w.feet();
    w.cc->Move(Vec3(0.1f, -0.01f, 0));
    Vec3 moved = w.feet() - before;
    Vec3 v = w.cc->velocity();
    EXPECT_NEAR(v.x, moved.x / 0.02f, 1e-3f);
    EXPECT_NEAR(v.x, 5.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);  // held up by the floor
}

TEST(CharacterControllerMove, IsSeenByOverlapsAndTriggers) {
    Walker w;
    BoxCollider* pickup = w.Box("pickup", Vec3(0, 0.5f, 3), Vec3(1), 0, true);
    auto* log = pickup->gameObject()->AddComponent<EventRecorder>();
    auto found = w.physics.OverlapSphere(w.feet() + Vec3(0, 1, 0), 0.1f);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"player"}));
    for (int i = 0; i < 30 && log->Count("enter:player") == 0; ++i) {
        w.cc->Move(Vec3(0, -0.05f, 0.1f));
        w.Step();
    }
    EXPECT_EQ(log->Count("enter:player"), 1);
    // Triggers do not block it.
    w.Walk(Vec3(0, 0, 0.1f), 30);
    EXPECT_GT(w.feet().z, 4.0f);
}

TEST(CharacterControllerMove, IgnoresItsOwnCollidersAndOtherLayersWhenTold) {
    Walker w;
    w.world.layers().Define(21, "GhostWalker");
    // A hit-zone box inside the capsule, on the player's own child.
    GameObject* zone = w.world.CreateObject("zone", &w.cc->transform());
    zone->transform().SetLocalPosition(Vec3(0, 1, 0.3f));
    zone->AddComponent<BoxCollider>()->SetSize(Vec3(0.6f));
    w.Walk(Vec3(0, 0, 0.1f), 10);
    EXPECT_NEAR(w.feet().z, 1.0f, 1e-3f);
    // A wall on a layer that does not collide with the player's is walked through.
    BoxCollider* wall = w.Box("glass", Vec3(0, 2, 3), Vec3(4, 4, 0.5f), 21);
    ASSERT_TRUE(w.physics.IgnoreLayerCollision("GhostWalker", "Default"));
    w.Walk(Vec3(0, 0, 0.1f), 40);
    EXPECT_GT(w.feet().z, 4.5f);
    (void)wall;
}

}  // namespace
}  // namespace physics_test
