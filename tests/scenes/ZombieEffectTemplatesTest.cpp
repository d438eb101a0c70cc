// The particles zombies wear under an effect: every one is in the catalog,
// served by the library with its own look, and sits where the body needs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/ParticleSystem.h"
#include "level/LevelContent.h"
#include "scenes/TemplateLibrary.h"
#include "scenes/ZombieEffectTemplates.h"

namespace {

using Quellmarch::LevelContent;
using Quellmarch::Scenes::TemplateLibrary;

std::shared_ptr<const LevelContent> Content() {
    // Loaded by the first caller and shared afterwards. The unnamed namespace keeps this function
    // apart from the one of the same name in TemplateLibraryTest.cpp.
    static std::shared_ptr<const LevelContent> content = [] {
        auto c = std::make_shared<LevelContent>();
        EXPECT_TRUE(c->Load(QM_ASSET_DIR));
        return std::shared_ptr<const LevelContent>(c);
    }();
    return content;
}

TEST(ZombieEffectTemplates, EachIsCataloguedAndServedWithItsOwnLook) {
    TemplateLibrary library(Content());
    const auto& effects = Content()->catalog.effects;
    for (std::string_view name : Quellmarch::Scenes::ZombieEffectTemplateNames()) {
        EXPECT_NE(std::find(effects.begin(), effects.end(), name), effects.end()) << name;
        // A new world for each name, so objects from one effect cannot be found under another.
        engine::World world;
        engine::GameObject* o = world.Instantiate(library.Get(name));
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->name(), name);
        // Fails only if there is neither a particle system nor a child object, so an effect made
        // of child objects alone still passes.
        EXPECT_FALSE(o->GetComponentsInChildren<engine::ParticleSystem>().empty() && o->transform().childCount() == 0)
            << name << " shows nothing";
    }
    // A name outside the worn effects yields an empty template, which tests as false.
    EXPECT_FALSE(Quellmarch::Scenes::ZombieEffectTemplate("FireBurst")) << "only worn effects";
}

TEST(ZombieEffectTemplates, PlacedOnTheBody) {
    struct Case {
        const char* name;
        float height;     // local offset the zombie keeps
        bool rootParticle;  // the freeze sets its lifetime on the root's system
    };
    for (const Case c : {Case{"StunOnEnemy", 1.95f, true}, Case{"FreezeOnEnemy", 1.0f, true},
                         Case{"RaveOnEnemy", 2.0f, false}, Case{"BleedingOnEnemy", 1.2f, true},
                         Case{"LockChainsOnEnemy", 0.0f, false}}) {
        engine::World world;
        engine::GameObject* o = world.Instantiate(Quellmarch::Scenes::ZombieEffectTemplate(c.name));
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_FLOAT_EQ(o->transform().localPosition().y, c.height) << c.name;
        // Compares both ways: where the table says false, a particle system on the root is a
        // failure too.
        EXPECT_EQ(o->GetComponent<engine::ParticleSystem>() != nullptr, c.rootParticle) << c.name;
        // A system that played once would run out while the zombie still wears the effect.
        for (auto* p : o->GetComponentsInChildren<engine::ParticleSystem>()) EXPECT_TRUE(p->loop) << c.name;
    }
}

}  // namespace
