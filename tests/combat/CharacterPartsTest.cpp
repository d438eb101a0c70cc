/*
 * Checks which renderer takes a part's colour variant, which bits the equipment flags use, and
 * that a reload script tolerates an object without a character. The variant tests set the
 * component's fields between BeginBuild and EndBuild and read the renderer afterwards, so the
 * variant must be in place once EndBuild returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/player/Character.h"
#include "combat/player/CharacterParts.h"
#include "combat/player/ReloadStateMachine.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"

namespace Character_Controller {
namespace {

engine::MaterialRef Named(const char* name) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

// Only one renderer is recoloured: the plain one if there is one, else the skinned one.
TEST(CharacterParts, ColourVariantGoesOnThePlainRendererFirst) {
    struct Case { const char* label; bool plain, skinned; int index; const char* wantPlain; const char* wantSkinned; };
    // With two colours the valid indices are 0 and 1, so index 1 gives "B", while 2 and -1 leave
    // the authored material alone. An empty expected name stands for a renderer that is not
    // created and so not compared.
    const Case cases[] = {
        {"both renderers", true, true, 1, "B", "authored"},
        {"skinned only", false, true, 0, "", "A"},
        {"index past the list", true, false, 2, "authored", ""},
        {"negative index", true, false, -1, "authored", ""},
    };
    for (const Case& c : cases) {
        engine::World world;
        world.BeginBuild();
        engine::GameObject* o = world.CreateObject("Item");
        engine::MeshRenderer* plain = c.plain ? o->AddComponent<engine::MeshRenderer>() : nullptr;
        engine::SkinnedMeshRenderer* skinned = c.skinned ? o->AddComponent<engine::SkinnedMeshRenderer>() : nullptr;
        if (plain) plain->SetMaterial(Named("authored"));
        if (skinned) skinned->SetMaterial(Named("authored"));
        auto* item = o->AddComponent<CharacterEquipment>();
        item->skinColors = {Named("A"), Named("B")};
        item->currentSkinColorIndex = c.index;
        world.EndBuild();
        if (plain) {
            EXPECT_EQ(plain->sharedMaterial()->name, c.wantPlain) << c.label;
        }
        if (skinned) {
            EXPECT_EQ(skinned->sharedMaterial()->name, c.wantSkinned) << c.label;
        }
    }
}

TEST(CharacterParts, SkinTakesItsVariant) {
    engine::World world;
    world.BeginBuild();
    engine::GameObject* o = world.CreateObject("Skin");
    auto* skinned = o->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->SetMaterial(Named("authored"));
    auto* skin = o->AddComponent<CharacterSkin>();
    skin->skinColors = {Named("A"), Named("B")};
    skin->currentSkinColorIndex = 1;
    world.EndBuild();
    EXPECT_EQ(skinned->sharedMaterial()->name, "B");
    // The test never sets the blood colour, so this is the component's default.
    EXPECT_EQ(skin->bloodColor, engine::Color::FromBytes(107, 21, 21));
}

// Each flag has a bit of its own, so flags can be combined without loss: Hat is 1 and Beard adds
// 32, which gives 33.
TEST(CharacterParts, EquipmentFlagsArePowersOfTwo) {
    EXPECT_EQ(static_cast<uint32_t>(Equipment::Hat), 1u);
    EXPECT_EQ(static_cast<uint32_t>(Equipment::Glasses), 256u);
    EXPECT_EQ(static_cast<uint32_t>(Equipment::Waist), 32768u);
    EXPECT_EQ(static_cast<uint32_t>(Equipment::FemaleOnly), 1048576u);
    EXPECT_EQ(static_cast<uint32_t>(Equipment::Hat | Equipment::Beard), 33u);
}

TEST(ReloadStateMachine, LeavingAReloadOnAnObjectWithoutCharacterDoesNothing) {
    engine::World world;
    engine::GameObject* o = world.CreateObject("Prop");
    auto* animator = o->AddComponent<engine::Animator>();
    ReloadStateMachine script;
    // Called directly with a default state, so no animation has to run to reach the exit.
    script.OnStateExit(*animator, engine::AnimatorStateInfo{}, 1);  // must not reach for a character
    SUCCEED();
}

}  // namespace
}  // namespace Character_Controller
