/*
 * Checks raycasts, sphere casts, overlaps, closest points and the collection of static triangles
 * against shapes whose answers can be worked out by hand. Tests build their own PhysicsScene, so
 * colliders of one cannot show up in another. Many queries are asked straight after a collider is
 * created, moved, reshaped, disabled or given another layer, with no Step between, because the
 * answer must match the scene at that moment. Hits and overlaps are expected nearest first, with
 * equal distances settled by creation order, and the lists of names depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using QTI = QueryTriggerInteraction;

TEST(PhysicsQuery, RayThroughTwoBoxesGivesTwoOrderedHits) {
    PhysicsScene s;
    // The farther box is created first, so the expected order can only come from sorting by
    // distance. With half size 1 the near faces lie at z 4 and z 9, while "aside" spans x 4 to 6
    // and is missed.
    s.Box("far", Vec3(0, 0, 10), Vec3(2));
    s.Box("near", Vec3(0, 0, 5), Vec3(2));
    s.Box("aside", Vec3(5, 0, 7), Vec3(2));

    auto hits = s.physics.RaycastAll(Vec3(0), vec3::forward);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "far"}));
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hits[0].transform, &hits[0].collider->transform());

    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    // A limit short of the first box finds nothing; one between them finds one.
    EXPECT_FALSE(s.physics.Raycast(Vec3(0), vec3::forward, 3.9f));
    // The limit of 8 lies between the faces at 4 and 9.
    EXPECT_EQ(s.physics.RaycastAll(Vec3(0), vec3::forward, 8.0f).size(), 1u);
}

TEST(PhysicsQuery, RayStartingInsideAColliderDoesNotSeeIt) {
    PhysicsScene s;
    // Spans z -2 to 2 around the origin. The ray must not report the far wall at z 2 on its way
    // out either, so "ahead" is both the only hit and the nearest.
    s.Box("around", Vec3(0), Vec3(4));
    s.Box("ahead", Vec3(0, 0, 10), Vec3(2));
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward)), (std::vector<std::string>{"ahead"}));
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "ahead");
}

TEST(PhysicsQuery, TriggerIsFoundOrSkippedByTheOption) {
    // Collide and Ignore are each paired with the opposite global setting, which shows that an
    // explicit option overrides it. UseGlobal is tried with both settings and must follow them.
    struct Case { QTI option; bool global; bool found; };
    for (auto c : {Case{QTI::Collide, false, true}, Case{QTI::Ignore, true, false}, Case{QTI::UseGlobal, true, true},
                   Case{QTI::UseGlobal, false, false}}) {
        PhysicsScene s;
        s.physics.queriesHitTriggers = c.global;
        // The near face is at z 4. The overlap spheres below, centred at z 3 with radius 1.5,
        // reach z 4.5 and so touch the trigger; an empty result can only come from the option.
        s.Box("trigger", Vec3(0, 0, 5), Vec3(2), 0, true);
        std::string label = "option " + std::to_string(static_cast<int>(c.option)) + " global " + std::to_string(c.global);
        RaycastHit hit;
        EXPECT_EQ(s.physics.Raycast(Vec3(0), vec3::forward, hit, 100.0f, Layers::kDefaultRaycast, c.option), c.found)
            << label;
        EXPECT_EQ(s.physics.RaycastAll(Vec3(0), vec3::forward, 100.0f, Layers::kDefaultRaycast, c.option).size(),
                  c.found ? 1u : 0u)
            << label;
        EXPECT_EQ(s.physics.SphereCast(Vec3(0), 0.5f, vec3::forward, hit, 100.0f, Layers::kDefaultRaycast, c.option),
                  c.found)
            << label;
        EXPECT_EQ(s.physics.OverlapSphere(Vec3(0, 0, 3), 1.5f, Layers::kAll, c.option).size(), c.found ? 1u : 0u)
            << label;
        EXPECT_EQ(s.physics.CheckSphere(Vec3(0, 0, 3), 1.5f, Layers::kAll, c.option), c.found) << label;
    }
    // The default includes triggers.
    PhysicsScene s;
    s.Box("trigger", Vec3(0, 0, 5), Vec3(2), 0, true);
    EXPECT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward));
    EXPECT_EQ(s.physics.OverlapSphere(Vec3(0, 0, 5), 0.1f).size(), 1u);
}

TEST(PhysicsQuery, DisabledCollidersAreSkipped) {
    // Two ways to take a collider out of play: disabling the component itself, or deactivating the
    // object that owns it. Queries must treat both alike.
    struct Case { const char* how; bool viaObject; };
    for (auto c : {Case{"collider disabled", false}, Case{"object inactive", true}}) {
        PhysicsScene s;
        BoxCollider* box = s.Box("box", Vec3(0, 0, 5), Vec3(2));
        // Proves the box is found to begin with, so the misses below are due to the switch and not
        // to a badly placed ray.
        ASSERT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward)) << c.how;
        if (c.viaObject) box->gameObject()->SetActive(false);
        else box->SetEnabled(false);
        RaycastHit hit;
        EXPECT_FALSE(s.physics.Raycast(Vec3(0), vec3::forward)) << c.how;
        EXPECT_TRUE(s.physics.RaycastAll(Vec3(0), vec3::forward).empty()) << c.how;
        EXPECT_FALSE(s.physics.SphereCast(Vec3(0), 0.5f, vec3::forward, hit)) << c.how;
        EXPECT_TRUE(s.physics.OverlapSphere(Vec3(0, 0, 5), 1.0f).empty()) << c.how;
        EXPECT_FALSE(s.physics.CheckSphere(Vec3(0, 0, 5), 1.0f)) << c.how;
        // Enabled again in the same frame, it is seen at once.
        if (c.viaObject) box->gameObject()->SetActive(true);
        else box->SetEnabled(true);
        EXPECT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward)) << c.how;
    }
}

TEST(PhysicsQuery, CollidersCreatedOrMovedThisFrameAreSeenAtOnce) {
    PhysicsScene s;
    // The step comes before the box exists. Nothing from here to the end of the test steps the
    // world again, so each query has to pick up the pending changes by itself.
    s.Step();
    BoxCollider* box = s.Box("fresh", Vec3(0, 0, 5), Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward, hit));
    EXPECT_EQ(hit.collider, box);

    // The near face moves from z 4 to z 19. The overlap at the old centre then checks that nothing
    // is left behind there.
    box->transform().SetPosition(Vec3(0, 0, 20));
    ASSERT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 19.0f, 1e-3f);
    EXPECT_TRUE(s.physics.OverlapSphere(Vec3(0, 0, 5), 1.0f).empty());

    // Moving the parent moves the child's collider too: the box ends at z 10.
    GameObject* parent = s.Object("parent", Vec3(0));
    box->transform().SetParent(&parent->transform());
    // The box stood at z 20 under a parent at the origin, so it lands at z 10 with its near face
    // at z 9. Seen from z -20 that is a distance of 29.
    parent->transform().SetPosition(Vec3(0, 0, -10));
    ASSERT_TRUE(s.physics.Raycast(Vec3(0, 0, -20), vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 29.0f, 1e-3f);

    // Shape changes are seen at once too.
    box->SetSize(Vec3(10));
    // Half size 5 brings the near face from z 9 to z 5, which is 25 from the ray's origin.
    ASSERT_TRUE(s.physics.Raycast(Vec3(0, 0, -20), vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 25.0f, 1e-3f);
}

// A moving collider keeps roomy bounds and leaves them only every few
// steps; queries in between must still answer at the exact place. Two
// colliders share a transform; one goes, the other still follows it.
TEST(PhysicsQuery, SmallMovesAreSeenExactlyAndSharedTransformsKeepTheirColliders) {
    PhysicsScene s;
    GameObject* mover = s.Object("mover", Vec3(0, 0, 5));
    auto* sphere = mover->AddComponent<SphereCollider>();
    sphere->SetRadius(0.1f);
    auto* box = mover->AddComponent<BoxCollider>();
    box->SetSize(Vec3(0.2f));
    // Lifts the box 2 above the sphere on the same object. Rays at y 0 can then meet only the
    // sphere and checks at y 2 only the box, so each collider is followed separately.
    box->SetCenter(Vec3(0, 2, 0));
    s.Step();
    for (int i = 1; i <= 12; ++i) {
        const float x = 0.05f * static_cast<float>(i);  // 5 cm a step: within the room for a while
        mover->transform().SetPosition(Vec3(x, 0, 5));
        s.Step();
        RaycastHit hit;
        EXPECT_TRUE(s.physics.Raycast(Vec3(x, 0, 0), vec3::forward, hit)) << i;
        // The sphere reaches 0.1 to each side, so a ray 0.15 behind its centre passes 0.05 clear
        // of it. An answer taken from roomy bounds instead of the shape could report a hit here.
        EXPECT_FALSE(s.physics.Raycast(Vec3(x - 0.15f, 0, 0), vec3::forward, hit)) << i;  // where it was
        EXPECT_TRUE(s.physics.CheckSphere(Vec3(x, 2, 5), 0.05f)) << i;
        // The probe reaches x - 0.15 and the box begins at x - 0.1, again a gap of 0.05.
        EXPECT_FALSE(s.physics.CheckSphere(Vec3(x - 0.2f, 2, 5), 0.05f)) << i;
    }
    // Destroys only the sphere component; the object and its box live on. The next move must still
    // carry the box along, and the ray at y 0 must find nothing at the new place.
    s.world.Destroy(sphere);
    s.Step();
    mover->transform().SetPosition(Vec3(3, 0, 5));
    RaycastHit hit;
    EXPECT_FALSE(s.physics.Raycast(Vec3(3, 0, 0), vec3::forward, hit));
    EXPECT_TRUE(s.physics.CheckSphere(Vec3(3, 2, 5), 0.05f));
    // 0.6 is where the loop left the box (12 moves of 0.05), so this looks for a leftover at the
    // last place before the jump.
    EXPECT_FALSE(s.physics.CheckSphere(Vec3(0.6f, 2, 5), 0.05f));
}

// Moves one collider a frame in Update and asks straight after, as a
// zombie turning and then checking its reach does.
class MoveThenAsk final : public Behaviour {
public:
    // Filled by the test and not owned. Box i is expected to have half size 1 and is moved along
    // its own lane at x = 10 * i, so no ray meets a neighbour.
    std::vector<BoxCollider*> boxes;
    // A miss is stored as -1, which can never pass for the expected distance, as that is at least
    // 4.
    std::vector<std::pair<float, float>> seen;  // ray hit distance after each move, and where it should be

protected:
    void Update() override {
        PhysicsWorld& physics = PhysicsWorld::Of(world());
        for (size_t i = 0; i < boxes.size(); ++i) {
            // The counter advances once per box, not once per frame, so the depth changes from one
            // query to the next. It runs 5, 8, 11, 7, 10, 6, 9 and then repeats, always between 5
            // and 11.
            const float x = static_cast<float>(i) * 10.0f, z = 5.0f + static_cast<float>((frames_++ * 3) % 7);
            boxes[i]->transform().SetPosition(Vec3(x, 0, z));
            RaycastHit hit;
            bool found = physics.Raycast(Vec3(x, 0, 0), vec3::forward, hit, 50.0f, Layers::kAll);
            seen.emplace_back(found ? hit.distance : -1.0f, z - 1.0f);
            // At z 40 the near face is at 39, still inside the ray's limit of 50. If the next move
            // of this box were overlooked, the ray would report 39 instead of the expected
            // distance.
            boxes[i]->transform().SetPosition(Vec3(x, 0, 40.0f));  // out of the way again
        }
    }

private:
    int frames_ = 0;
};

TEST(PhysicsQuery, MovesAnywhereInATreeAreSeenByTheNextQuery) {
    PhysicsScene s;
    // Scenery the moves must not disturb.
    for (int i = 0; i < 50; ++i) s.Box("wall", Vec3(-100.0f - static_cast<float>(i) * 3.0f, 0, 0), Vec3(1));
    GameObject* root = s.Object("root", Vec3(0));
    GameObject* mid = s.world.CreateObject("mid", &root->transform());
    GameObject* leaf = s.world.CreateObject("leaf", &mid->transform());
    // The only collider in this tree sits on the leaf, two levels below root, so moves of root and
    // mid reach it solely through the hierarchy.
    leaf->AddComponent<BoxCollider>()->SetSize(Vec3(2));
    GameObject* other = s.Object("other", Vec3(0, 50, 0));
    s.Step();
    // Returns the distance to the first hit along +z, or -1 for none, so a miss fails the
    // comparison with a readable number.
    auto distanceAhead = [&](const Vec3& from) {
        RaycastHit hit;
        return s.physics.Raycast(from, vec3::forward, hit, 100.0f, Layers::kAll) ? hit.distance : -1.0f;
    };
    // Puts the leaf at z 10, with its near face at 9. The local move of mid below adds 5 to that:
    // leaf at z 15, face at 14.
    root->transform().SetPosition(Vec3(0, 0, 10));
    EXPECT_NEAR(distanceAhead(Vec3(0)), 9.0f, 1e-3f);
    mid->transform().SetLocalPosition(Vec3(0, 0, 5));  // the grandparent of nothing but the collider's parent
    EXPECT_NEAR(distanceAhead(Vec3(0)), 14.0f, 1e-3f);
    // Into a tree that held no collider until now, which then moves.
    mid->transform().SetParent(&other->transform(), false);
    // With false, mid keeps its local position of z 5 under the new parent. Once other stands at
    // the origin the leaf is at z 5 and its face at 4; had the world position been kept, the box
    // would now lie at y -50, out of the ray's path.
    other->transform().SetPosition(Vec3(0, 0, 0));
    EXPECT_NEAR(distanceAhead(Vec3(0)), 4.0f, 1e-3f);
    root->transform().SetPosition(Vec3(0, 0, 30));  // the old parent moves on alone
    EXPECT_NEAR(distanceAhead(Vec3(0)), 4.0f, 1e-3f);
    // A layer set on the whole tree filters at once, moved or not.
    other->SetLayerRecursively(4);
    RaycastHit hit;
    // The same ray is asked with only layer 4 and then with everything but layer 4. The pair shows
    // that the leaf really left its old layer and was not merely added to the new one.
    EXPECT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward, hit, 100.0f, 1u << 4));
    EXPECT_FALSE(s.physics.Raycast(Vec3(0), vec3::forward, hit, 100.0f, ~(1u << 4)));
    // Moved and destroyed in one frame: the query after the frame neither
    // sees it nor trips over it.
    other->transform().SetPosition(Vec3(0, 0, 1));
    // The leaf goes with its parent. It would otherwise stand at z 6, right in the path of the ray
    // below, which accepts all layers.
    s.world.Destroy(mid);
    s.Step();
    EXPECT_FALSE(s.physics.Raycast(Vec3(0), vec3::forward, hit, 100.0f, Layers::kAll));

    // Moves and queries interleaved inside one Update.
    GameObject* asker = s.Object("asker", Vec3(0, -50, 0));
    auto* ask = asker->AddComponent<MoveThenAsk>();
    for (int i = 0; i < 3; ++i) {
        // Half size 1 matches the z - 1 that MoveThenAsk expects, and the x spacing of 10 matches
        // its lanes.
        auto* b = s.Box("mover", Vec3(static_cast<float>(i) * 10.0f, 0, 5.0f + static_cast<float>(i)), Vec3(2));
        ask->boxes.push_back(b);
    }
    s.Step(3);
    // Three boxes in each of three frames. Checking the count first keeps the loop below from
    // passing on an empty list.
    ASSERT_EQ(ask->seen.size(), 9u);
    for (size_t k = 0; k < ask->seen.size(); ++k) EXPECT_NEAR(ask->seen[k].first, ask->seen[k].second, 1e-3f) << k;
}

TEST(PhysicsQuery, OverlapsReportEachColliderOnceNearestFirst) {
    PhysicsScene s;
    // A mesh of many triangles, all inside the sphere.
    auto* mesh = s.Object("mesh", Vec3(0, 0, 1))->AddComponent<MeshCollider>();
    std::vector<Vec3> verts;
    std::vector<int> tris;
    // Eight separate triangles side by side from x -0.8 to 0.8, sharing no vertices. In the world
    // they lie at z 1 to 1.5, so several can touch the query while the collider may be listed only
    // once.
    for (int i = 0; i < 8; ++i) {
        float x = static_cast<float>(i) * 0.2f - 0.8f;
        int base = static_cast<int>(verts.size());
        verts.insert(verts.end(), {Vec3(x, 0, 0), Vec3(x, 0, 0.5f), Vec3(x + 0.2f, 0, 0)});
        tris.insert(tris.end(), {base, base + 1, base + 2});
    }
    mesh->SetMesh(verts, tris);
    s.Box("box", Vec3(2, 0, 0), Vec3(1));
    // One object with two colliders: two entries.
    GameObject* twin = s.Object("twin", Vec3(-2.2f, 0, 0));
    twin->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* second = twin->AddComponent<SphereCollider>();
    second->SetRadius(0.5f);
    // The second sphere sits 0.5 higher and is therefore slightly farther from the origin than the
    // first: about 1.76 against 1.7.
    second->SetCenter(Vec3(0, 0.5f, 0));
    s.Sphere("outside", Vec3(10, 0, 0), 0.5f);

    // Distances from the centre to the nearest surface are 1 for the mesh, 1.5 for the box and
    // about 1.7 and 1.76 for the twins, which gives the expected order. "outside" begins at x 9.5,
    // beyond the radius of 3.
    auto found = s.physics.OverlapSphere(Vec3(0), 3.0f);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"mesh", "box", "twin", "twin"}));

    // Along the x axis: the box and the twin spheres cross it, the mesh is 1 away.
    auto capsule = s.physics.OverlapCapsule(Vec3(-5, 0, 0), Vec3(5, 0, 0), 1.2f);
    // Nearness is measured from the capsule's axis here. The box and both twins touch it at
    // distance 0 and keep creation order; the mesh, though created first, comes last.
    EXPECT_EQ(Names(capsule), (std::vector<std::string>{"box", "twin", "twin", "mesh"}));
    EXPECT_EQ(s.physics.OverlapCapsule(Vec3(-5, 3, 0), Vec3(5, 3, 0), 0.3f).size(), 0u);
}

TEST(PhysicsQuery, CheckSphereIgnoresTriggersWhenTold) {
    PhysicsScene s;
    s.Sphere("trigger", Vec3(0), 1.0f, 0, true);
    // The probe reaches down to y 0.9, just inside the trigger's top at y 1.
    EXPECT_TRUE(s.physics.CheckSphere(Vec3(0, 1.2f, 0), 0.3f));
    EXPECT_FALSE(s.physics.CheckSphere(Vec3(0, 1.2f, 0), 0.3f, Layers::kAll, QTI::Ignore));
    s.Box("ground", Vec3(0, -1, 0), Vec3(10, 0.2f, 10));
    EXPECT_FALSE(s.physics.CheckSphere(Vec3(0, 1.2f, 0), 0.3f, Layers::kAll, QTI::Ignore));
    // The ground's top is at y -0.9 and this probe reaches y -1. It also overlaps the trigger, so
    // Ignore must drop that one and still find the solid box.
    EXPECT_TRUE(s.physics.CheckSphere(Vec3(0, -0.7f, 0), 0.3f, Layers::kAll, QTI::Ignore));
}

TEST(PhysicsQuery, LayerMasksChooseWhatIsSeen) {
    PhysicsScene s;
    // The nearest of the three, so a query that forgets the default raycast mask would return it
    // first.
    s.Box("ignored", Vec3(0, 0, 3), Vec3(1), Layers::IgnoreRaycast);
    s.Box("water", Vec3(0, 0, 6), Vec3(1), 4);
    s.Box("plain", Vec3(0, 0, 9), Vec3(1), 0);
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward)), (std::vector<std::string>{"water", "plain"}));
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward, 100.0f, Layers::kAll)),
              (std::vector<std::string>{"ignored", "water", "plain"}));
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward, 100.0f, 1u << 4)),
              (std::vector<std::string>{"water"}));
    RaycastHit hit;
    ASSERT_TRUE(s.physics.SphereCast(Vec3(0), 0.2f, vec3::forward, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "water");
    // Overlaps look at every layer unless told.
    EXPECT_EQ(s.physics.OverlapSphere(Vec3(0, 0, 3), 0.6f).size(), 1u);
    // A layer changed at run time counts at once.
    s.world.Find("plain")->SetLayer(Layers::IgnoreRaycast);
    // Both "ignored" and "plain" are now on the layer that the default raycast mask leaves out.
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward)), (std::vector<std::string>{"water"}));
}

TEST(PhysicsQuery, LayerQueriesFindBodiesTriggersAndStaticsAlike) {
    // Colliders on bodies and triggers, and plain static ones, live in
    // different broadphase trees; a query for one layer must see them all,
    // including a static collider that takes that layer later.
    PhysicsScene s;
    constexpr int kLayer = 9;
    SphereCollider* onBody = s.Sphere("on body", Vec3(0, 0, 2), 0.5f, kLayer);
    auto* rb = onBody->gameObject()->AddComponent<Rigidbody>();
    // Kinematic, so the body is not pulled down by gravity during the step and stays at z 2.
    rb->SetIsKinematic(true);
    s.Sphere("trigger", Vec3(0, 0, 4), 0.5f, kLayer, true);
    s.Box("wall", Vec3(0, 0, 6), Vec3(1), kLayer);
    s.Box("later", Vec3(0, 0, 8), Vec3(1));
    s.Step();
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward, 100.0f, 1u << kLayer)),
              (std::vector<std::string>{"on body", "trigger", "wall"}));
    // The sphere spans z 2.2 to 7.8 and so also reaches "later", which begins at z 7.5. That box
    // is still on layer 0, so the mask must keep the count at 3.
    EXPECT_EQ(s.physics.OverlapSphere(Vec3(0, 0, 5), 2.8f, 1u << kLayer).size(), 3u);
    // A layer no static collider had before.
    constexpr int kLater = 12;
    onBody->gameObject()->SetLayer(kLater);
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward, 100.0f, 1u << kLater)),
              (std::vector<std::string>{"on body"}));
    s.world.Find("later")->SetLayer(kLater);
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward, 100.0f, 1u << kLater)),
              (std::vector<std::string>{"on body", "later"}));
    EXPECT_EQ(s.physics.OverlapSphere(Vec3(0, 0, 8), 0.6f, 1u << kLater).size(), 1u);
    RaycastHit hit;
    // Starts beyond the sphere on the body at z 2, which shares the layer but lies behind. The
    // wall at z 5.5 is in the way but on layer 9, so the cast must pass through it.
    ASSERT_TRUE(s.physics.SphereCast(Vec3(0, 0, 5), 0.2f, vec3::forward, hit, 100.0f, 1u << kLater));
    EXPECT_EQ(hit.collider->gameObject()->name(), "later");
}

TEST(PhysicsQuery, NegativeRadiusFindsNothing) {
    PhysicsScene s;
    // Big enough that each query below would meet it with a radius of zero or more, so the misses
    // are owed to the negative radius alone.
    s.Box("box", Vec3(0), Vec3(4));
    RaycastHit hit;
    EXPECT_FALSE(s.physics.SphereCast(Vec3(0, 0, -10), -1.0f, vec3::forward, hit));
    EXPECT_TRUE(s.physics.OverlapSphere(Vec3(0), -1.0f).empty());
    EXPECT_TRUE(s.physics.OverlapCapsule(Vec3(0), Vec3(0, 1, 0), -1.0f).empty());
    EXPECT_FALSE(s.physics.CheckSphere(Vec3(0), -1.0f));
    // Radius zero still finds what the point or ray touches.
    EXPECT_TRUE(s.physics.CheckSphere(Vec3(0), 0.0f));
    EXPECT_TRUE(s.physics.SphereCast(Vec3(0, 0, -10), 0.0f, vec3::forward, hit));
}

TEST(PhysicsQuery, SphereCastSkipsWhatItStartsInAndTheExcludedObject) {
    PhysicsScene s;
    SphereCollider* own = s.Sphere("own", Vec3(0), 0.3f, 0, true);  // a bullet's own trigger
    s.Box("touching", Vec3(0, 0, 0.4f), Vec3(0.4f));               // overlaps the start
    BoxCollider* excluded = s.Box("excluded", Vec3(0, 0, 3), Vec3(1));
    s.Box("target", Vec3(0, 0, 6), Vec3(1));
    RaycastHit hit;
    // Two different rules clear the way: "own" and "touching" are skipped because the sphere
    // overlaps them at the start, "excluded" because its object is passed in. What remains is the
    // target, with its face at z 5.5.
    ASSERT_TRUE(s.physics.SphereCast(Vec3(0), 0.25f, vec3::forward, hit, 100.0f, Layers::kAll, QTI::Collide,
                                     excluded->gameObject()));
    EXPECT_EQ(hit.collider->gameObject()->name(), "target");
    // Distance is how far the sphere's centre travels, one radius less than the way to the face,
    // whereas the hit point lies on the surface itself.
    EXPECT_NEAR(hit.distance, 5.5f - 0.25f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Without the exclusion the same cast stops at the box at z 3, so that box was indeed in the
    // way. The overlapped colliders are still skipped.
    ASSERT_TRUE(s.physics.SphereCast(Vec3(0), 0.25f, vec3::forward, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "excluded");
    (void)own;
}

TEST(PhysicsQuery, EqualDistancesGoInCreationOrder) {
    PhysicsScene s;
    s.Box("first", Vec3(0, 0, 5), Vec3(2));
    s.Box("second", Vec3(0, 0, 5), Vec3(2));
    s.Box("third", Vec3(0, 0, 5), Vec3(2));
    // All three front faces are at distance 4, so only the tie rule can decide. The overlap
    // further down starts inside all three, which is again a tie, at distance 0.
    EXPECT_EQ(Names(s.physics.RaycastAll(Vec3(0), vec3::forward)),
              (std::vector<std::string>{"first", "second", "third"}));
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "first");
    EXPECT_EQ(Names(s.physics.OverlapSphere(Vec3(0, 0, 5), 0.1f)),
              (std::vector<std::string>{"first", "second", "third"}));
}

TEST(PhysicsQuery, MeshCollidersHitFromTheFrontOnly) {
    PhysicsScene s;
    auto* quad = s.Object("quad", Vec3(0))->AddComponent<MeshCollider>();
    // Wound so that cross(b - a, c - a) points up: the front faces up.
    quad->SetMesh({Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, -1)}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    // The point lies off the diagonal x = z that the two triangles share, so the ray meets exactly
    // one of them.
    ASSERT_TRUE(s.physics.Raycast(Vec3(0.2f, 5, 0.3f), vec3::down, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_FALSE(s.physics.Raycast(Vec3(0.2f, -5, 0.3f), vec3::up));
}

// Each shape is put at z 10 (or as told) and cast at from the origin area.
TEST(PhysicsQuery, CastsMeetEachShapeExactly) {
    // Origin, radius and expected hit of one cast along +z. For example, a sphere of 0.5 at x 1.3
    // passes 0.3 outside the edge of a box of half size 1. It touches when its centre is sqrt(0.25
    // - 0.09) = 0.4 before the face at z 9, so the distance is 8.6 and the normal is (0.3, 0,
    // -0.4) / 0.5.
    struct Case {
        const char* name;
        std::function<Collider*(PhysicsScene&)> make;
        Vec3 origin;
        float radius;  // 0: a ray
        float distance;
        Vec3 normal;
        float tolerance;
    };
    auto capsule = [](int axis) {
        // Captures by value because the maker is called long after the outer lambda's parameter is
        // gone.
        return [axis](PhysicsScene& s) -> Collider* {
            auto* c = s.Object("capsule", Vec3(0, 0, 10))->AddComponent<CapsuleCollider>();
            c->SetRadius(0.5f);
            // Height counts the caps, so their centres lie 1 from the middle. A ray 1.4 along the
            // axis is 0.4 past a cap centre and enters sqrt(0.25 - 0.16) = 0.3 before it: distance
            // 9.7, normal 0.8 along the axis and -0.6 in z.
            c->SetHeight(3.0f);
            c->SetDirection(axis);
            return c;
        };
    };
    auto cube = [](bool convexMesh) {
        return [convexMesh](PhysicsScene& s) -> Collider* {
            if (!convexMesh) return s.Box("box", Vec3(0, 0, 10), Vec3(2));
            auto* m = s.Object("hull", Vec3(0, 0, 10))->AddComponent<MeshCollider>();
            std::vector<Vec3> v;
            // The low three bits of i choose the sign of x, y and z, which yields all eight
            // corners once; i = 5 gives (1, -1, 1). The hull thus has the same extent as the plain
            // box, and no triangles are passed for it.
            for (int i = 0; i < 8; ++i) v.push_back(Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
            m->SetMesh(v, {});
            m->SetConvex(true);
            return m;
        };
    };
    auto turnedBox = [](PhysicsScene& s) -> Collider* {
        BoxCollider* b = s.Box("turned", Vec3(0, 0, 10), Vec3(2));
        // Turns an upright edge toward the caster, half a diagonal before the centre: 10 -
        // sqrt(2), about 8.59. The ray hits the edge itself, where two faces meet, and the table
        // expects the normal of the one facing +x.
        b->transform().SetRotation(Euler(0, 45, 0));
        return b;
    };
    auto wall = [](PhysicsScene& s) -> Collider* {
        auto* m = s.Object("wall", Vec3(0, 0, 10))->AddComponent<MeshCollider>();
        // Facing -z: cross(b - a, c - a) points toward the caster.
        m->SetMesh({Vec3(-2, -2, 0), Vec3(-2, 2, 0), Vec3(2, 2, 0), Vec3(2, -2, 0)}, {0, 1, 2, 0, 2, 3});
        return m;
    };
    auto ball = [](PhysicsScene& s) -> Collider* { return s.Sphere("ball", Vec3(0, 0, 10), 1.0f); };
    for (const auto& c : std::vector<Case>{
             {"ray, capsule side", capsule(1), Vec3(0), 0, 9.5f, Vec3(0, 0, -1), 1e-4f},
             {"ray, capsule cap", capsule(1), Vec3(0, 1.4f, 0), 0, 9.7f, Vec3(0, 0.8f, -0.6f), 1e-4f},
             {"ray, capsule along x", capsule(0), Vec3(1.4f, 0, 0), 0, 9.7f, Vec3(0.8f, 0, -0.6f), 1e-4f},
             {"ray, turned box corner", turnedBox, Vec3(0), 0, 10.0f - std::sqrt(2.0f), Vec3(0.7071f, 0, -0.7071f), 1e-3f},
             {"ray, hull", cube(true), Vec3(0.3f, 0.2f, 0), 0, 9.0f, Vec3(0, 0, -1), 0.01f},
             {"ray, mesh wall", wall, Vec3(0.5f, 0.5f, 0), 0, 10.0f, Vec3(0, 0, -1), 1e-4f},
             {"sphere, ball", ball, Vec3(0), 0.5f, 8.5f, Vec3(0, 0, -1), 1e-4f},
             {"sphere, box face", cube(false), Vec3(0.5f, 0, 0), 0.5f, 8.5f, Vec3(0, 0, -1), 1e-4f},
             {"sphere, box edge", cube(false), Vec3(1.3f, 0, 0), 0.5f, 8.6f, Vec3(0.6f, 0, -0.8f), 1e-4f},
             {"sphere, box corner", cube(false), Vec3(1.2f, 1.2f, 0), 0.5f, 9.0f - std::sqrt(0.25f - 0.08f),
              Normalized(Vec3(0.2f, 0.2f, -std::sqrt(0.25f - 0.08f))), 1e-4f},
             {"sphere, capsule", capsule(1), Vec3(0), 0.5f, 9.0f, Vec3(0, 0, -1), 1e-4f},
             {"sphere, hull", cube(true), Vec3(0), 0.5f, 8.5f, Vec3(0, 0, -1), 0.01f},
             {"sphere, mesh wall", wall, Vec3(0), 0.5f, 9.5f, Vec3(0, 0, -1), 0.01f},
         }) {
        PhysicsScene s;
        Collider* target = c.make(s);
        RaycastHit hit;
        bool found = c.radius > 0 ? s.physics.SphereCast(c.origin, c.radius, vec3::forward, hit)
                                  : s.physics.Raycast(c.origin, vec3::forward, hit);
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(hit.collider, target) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, c.tolerance) << c.name;
        // The extra 1e-3 leaves room for table normals written with four digits, such as 0.7071.
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f + c.tolerance) << c.name;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f + c.tolerance) << c.name;
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f + c.tolerance) << c.name;
        // The point touched lies on the target.
        EXPECT_LT(Distance(target->ClosestPoint(hit.point), hit.point), 0.01f) << c.name;
        // And one step to the side of the shape finds nothing.
        EXPECT_FALSE(c.radius > 0 ? s.physics.SphereCast(c.origin + Vec3(5, 0, 0), c.radius, vec3::forward, hit)
                                  : s.physics.Raycast(c.origin + Vec3(5, 0, 0), vec3::forward, hit))
            << c.name;
    }
}

TEST(PhysicsQuery, OverlapCapsuleMeetsEachShape) {
    PhysicsScene s;
    s.Box("box", Vec3(0, 0, 0), Vec3(1));
    s.Sphere("ball", Vec3(5, 0, 0), 0.5f);
    auto* cap = s.Object("capsule", Vec3(10, 0, 0))->AddComponent<CapsuleCollider>();
    // Axis 2 lays the capsule along z, so its top is one radius above its centre and not half its
    // height.
    cap->SetDirection(2);
    // A capsule from x -1 to 11 at height 1.2 with radius 0.8: reaches down to 0.4.
    EXPECT_EQ(Names(s.physics.OverlapCapsule(Vec3(-1, 1.2f, 0), Vec3(11, 1.2f, 0), 0.8f)),
              (std::vector<std::string>{"box", "ball", "capsule"}));
    // Reaches down only to y 0.55, while the tops of the box and the ball are at 0.5.
    EXPECT_TRUE(s.physics.OverlapCapsule(Vec3(-1, 1.2f, 0), Vec3(11, 1.2f, 0), 0.65f).empty());
}

TEST(PhysicsQuery, ClosestPointOfEachShape) {
    PhysicsScene s;
    // Asks the collider directly, so the other shapes in the scene play no part. A point inside a
    // box is expected back unchanged, not moved to the surface.
    struct Case { const char* name; Collider* c; Vec3 from; Vec3 expect; };
    BoxCollider* box = s.Box("box", Vec3(0), Vec3(2));
    SphereCollider* ball = s.Sphere("ball", Vec3(10, 0, 0), 1.0f);
    auto* cap = s.Object("cap", Vec3(20, 0, 0))->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.5f);
    // The caps are part of the height, so the top of the capsule is at y 1.5.
    cap->SetHeight(3.0f);
    auto* hull = s.Object("hull", Vec3(30, 0, 0))->AddComponent<MeshCollider>();
    hull->SetMesh({Vec3(-1, -1, -1), Vec3(1, -1, -1), Vec3(-1, 1, -1), Vec3(1, 1, -1), Vec3(-1, -1, 1),
                   Vec3(1, -1, 1), Vec3(-1, 1, 1), Vec3(1, 1, 1)},
                  {});
    hull->SetConvex(true);
    for (auto c : {Case{"box outside", box, Vec3(5, 0.5f, 0), Vec3(1, 0.5f, 0)},
                   Case{"box inside", box, Vec3(0.2f, 0.1f, 0), Vec3(0.2f, 0.1f, 0)},
                   Case{"ball", ball, Vec3(10, 5, 0), Vec3(10, 1, 0)},
                   Case{"capsule side", cap, Vec3(23, 0.5f, 0), Vec3(20.5f, 0.5f, 0)},
                   Case{"capsule cap", cap, Vec3(20, 9, 0), Vec3(20, 1.5f, 0)},
                   Case{"hull", hull, Vec3(35, 0, 0), Vec3(31, 0, 0)}}) {
        Vec3 p = c.c->ClosestPoint(c.from);
        EXPECT_NEAR(p.x, c.expect.x, 0.01f) << c.name;
        EXPECT_NEAR(p.y, c.expect.y, 0.01f) << c.name;
        EXPECT_NEAR(p.z, c.expect.z, 0.01f) << c.name;
    }
}

TEST(PhysicsQuery, ScaleAndCentreShapeTheCollider) {
    PhysicsScene s;
    BoxCollider* box = s.Box("box", Vec3(0, 0, 10), Vec3(1));
    box->SetCenter(Vec3(0, 0, -1));
    // The scale applies to the centre offset as well as to the size. If only the size grew, the
    // box would be centred at z 9 and hit at distance 8.
    box->transform().SetLocalScale(Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast(Vec3(0), vec3::forward, hit));
    // Centre (0,0,-1) scaled by 2 puts the box centre at z 8, half size 1.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

TEST(PhysicsQuery, StaticTrianglesForTheNavigationMesh) {
    PhysicsScene s;
    // Of the objects placed here only the ground and the platform may be collected. The trigger,
    // the dynamic ball and the character controller are left out for what they are, the other box
    // by the layer mask. A kinematic body still counts as static.
    s.Box("ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    s.Box("trigger", Vec3(0, 1, 0), Vec3(1), 0, true);
    s.Box("other layer", Vec3(5, 1, 0), Vec3(1), 4);
    s.Ball("ball", Vec3(0, 3, 0), 0.5f, 1.0f);
    auto* kinematic = s.Box("platform", Vec3(-5, 1, 0), Vec3(1))->gameObject()->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    s.Object("player", Vec3(3, 1, 3))->AddComponent<CharacterController>();

    std::vector<float> v;
    std::vector<int> idx;
    s.physics.CollectStaticTriangles(Layers::kAll & ~(1u << 4), v, idx);
    ASSERT_EQ(idx.size(), 2u * 12u * 3u);  // the ground and the platform
    bool upFacingTop = false;
    for (size_t t = 0; t < idx.size(); t += 3) {
        // The vertices are flat x, y, z floats and an index counts whole vertices, hence the
        // factor of 3.
        auto at = [&](int i) { return Vec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]); };
        Vec3 a = at(idx[t]), b = at(idx[t + 1]), c = at(idx[t + 2]);
        Vec3 n = Cross(b - a, c - a);
        Vec3 mid = (a + b + c) / 3.0f;
        // Tells which box a triangle belongs to: nothing of the ground is above y 0 and nothing of
        // the platform is below 0.5. The normal must then point away from that box's centre.
        Vec3 centre = mid.y > 0.25f ? Vec3(-5, 1, 0) : Vec3(0, -0.5f, 0);
        EXPECT_GT(Dot(n, mid - centre), 0.0f) << "triangle " << t / 3 << " faces inward";
        // Only triangles of the ground's top face have their middle at y 0; its sides average -1/3
        // or -2/3.
        if (mid.y > -0.01f && mid.y < 0.01f && n.y > 0) upFacingTop = true;
    }
    EXPECT_TRUE(upFacingTop);
    // Reuses the filled vectors. A result of just one box shows that the call replaces their
    // content and does not append to it.
    s.physics.CollectStaticTriangles(1u << 4, v, idx);
    EXPECT_EQ(idx.size(), 12u * 3u);
}

}  // namespace
}  // namespace physics_test
