/*
 * Runs the GameUtils helpers against real engine objects and compares the results with values
 * worked out by hand. Each test that needs objects creates its own World, so no state passes from
 * one test to the next and their order does not matter. Time moves only when a test calls Step,
 * which makes the delayed calls exact to the frame. The cloning test needs no world: it uses two
 * small structs that show their members to a visitor through Reflect.
 */
#include <gtest/gtest.h>

#include "data/GameUtils.h"

#include <algorithm>

#include "engine/physics/SphereCollider.h"

using Quellmarch::GameUtils;
using Quellmarch::Side;

namespace {

TEST(GameUtils, SideTowardsAPoint) {
    engine::World w;
    engine::GameObject* o = w.CreateObject("o");
    o->transform().SetPosition({1, 0, 1});
    o->transform().SetRotation(engine::Euler(0, 90, 0));  // facing +X
    struct Case { engine::Vec3 point; Side side; };
    // With the object facing +X, its left is +Z and its right is -Z: the point (1,0,5) lies 4
    // along +Z from the object at (1,0,1), hence Left. The last case is the object's own position,
    // where there is no direction at all and the answer falls to Front.
    for (auto c : {Case{{5, 0, 1}, Side::Front}, Case{{1, 0, 5}, Side::Left}, Case{{-3, 0, 1}, Side::Back},
                   Case{{1, 0, -3}, Side::Right}, Case{{1, 0, 1}, Side::Front}}) {
        EXPECT_EQ(GameUtils::GetSideTowards(o, c.point), c.side)
            << c.point.x << "," << c.point.z;
    }
    // Exact ties go to the earlier side; unrotated so the dot products are exact.
    o->transform().SetRotation(engine::Identity());
    // Unrotated, front is +Z and right is +X. The point (2,0,2) is (1,0,1) away from the object,
    // equally far to the front and to the right. The three ties together fix the order Front,
    // Left, Back, Right.
    EXPECT_EQ(GameUtils::GetSideTowards(o, {2, 0, 2}), Side::Front) << "front and right";
    EXPECT_EQ(GameUtils::GetSideTowards(o, {0, 0, 0}), Side::Left) << "left and back";
    EXPECT_EQ(GameUtils::GetSideTowards(o, {2, 0, 0}), Side::Back) << "back and right";
}

TEST(GameUtils, SettersChangeOneComponentOnly) {
    engine::World w;
    engine::GameObject* parent = w.CreateObject("p");
    parent->transform().SetPosition({10, 0, 0});
    engine::GameObject* o = w.CreateObject("o", &parent->transform());
    o->transform().SetPosition({11, 2, 3});
    o->transform().SetRotation(engine::Euler(10, 20, 30));
    GameUtils::SetPositionY(o, 5);
    // The parent stands at x = 10, so a local x of -1 gives the world x of 9 checked below.
    // SetPositionY, in contrast, works in world space.
    GameUtils::SetLocalPositionX(o, -1);
    engine::Vec3 p = o->transform().position();
    EXPECT_NEAR(p.x, 9, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    EXPECT_NEAR(p.z, 3, 1e-4f);
    GameUtils::SetRotationY(o, 200);
    engine::Vec3 e = o->transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-2f);
    EXPECT_NEAR(e.y, 200, 1e-2f);
    EXPECT_NEAR(e.z, 30, 1e-2f);
    GameUtils::SetRotationX(o, -20);
    // Angles are read back in the range from 0 to 360, so the -20 that was set comes back as 340.
    EXPECT_NEAR(o->transform().eulerAngles().x, 340, 1e-2f);
    GameUtils::SetLocalRotationZ(o, 45);
    EXPECT_NEAR(o->transform().localEulerAngles().z, 45, 1e-2f);
}

TEST(GameUtils, DelayRunsOnALaterFrameAndDiesWithDeactivation) {
    struct Owner : engine::Behaviour {};
    engine::World w;
    engine::GameObject* o = w.CreateObject("o");
    auto* owner = o->AddComponent<Owner>();
    int ran = 0;
    // Even a delay of zero does not run inside the call; the action waits for the next Step.
    GameUtils::Delay(owner, [&] { ran++; }, 0.0f);
    EXPECT_EQ(ran, 0);
    w.Step(0.02f);
    EXPECT_EQ(ran, 1);
    auto h = GameUtils::Delay(owner, [&] { ran++; }, 0.5f);
    // Deactivating the owner drops the waiting action and activating it again does not bring it
    // back. The 40 steps of 0.02 seconds make 0.8, well past the delay of 0.5.
    o->SetActive(false);
    o->SetActive(true);
    for (int i = 0; i < 40; ++i) w.Step(0.02f);
    EXPECT_EQ(ran, 1);
    h = GameUtils::Delay(owner, [&] { ran++; }, 0.1f);
    // The handle cancels one action while its owner stays active. Ten steps cover 0.2 seconds,
    // twice the delay.
    h.Cancel();
    for (int i = 0; i < 10; ++i) w.Step(0.02f);
    EXPECT_EQ(ran, 1);
}

TEST(GameUtils, ComponentsInDescendantsDepthFirstWithoutSelf) {
    struct Tag : engine::Behaviour {};
    engine::World w;
    engine::GameObject* root = w.CreateObject("root");
    root->AddComponent<Tag>();
    // The root carries a Tag itself, so an empty result shows that the search leaves out the
    // object it starts from.
    EXPECT_TRUE(GameUtils::GetComponentsInDescendants<Tag>(root).empty());
    engine::GameObject* a = w.CreateObject("a", &root->transform());
    engine::GameObject* a1 = w.CreateObject("a1", &a->transform());
    engine::GameObject* b = w.CreateObject("b", &root->transform());
    Tag* ta = a->AddComponent<Tag>();
    Tag* ta1 = a1->AddComponent<Tag>();
    Tag* tb = b->AddComponent<Tag>();
    Tag* tb2 = b->AddComponent<Tag>();
    a1->SetActive(false);  // inactive ones count too
    // The child a1 comes before its parent's sibling b, and two components on one object keep the
    // order in which they were added.
    EXPECT_EQ(GameUtils::GetComponentsInDescendants<Tag>(root), (std::vector<Tag*>{ta, ta1, tb, tb2}));
}

TEST(GameUtils, RectangleHelpersSetOneEdgeOrSize) {
    engine::World w;
    engine::GameObject* o = w.CreateObject("panel");
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};  // stretched over its parent
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0, 0};
    GameUtils::SetLeft(rect, 20);
    GameUtils::SetRight(rect, 30);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 20);
    // The right offset is measured from the parent's right edge with positive x to the right, so
    // an inset of 30 is stored as -30, while the left inset of 20 keeps its sign.
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -30);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 0) << "the other edges stay";
    EXPECT_FLOAT_EQ(rect->offsetMax().y, 0);
    GameUtils::SetAnchoredY(rect, 15);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 15);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 20) << "moving vertically keeps the insets";
    GameUtils::SetHeight(rect, 40);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 40);
    GameUtils::SetLeft(nullptr, 1);  // no rectangle: nothing happens
}

TEST(GameUtils, OverlapSphereComponentsListsOnePerCollider) {
    struct Target : engine::Behaviour {};
    engine::World w;
    auto place = [&](const char* name, engine::Vec3 at, int colliders, bool target) {
        engine::GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        for (int i = 0; i < colliders; ++i) o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        if (target) o->AddComponent<Target>();
        return o;
    };
    engine::GameObject* two = place("two colliders", {1, 0, 0}, 2, true);
    place("no target", {0, 0, 1}, 1, false);
    place("far away", {30, 0, 0}, 1, true);
    engine::GameObject* other = place("other layer", {-1, 0, 0}, 1, true);
    other->SetLayer(engine::Layers::IgnoreRaycast);
    std::vector<Target*> found = GameUtils::OverlapSphereComponents<Target>(w, {0, 0, 0}, 2.0f);
    // The result has one entry per collider hit, so an object with two colliders is listed twice.
    // A caller that must act once per object has to remove the duplicates.
    EXPECT_EQ(std::count(found.begin(), found.end(), two->GetComponent<Target>()), 2);
    EXPECT_EQ(std::count(found.begin(), found.end(), other->GetComponent<Target>()), 1) << "any layer";
    // Two entries from the object with two colliders and one from the other layer. The object
    // without a Target and the one 30 units away add nothing.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(GameUtils::OverlapSphereComponents<Target>(w, {0, 0, 0}, -1.0f).empty());
}

// These two structs stand outside the test because a class local to a function cannot have a
// member template such as Reflect.
struct Inner {
    int v = 1;
    template <class V>
    void Reflect(V& f) { f("v", v); }
};
struct Outer {
    // A list inside an optional makes the clone handle both an absent value and nested reflected
    // elements.
    std::optional<std::vector<Inner>> list;
    std::string s = "a";
    template <class V>
    void Reflect(V& f) {
        f("list", list);
        f("s", s);
    }
};

TEST(GameUtils, DeepCloneSharesNothing) {
    Outer source;
    source.list = std::vector<Inner>{Inner{3}};
    Outer copy = GameUtils::DeepClone(source);
    ASSERT_TRUE(copy.list.has_value());
    // Growing the list and changing an element test two ways of sharing: if the copy used the
    // source's storage, the source would show two elements or a first value of 9.
    copy.list->push_back(Inner{4});
    (*copy.list)[0].v = 9;
    EXPECT_EQ(source.list->size(), 1u);
    EXPECT_EQ((*source.list)[0].v, 3);
    // A plain value with no Reflect member can be cloned as well.
    EXPECT_EQ(GameUtils::DeepClone(42), 42);
    EXPECT_TRUE(GameUtils::IntToBool(-2));
    EXPECT_EQ(GameUtils::BoolToInt(false), 0);
}

}  // namespace
