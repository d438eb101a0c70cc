/*
 * Checks that BoneDonor moves skinned meshes from donor rigs onto a target skeleton by matching
 * bone names, then removes the donor rigs and its own object. RigFixture builds the target, the
 * donors and the holder inside one build block. The transfer happens in the first world step, so
 * tests may still change the setup after the fixture is made. Handles taken before that step show
 * what was destroyed, while the raw mesh pointers stay usable because the meshes are moved or
 * their rigs are kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "combat/effects/BoneDonor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/media/SkinnedMeshRenderer.h"

using Quellmarch::BoneDonor;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

// A chain of bones named in order under parent; returns them root first.
std::vector<Transform*> Chain(engine::World& world, Transform* parent, std::vector<std::string> names) {
    std::vector<Transform*> out;
    for (const auto& n : names) {
        GameObject* bone = world.CreateObject(n, parent);
        out.push_back(&bone->transform());
        // Each new bone becomes the parent of the next, which makes a chain and not a row of
        // siblings.
        parent = &bone->transform();
    }
    return out;
}

// Here bones holds the donor skeleton in chain order, Hips, Spine, Cape, which differs from the
// order in which the mesh lists them.
struct Donor {
    GameObject* rig;
    engine::SkinnedMeshRenderer* mesh;
    std::vector<Transform*> bones;
};

// A target skeleton Hips/Spine/Head with a body mesh, and donor rigs of the
// same bone names plus a "Cape" the target lacks.
struct RigFixture {
    engine::World world{1};
    GameObject* target;
    std::vector<Transform*> targetBones;
    engine::SkinnedMeshRenderer* body;
    std::vector<Donor> donors;
    GameObject* holder;
    BoneDonor* donor;

    explicit RigFixture(int donorCount, bool targetMesh = true) {
        world.BeginBuild();
        target = world.CreateObject("Zombie");
        // The target is moved and turned away from the origin and from the donors, so a mesh
        // reparented without first aligning its rig would end up with a different local position.
        target->transform().SetPositionAndRotation(Vec3(5.0f, 0.0f, 2.0f), engine::Euler(0.0f, 90.0f, 0.0f));
        targetBones = Chain(world, &target->transform(), {"Hips", "Spine", "Head"});
        // Without a target mesh the skeleton exists but no renderer lists its bones. body is
        // assigned only in this branch, so tests that turn the mesh off must not read it.
        if (targetMesh) {
            body = world.CreateObject("Body", &target->transform())->AddComponent<engine::SkinnedMeshRenderer>();
            body->SetBones(targetBones);
            body->SetRootBone(targetBones[0]);
        }
        for (int i = 0; i < donorCount; ++i) {
            Donor d;
            d.rig = world.CreateObject("DonorRig" + std::to_string(i));
            d.rig->transform().SetPosition(Vec3(-20.0f, 0.0f, static_cast<float>(i)));
            d.bones = Chain(world, &d.rig->transform(), {"Hips", "Spine", "Cape"});
            GameObject* meshObject = world.CreateObject("Jacket" + std::to_string(i), &d.rig->transform());
            meshObject->transform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
            d.mesh = meshObject->AddComponent<engine::SkinnedMeshRenderer>();
            // The mesh lists Hips, Cape, Spine, so Spine has index 2 here but index 1 on the
            // target. Copying bones by index instead of by name would fail the test.
            d.mesh->SetBones({d.bones[0], d.bones[2], d.bones[1]});
            d.mesh->SetRootBone(d.bones[0]);
            donors.push_back(d);
        }
        holder = world.CreateObject("BoneDonor");
        donor = holder->AddComponent<BoneDonor>();
        donor->m_TargetRig = target;
        for (auto& d : donors) donor->m_DonorRigs.emplace_back(d.rig);
        world.EndBuild();
    }
};

}  // namespace

TEST(BoneDonor, MovesEveryDonorMeshOntoTheTargetBonesAndGoes) {
    RigFixture f(2);
    // Taken before the step because the rigs are destroyed in it, and a handle then reads as empty
    // where a raw pointer would dangle.
    std::vector<engine::Handle<GameObject>> rigs;
    for (auto& d : f.donors) rigs.emplace_back(d.rig);
    engine::Handle<GameObject> holder(f.holder);
    f.world.Step(0.02f);

    for (size_t i = 0; i < f.donors.size(); ++i) {
        const Donor& d = f.donors[i];
        EXPECT_FALSE(rigs[i]) << "donor rig " << i << " is gone";
        EXPECT_EQ(d.mesh->transform().parent(), &f.target->transform()) << "donor " << i;
        // Placed as if authored on the target: the rig was moved there first.
        EXPECT_NEAR(engine::Distance(d.mesh->transform().localPosition(), Vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-4f)
            << "donor " << i;
        const std::vector<Transform*> bones = d.mesh->bones();
        // The bone without a match keeps its slot as null. Dropping it would shift Spine to index
        // 1 and break the link between vertex weights and bone indices.
        ASSERT_EQ(bones.size(), 3u);
        EXPECT_EQ(bones[0], f.targetBones[0]) << "Hips; donor " << i;
        EXPECT_EQ(bones[1], nullptr) << "Cape has no match and went with its rig; donor " << i;
        EXPECT_EQ(bones[2], f.targetBones[1]) << "Spine; donor " << i;
        EXPECT_EQ(d.mesh->rootBone(), f.targetBones[0]) << "donor " << i;
    }
    EXPECT_FALSE(holder);
    EXPECT_TRUE(f.body->gameObject()->activeInHierarchy());
}

// The target mesh lists Hips twice, at index 0 and again at the end. The donor mesh must take the
// later one.
TEST(BoneDonor, LastTargetBoneOfAnEqualNameWins) {
    RigFixture f(1);
    GameObject* twin = f.world.CreateObject("Hips", &f.target->transform());
    std::vector<Transform*> bones = f.targetBones;
    bones.push_back(&twin->transform());
    f.body->SetBones(bones);
    f.world.Step(0.02f);
    EXPECT_EQ(f.donors[0].mesh->bones()[0], &twin->transform());
}

TEST(BoneDonor, WithoutATargetMeshKeepsTheDonorRigs) {
    struct Case { const char* what; bool targetSet; bool targetMesh; const char* message; };
    for (auto c : {Case{"no target mesh", true, false, "no skinned mesh under m_TargetRig"},
                   Case{"no target rig", false, true, "m_TargetRig is not set"}}) {
        std::vector<std::string> errors;
        // Subscribed before the fixture is built so that no error is missed.
        auto id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        RigFixture f(2, c.targetMesh);
        // This case keeps the target mesh, so the unset rig is the one thing that can cause its
        // error.
        if (!c.targetSet) f.donor->m_TargetRig.Reset();
        engine::Handle<GameObject> rig(f.donors[0].rig);
        engine::Handle<GameObject> holder(f.holder);
        f.world.Step(0.02f);
        // Disconnected before the assertions, since a failed ASSERT returns from the test and the
        // callback refers to the local errors list.
        id.Disconnect();
        EXPECT_TRUE(rig) << c.what;
        EXPECT_FALSE(holder) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.what << ": " << errors[0];
        // On failure the donor rigs stay, and their meshes must still point at their own bones.
        // The BoneDonor object goes in either case.
        EXPECT_EQ(f.donors[0].mesh->bones()[0], f.donors[0].bones[0]) << c.what;
    }
}

// An empty donor list is not a failure: the holder still removes itself and the target stays.
TEST(BoneDonor, NoDonorsOnlyRemovesItself) {
    RigFixture f(0);
    engine::Handle<GameObject> holder(f.holder);
    f.world.Step(0.02f);
    EXPECT_FALSE(holder);
    EXPECT_TRUE(engine::Handle<GameObject>(f.target));
}
