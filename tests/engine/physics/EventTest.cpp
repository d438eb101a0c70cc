#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A ball flying at 5 m/s along x through a trigger box at the origin.
struct PassThrough : PhysicsScene {
    BoxCollider* gate;
    EventRecorder* gateLog;
    Rigidbody* ball;
    EventRecorder* ballLog;

    PassThrough() {
        gate = Box("gate", Vec3(0), Vec3(1), 0, true);
        gateLog = gate->gameObject()->AddComponent<EventRecorder>();
        ball = Ball("ball", Vec3(-3, 0, 0), 0.25f, 1.0f);
        ballLog = ball->gameObject()->AddComponent<EventRecorder>();
        ball->SetVelocity(Vec3(5, 0, 0));
    }
};

// Enter once, then only stays, then exit once, and nothing after.
void ExpectEnterStayExit(const std::vector<std::string>& log, const std::string& other, const char* who) {
    ASSERT_GE(log.size(), 3u) << who;
    EXPECT_EQ(log.front(), "enter:" + other) << who;
    EXPECT_EQ(log.back(), "exit:" + other) << who;
    for (size_t i = 1; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], "stay:" + other) << who << " entry " << i;
}

TEST(PhysicsEvents, TriggerEnterStayExitFireOnceEachInOrder) {
    PassThrough s;
    s.Step(100);  // 2 s: the ball goes from x -3 to 7
    ExpectEnterStayExit(s.gateLog->log, "ball", "gate");
    ExpectEnterStayExit(s.ballLog->log, "gate", "ball");
    // Overlapping while within 0.75 of the centre: 1.5 m at 5 m/s, about 15 steps.
    EXPECT_NEAR(static_cast<int>(s.gateLog->log.size()), 15, 2);
    // Triggers do not stop bodies.
    EXPECT_NEAR(s.ball->transform().position().x, 7.0f, 1e-3f);
    EXPECT_EQ(s.gateLog->Count("collide:ball"), 0);
}

TEST(PhysicsEvents, StaticCollidersMovedIntoATriggerCount) {
    PhysicsScene s;
    BoxCollider* area = s.Box("area", Vec3(0), Vec3(2), 0, true);
    auto* log = area->gameObject()->AddComponent<EventRecorder>();
    SphereCollider* zombie = s.Sphere("zombie", Vec3(5, 0, 0), 0.3f);
    s.Step(2);
    EXPECT_TRUE(log->log.empty());
    zombie->transform().SetPosition(Vec3(0.5f, 0, 0));
    s.Step(3);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:zombie", "stay:zombie", "stay:zombie"}));
}

// A unit trigger box and a unit box, turned, just apart or just touching:
// face against face, an edge against a face, and two crossed edges (which
// only the axis across both edges separates).
TEST(PhysicsEvents, TriggerBoxesMeetTurnedBoxesExactly) {
    struct Case {
        const char* name;
        Vec3 turnA, turnB;  // degrees
        float x;            // of b's centre; a stands at the origin
        bool touching;
    };
    const float edge = 0.5f * std::sqrt(2.0f);  // half a unit square's diagonal
    const Case cases[] = {
        {"faces apart", Vec3(0), Vec3(0), 1.01f, false},
        {"faces into each other", Vec3(0), Vec3(0), 0.99f, true},
        {"edge short of a face", Vec3(0), Vec3(0, 45, 0), 0.5f + edge + 0.01f, false},
        {"edge into a face", Vec3(0), Vec3(0, 45, 0), 0.5f + edge - 0.01f, true},
        {"crossed edges apart", Vec3(0, 0, 45), Vec3(0, 45, 0), 2.0f * edge + 0.01f, false},
        {"crossed edges into each other", Vec3(0, 0, 45), Vec3(0, 45, 0), 2.0f * edge - 0.01f, true},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        BoxCollider* a = s.Box("a", Vec3(0), Vec3(1), 0, true);
        a->transform().SetRotation(Euler(c.turnA));
        auto* log = a->gameObject()->AddComponent<EventRecorder>();
        BoxCollider* b = s.Box("b", Vec3(c.x, 0, 0), Vec3(1));
        b->transform().SetRotation(Euler(c.turnB));
        s.Step(2);
        EXPECT_EQ(log->Count("enter:b"), c.touching ? 1 : 0) << c.name;
    }
}

// Pairs that did not move keep last step's answer; a shape or centre
// changed in place must still be seen. The block stands 1 cm off the area:
// their bounds (with Bullet's contact slack) overlap, the boxes do not.
TEST(PhysicsEvents, StaticPairsSeeShapesChangedInPlace) {
    PhysicsScene s;
    BoxCollider* area = s.Box("area", Vec3(0), Vec3(1), 0, true);
    auto* log = area->gameObject()->AddComponent<EventRecorder>();
    BoxCollider* block = s.Box("block", Vec3(1.01f, 0, 0), Vec3(1));
    s.Step(3);
    EXPECT_TRUE(log->log.empty());
    block->SetSize(Vec3(1.04f));  // now reaches x 0.49
    s.Step(2);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:block", "stay:block"}));
    block->SetSize(Vec3(1));
    s.Step(2);
    EXPECT_EQ(log->Count("exit:block"), 1);
    block->SetCenter(Vec3(-0.02f, 0, 0));  // the block itself stays; its box comes to x 0.49
    s.Step(1);
    EXPECT_EQ(log->Count("enter:block"), 2);
}

TEST(PhysicsEvents, MessagesReachTheBodyObjectToo) {
    PhysicsScene s;
    s.Box("pickup", Vec3(0), Vec3(1), 0, true);
    GameObject* root = s.Object("player", Vec3(-2, 0, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* rootLog = root->AddComponent<EventRecorder>();
    GameObject* hand = s.world.CreateObject("hand", &root->transform());
    hand->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* handLog = hand->AddComponent<EventRecorder>();
    rb->SetVelocity(Vec3(5, 0, 0));
    s.Step(20);
    ASSERT_FALSE(handLog->log.empty());
    EXPECT_EQ(handLog->log.front(), "enter:pickup");
    EXPECT_EQ(rootLog->log, handLog->log);
}

TEST(PhysicsEvents, DisablingAColliderEndsItsPairsWithoutExit) {
    PhysicsScene s;
    BoxCollider* area = s.Box("area", Vec3(0), Vec3(2), 0, true);
    auto* log = area->gameObject()->AddComponent<EventRecorder>();
    SphereCollider* inside = s.Sphere("inside", Vec3(0), 0.3f);
    s.Step(2);
    inside->SetEnabled(false);
    s.Step(2);
    inside->SetEnabled(true);
    s.Step(1);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter:inside", "stay:inside", "enter:inside"}));
}

TEST(PhysicsEvents, CollisionEnterFiresOnceWhenABallLands) {
    PhysicsScene s;
    BoxCollider* ground = s.Box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto* groundLog = ground->gameObject()->AddComponent<EventRecorder>();
    Rigidbody* ball = s.Ball("grenade", Vec3(0, 1.5f, 0), 0.25f, 1.0f, true);
    auto* ballLog = ball->gameObject()->AddComponent<EventRecorder>();
    s.Step(120);
    ASSERT_EQ(ballLog->log, (std::vector<std::string>{"collide:ground"}));
    ASSERT_EQ(groundLog->log, (std::vector<std::string>{"collide:grenade"}));
    const Collision& c = ballLog->collisions[0];
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject, ground->gameObject());
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // the ground's normal, toward the ball
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 1.0f);  // the ground comes up at the falling ball
    const Collision& g = groundLog->collisions[0];
    EXPECT_EQ(g.rigidbody, ball);
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST(PhysicsEvents, TwoColliderBodyReportsTheColliderThatTouched) {
    PhysicsScene s;
    s.Box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject* root = s.Object("barrel", Vec3(0, 2, 0));
    auto* upper = root->AddComponent<SphereCollider>();
    upper->SetRadius(0.3f);
    upper->SetCenter(Vec3(0, 0.6f, 0));
    GameObject* footObject = s.world.CreateObject("foot", &root->transform());
    auto* foot = footObject->AddComponent<SphereCollider>();
    foot->SetRadius(0.3f);
    root->AddComponent<Rigidbody>();
    auto* log = s.world.Find("ground")->AddComponent<EventRecorder>();
    s.Step(80);
    ASSERT_FALSE(log->log.empty());
    EXPECT_EQ(log->log.front(), "collide:foot");
    EXPECT_EQ(log->collisions.front().collider, foot);
}

TEST(PhysicsEvents, PickupThatDestroysItselfOnEnterHearsNoMore) {
    struct Pickup final : Behaviour {
        int* heard = nullptr;
        void OnTriggerEnter(Collider&) override {
            ++*heard;
            world().Destroy(gameObject());
        }
        void OnTriggerStay(Collider&) override { ++*heard; }
        void OnTriggerExit(Collider&) override { ++*heard; }
    };
    PassThrough s;
    int heard = 0;
    Handle<Pickup> handle(s.gate->gameObject()->AddComponent<Pickup>());
    handle->heard = &heard;
    s.Step(100);
    EXPECT_FALSE(handle);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(s.ballLog->log, (std::vector<std::string>{"enter:gate"}));
}

TEST(PhysicsEvents, ForcesFromFixedUpdateActInThatStep) {
    struct Thruster final : Behaviour {
        Rigidbody* body = nullptr;
        void FixedUpdate() override { body->AddForce(Vec3(0, 0, 8), ForceMode::Force); }
    };
    PhysicsScene s;
    Rigidbody* rb = s.Ball("tank", Vec3(0), 0.5f, 2.0f);
    rb->gameObject()->AddComponent<Thruster>()->body = rb;
    s.Step(5);
    EXPECT_EQ(rb->velocity().z, 5 * (8.0f * (0.02f / 2.0f)));
}

TEST(PhysicsEvents, ExceptionsInCallbacksAreContained) {
    struct Thrower final : Behaviour {
        int calls = 0;
        void OnTriggerEnter(Collider&) override {
            ++calls;
            throw std::runtime_error("boom");
        }
    };
    PassThrough s;
    auto* thrower = s.gate->gameObject()->AddComponent<Thrower>();
    s.Step(100);
    EXPECT_EQ(thrower->calls, 1);
    EXPECT_EQ(s.gateLog->Count("exit:ball"), 1);
}

}  // namespace
}  // namespace physics_test
