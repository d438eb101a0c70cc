/*
 * Checks that a RandomSkin component picks one material for the active static meshes of its object
 * and children, and switches on a small random set of blood decals. SkinFixture builds the whole
 * zombie first and leaves the choice to the first Step, so tests may alter the decals in between.
 * The world's seed drives the picks: looping over seeds samples the range of outcomes, and a
 * repeated seed must reproduce one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/effects/RandomSkin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"

using Quellmarch::RandomSkin;
using engine::GameObject;

namespace {

// Every call makes a new Material, so two with the same name still differ as pointers; comparing
// sharedMaterial values therefore tests for one shared object.
engine::MaterialRef Named(const std::string& name) { return std::make_shared<engine::Material>(name); }

// A zombie body with meshes on itself, a child, a grandchild and an inactive
// child, a skinned mesh, and n inactive blood decals.
struct SkinFixture {
    engine::World world;
    GameObject* body;
    std::vector<GameObject*> bloods;
    std::vector<engine::MeshRenderer*> activeMeshes;
    engine::MeshRenderer* hiddenMesh;
    engine::SkinnedMeshRenderer* skinned;
    RandomSkin* skin;

    SkinFixture(int bloodCount, std::vector<engine::MaterialRef> skins, uint64_t seed = 1) : world(seed) {
        world.BeginBuild();
        body = world.CreateObject("Zombie");
        activeMeshes.push_back(Mesh(body));
        GameObject* arm = world.CreateObject("Arm", &body->transform());
        activeMeshes.push_back(Mesh(arm));
        activeMeshes.push_back(Mesh(world.CreateObject("Hand", &arm->transform())));
        GameObject* hidden = world.CreateObject("Hat", &body->transform());
        hiddenMesh = Mesh(hidden);
        hidden->SetActive(false);
        skinned = world.CreateObject("Skin", &body->transform())->AddComponent<engine::SkinnedMeshRenderer>();
        // The authored name lets tests tell an untouched renderer from a dressed one.
        skinned->SetMaterial(Named("Authored"));
        GameObject* decals = world.CreateObject("Bloods", &body->transform());
        for (int i = 0; i < bloodCount; ++i) {
            GameObject* b = world.CreateObject("Blood" + std::to_string(i), &decals->transform());
            b->SetActive(false);
            bloods.push_back(b);
        }
        skin = body->AddComponent<RandomSkin>();
        skin->skins = std::move(skins);
        // Done before EndBuild, so the component has its lists by the time the build completes.
        for (GameObject* b : bloods) skin->bloods.emplace_back(b);
        world.EndBuild();
    }
    engine::MeshRenderer* Mesh(GameObject* o) {
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMaterial(Named("Authored"));
        return r;
    }
    int BloodsOn() const {
        int on = 0;
        for (GameObject* b : bloods) on += b->activeSelf() ? 1 : 0;
        return on;
    }
};

}  // namespace

TEST(RandomSkin, SwitchesOnAFewDifferentBloodDecals) {
    struct Case { int n; int least; int most; };
    // Each case gives the decal count and the range of decals lit. With 10 decals 1 to 4 come on,
    // with 1 to 3 exactly one, with none zero.
    for (auto c : {Case{10, 1, 4}, Case{3, 1, 1}, Case{2, 1, 1}, Case{1, 1, 1}, Case{0, 0, 0}}) {
        std::set<int> counts;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            SkinFixture f(c.n, {Named("Skin")}, seed);
            f.world.Step(0.02f);
            const int on = f.BloodsOn();  // distinct objects by construction
            EXPECT_GE(on, c.least) << "n " << c.n << " seed " << seed;
            EXPECT_LE(on, c.most) << "n " << c.n << " seed " << seed;
            counts.insert(on);
        }
        // Ten decals need 4 - 1 + 1 = 4 distinct counts over the 60 seeds, so a pick stuck at one
        // end fails even though it stays in range.
        EXPECT_EQ(static_cast<int>(counts.size()), c.most - c.least + 1) << "every count appears; n " << c.n;
    }
}

TEST(RandomSkin, NeverSwitchesABloodDecalOff) {
    SkinFixture f(10, {Named("Skin")});
    // Lit before the first Step, so the decal must stay on whether or not the random pick includes
    // it.
    f.bloods[3]->SetActive(true);
    f.world.Step(0.02f);
    EXPECT_TRUE(f.bloods[3]->activeSelf());
}

TEST(RandomSkin, EveryActiveStaticMeshGetsTheSameChosenSkin) {
    std::set<std::string> chosen;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SkinFixture f(0, {Named("Pale"), Named("Rotten"), Named("Burnt")}, seed);
        f.world.Step(0.02f);
        const engine::MaterialRef first = f.activeMeshes[0]->sharedMaterial();
        ASSERT_TRUE(first);
        for (auto* r : f.activeMeshes) EXPECT_EQ(r->sharedMaterial(), first) << "seed " << seed;
        EXPECT_EQ(f.hiddenMesh->sharedMaterial()->name, "Authored") << "inactive parts keep theirs";
        EXPECT_EQ(f.skinned->sharedMaterial()->name, "Authored") << "skinned meshes keep theirs";
        chosen.insert(first->name);
    }
    EXPECT_EQ(chosen.size(), 3u) << "each skin gets picked";
}

TEST(RandomSkin, SameSeedDressesTheSame) {
    auto dress = [](uint64_t seed) {
        SkinFixture f(10, {Named("A"), Named("B"), Named("C"), Named("D")}, seed);
        f.world.Step(0.02f);
        std::string out = f.activeMeshes[0]->sharedMaterial()->name;
        // Encodes the whole outcome in one string, the material name followed by ten digits, so a
        // single comparison covers both skin and decals.
        for (GameObject* b : f.bloods) out += b->activeSelf() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(dress(42), dress(42));
}

TEST(RandomSkin, EmptySkinListKeepsAuthoredMaterialsAndStillBleeds) {
    int warnings = 0;
    auto id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning && line.find("skins is empty") != std::string_view::npos) ++warnings;
    });
    SkinFixture f(10, {});
    f.world.Step(0.02f);
    // The callback holds a reference to the local warnings, so it is detached before the test
    // ends.
    id.Disconnect();
    for (auto* r : f.activeMeshes) EXPECT_EQ(r->sharedMaterial()->name, "Authored");
    EXPECT_GE(f.BloodsOn(), 1);
    EXPECT_EQ(warnings, 1);
}

TEST(RandomSkin, RoutineEndsAfterOneFrame) {
    SkinFixture f(4, {Named("Skin")});
    f.world.Step(0.02f);
    // The routine is still pending after the frame that dresses the zombie and finishes during the
    // next one.
    EXPECT_EQ(f.world.pendingRoutineCount(), 1u);
    f.world.Step(0.02f);
    EXPECT_EQ(f.world.pendingRoutineCount(), 0u);
}
