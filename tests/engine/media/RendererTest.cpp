/*
 * Tests for the components that describe what is drawn: mesh bounds, shared and own materials,
 * skinned meshes, lines, lights and the sky. Most checks set fields and read back a derived value
 * at once. The world is stepped only where the result depends on it, for the destroyed bone and
 * for the sky's lighting updates.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/Light.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/PostProcessLayer.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/media/Sky.h"

namespace engine {
namespace {

// Compares by component, so a failure shows which axis is off; the text names the case.
void ExpectNear(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(MeshRenderer, WorldBoundsHoldTheShapeAsPlaced) {
    struct Case {
        const char* name;
        PrimitiveShape shape;
        Vec3 position, euler, scale;
        Vec3 center, extents;
    };
    // Extents are half sizes. The sphere's radius of 0.5 scaled by (2, 4, 2) gives (1, 2, 1). The
    // capsule is 2 tall, so lying along x it reaches 1 there and 0.5 elsewhere. The box turned by
    // 45 degrees reaches half its diagonal, 0.5 * sqrt(2) = 0.7071068, on x and z. The plane is 10
    // by 10 and has no thickness.
    const Case cases[] = {
        {"box", PrimitiveShape::Box, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0.5f, 0.5f, 0.5f}},
        {"scaled sphere", PrimitiveShape::Sphere, {0, 0, 0}, {0, 0, 0}, {2, 4, 2}, {0, 0, 0}, {1, 2, 1}},
        {"capsule on its side", PrimitiveShape::Capsule, {0, 1, 0}, {0, 0, 90}, {1, 1, 1}, {0, 1, 0}, {1, 0.5f, 0.5f}},
        {"box turned 45", PrimitiveShape::Box, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {0.7071068f, 0.5f, 0.7071068f}},
        {"plane", PrimitiveShape::Plane, {5, 0, 5}, {0, 0, 0}, {1, 1, 1}, {5, 0, 5}, {5, 0, 5}},
        {"cylinder", PrimitiveShape::Cylinder, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        World world;
        GameObject* o = world.CreateObject(c.name);
        o->transform().SetPositionAndRotation(c.position, Euler(c.euler));
        o->transform().SetLocalScale(c.scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->shape = c.shape;
        Bounds b = r->bounds();
        ExpectNear(b.center, c.center, c.name);
        ExpectNear(b.extents, c.extents, c.name);
    }
}

TEST(Renderer, OwnMaterialIsACopyTheSharedOneIsNot) {
    World world;
    auto skin = std::make_shared<Material>("Zombie_Skin_02");
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetMaterial(skin);
    rb->SetMaterial(skin);
    EXPECT_EQ(ra->sharedMaterial(), skin);

    // The first call to material() gives this renderer a copy of its own, and later calls return
    // the same copy. The colour therefore lands in the copy, and neither the shared material nor
    // the other renderer sees it.
    ra->material()->SetColor("_EmissionColor", Color(1, 0, 0));
    EXPECT_EQ(ra->material()->name, "Zombie_Skin_02 (Instance)");
    EXPECT_EQ(ra->material()->GetColor("_EmissionColor"), Color(1, 0, 0));
    EXPECT_FALSE(skin->HasColor("_EmissionColor"));
    EXPECT_EQ(rb->sharedMaterial(), skin);
    EXPECT_EQ(ra->material(), ra->material()) << "copied once";

    // The other way round, a change to the shared material shows through the renderer that still
    // uses it.
    skin->SetFloat("_EnableCloudsRotation", 1.0f);
    EXPECT_EQ(rb->sharedMaterial()->GetFloat("_EnableCloudsRotation"), 1.0f);
    EXPECT_EQ(skin->GetColor(Material::kMainColor), Color::White());
}

TEST(SkinnedMeshRenderer, BonesKeepTheirPlacesAndBoundsFollowTheRootBone) {
    World world;
    GameObject* rig = world.CreateObject("Root");
    GameObject* hips = world.CreateObject("Hips", &rig->transform());
    GameObject* spine = world.CreateObject("Spine_01", &hips->transform());
    GameObject* body = world.CreateObject("Body");
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = "zombie_body";
    skin->SetBones({&hips->transform(), &spine->transform()});
    skin->SetRootBone(&hips->transform());
    // The mesh bounds are relative to the root bone: their centre (0, 0.5, 0) with the hips at
    // (10, 1, 0) gives (10, 1.5, 0). The body object itself stays at the origin and plays no part.
    skin->meshBounds = Bounds(Vec3(0, 0.5f, 0), Vec3(1, 2, 1));
    hips->transform().SetPosition(Vec3(10, 1, 0));
    ExpectNear(skin->bounds().center, Vec3(10, 1.5f, 0), "bounds around the root bone");

    world.Destroy(spine);
    // The bone must be gone after this step. Its slot stays in the list as null, so the bones
    // after a lost one would keep their indices.
    world.Step(0.02f);
    auto bones = skin->bones();
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0], &hips->transform());
    EXPECT_EQ(bones[1], nullptr);
}

TEST(LineRenderer, PointsAndWidths) {
    World world;
    auto* line = world.CreateObject("sightLine")->AddComponent<LineRenderer>();
    // Three points have the indices 0 to 2, so writing to index 3 is refused rather than growing
    // the line. A negative count becomes zero.
    line->SetPositionCount(3);
    line->SetPosition(2, Vec3(1, 2, 3));
    line->SetPosition(3, Vec3(9, 9, 9));  // refused
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
    line->SetPositions({Vec3(0), Vec3(1, 0, 0), Vec3(2, 0, 0)});
    EXPECT_EQ(line->GetPosition(1), Vec3(1, 0, 0));
    // Reading past the end gives the zero vector.
    EXPECT_EQ(line->GetPosition(7), Vec3(0));
    line->startWidth = 0.1f;
    line->endWidth = 0.0f;
    // Halfway along, the width is the mean of 0.1 and 0.
    EXPECT_NEAR(line->WidthAt(0.5f), 0.05f, 1e-6f);
}

TEST(Light, GivesNoLightWhileOff) {
    World world;
    GameObject* o = world.CreateObject("lightObject");
    auto* light = o->AddComponent<Light>();
    light->intensity = 3.0f;
    EXPECT_EQ(light->EffectiveIntensity(), 3.0f);
    // The intensity field is not touched; switching the component off is what brings the effective
    // value to zero.
    light->SetEnabled(false);
    EXPECT_EQ(light->EffectiveIntensity(), 0.0f);
    auto* post = world.CreateObject("Main Camera")->AddComponent<PostProcessLayer>();
    EXPECT_TRUE(post->active());
    post->SetEnabled(false);
    EXPECT_FALSE(post->active());
}

TEST(Sky, LightingFollowsChangesOnlyWhileUpdatesAreOn) {
    World world;
    auto* sky = world.CreateObject("Sky")->AddComponent<Sky>();
    auto day = std::make_shared<Material>("DaySky_03");
    sky->skyMaterial = day;
    world.Step(0.02f);
    // The revision counts lighting updates. Only its changes from here on are compared, so the
    // number that start-up needs is left open, as long as there is one.
    uint64_t rev = sky->lightingRevision();
    EXPECT_GE(rev, 1u);
    world.Step(0.02f);
    EXPECT_EQ(sky->lightingRevision(), rev) << "nothing changed";

    // Switched off, changed, switched back on: one update at the frame's end.
    sky->updateLighting = false;
    // The sky shares this material, so it has to notice a change made to the material itself as
    // well as one to its own fields.
    day->SetFloat("_EnableCloudsRotation", 1.0f);
    sky->timeOfDay = 0.0f;
    world.Step(0.02f);
    EXPECT_EQ(sky->lightingRevision(), rev);
    sky->updateLighting = true;
    world.Step(0.02f);
    // Two things changed while updates were off, the material and the time of day, yet they cost
    // one update together.
    EXPECT_EQ(sky->lightingRevision(), rev + 1);

    // The hour wraps round at 24 during the step: 25.5 becomes 1.5. Change and wrap together count
    // as one update.
    sky->timeOfDay = 25.5f;
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(sky->timeOfDay, 1.5f);
    EXPECT_EQ(sky->lightingRevision(), rev + 2);
}

}  // namespace
}  // namespace engine
