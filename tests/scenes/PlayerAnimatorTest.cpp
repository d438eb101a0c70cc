/*
 * Checks the player's animation assets against the names and the order of events that the combat
 * code relies on. The first test compares parameters, layers, states and clip events, including
 * the clips of the weapon overrides. The second drives an Animator by parameters alone and records
 * the states it passes through, and the third reads the event order inside single clips. All three
 * start from LoadPlayerController and must check its result before using it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "../data/DataTestSupport.h"
#include "combat/player/PlayerAnimation.h"
#include "combat/player/ReloadStateMachine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Quellmarch::testing {
namespace {

namespace PlayerAnim = Character_Controller::PlayerAnim;

std::string AnimDir() { return AssetDir() + "/animation/"; }

// A failed load is reported here with the loader's own message, but EXPECT does not stop the test.
// The result can therefore be null, and callers assert on it.
std::shared_ptr<const engine::AnimatorController> LoadPlayerController() {
    std::string error;
    auto c = engine::AnimatorController::Load(AnimDir() + "player.json", &error);
    EXPECT_NE(c, nullptr) << error;
    return c;
}

TEST(PlayerAnimator, HasEveryNameTheCodeUses) {
    auto c = LoadPlayerController();
    ASSERT_NE(c, nullptr);
    // Turns the engine's type into the letter used in kParameters. A type other than float, bool
    // or trigger counts as 'i'.
    auto kindOf = [](engine::AnimatorParameterType t) {
        switch (t) {
            case engine::AnimatorParameterType::Float: return 'f';
            case engine::AnimatorParameterType::Bool: return 'b';
            case engine::AnimatorParameterType::Trigger: return 't';
            default: return 'i';
        }
    };
    for (const auto& p : PlayerAnim::kParameters) {
        // Parameters are looked up by hash, and a negative index means the name is missing. The
        // assertion has to stop the test there, because the index is used on the next line.
        int i = c->FindParameter(engine::AnimatorHash(p.name));
        ASSERT_GE(i, 0) << p.name;
        EXPECT_EQ(kindOf(c->parameters()[static_cast<size_t>(i)].type), p.kind) << p.name;
    }
    EXPECT_GE(c->FindParameter(engine::AnimatorHash(PlayerAnim::kMeleeWeapons)), 0);
    // The exact count also fails when the asset gains a parameter, so adding one means changing
    // this number too.
    EXPECT_EQ(c->parameters().size(), 22u);
    ASSERT_EQ(c->layers().size(), PlayerAnim::kLayers.size());
    // The order of layers matters as well as their names, since states are looked up by layer
    // index. The sizes were asserted equal first, which keeps the index in range.
    for (size_t i = 0; i < PlayerAnim::kLayers.size(); ++i) EXPECT_EQ(c->layers()[i].name, PlayerAnim::kLayers[i]);
    for (const auto& s : PlayerAnim::kStates)
        EXPECT_GE(c->FindState(static_cast<int>(s.layer), s.name), 0) << s.name;
    // The magazine reload ends through its state script.
    const auto& arms = c->layers()[1];
    const auto& reload = arms.states[static_cast<size_t>(c->FindState(1, "Reload"))];
    ASSERT_EQ(reload.scripts.size(), 1u);
    EXPECT_EQ(reload.scripts[0].name, PlayerAnim::kReloadStateScript);

    // Every event the character answers is called by some clip, and every
    // clip calls only events the character answers.
    std::set<std::string> called;
    // Does both halves of the check: it fails on an event missing from kEvents and remembers the
    // name for the reverse check below. It runs over base and override clips alike, so an event
    // used by just one weapon family still counts as called.
    auto collect = [&](const engine::AnimationClip& clip) {
        for (const auto& e : clip.events) {
            called.insert(e.functionName);
            EXPECT_NE(std::find(PlayerAnim::kEvents.begin(), PlayerAnim::kEvents.end(), e.functionName),
                      PlayerAnim::kEvents.end())
                << clip.name << " calls " << e.functionName;
        }
    };
    for (const auto& clip : c->clips()) collect(clip);
    for (const char* family : {"player_rifle.json", "player_pistol.json", "player_shotgun.json"}) {
        std::string error;
        auto o = engine::AnimatorOverrideController::Load(AnimDir() + family, &error);
        ASSERT_NE(o, nullptr) << family << ": " << error;
        // An override must share the layout hash of the controller loaded above, or it was made
        // for a different set of layers and states.
        EXPECT_EQ(o->baseController()->layoutHash(), c->layoutHash()) << family;
        for (const auto& ov : o->overrides()) collect(ov.clip);
    }
    for (std::string_view e : PlayerAnim::kEvents) {
        if (e == "WeaponReloadCompleted" || e == "WeaponReloadFinished") continue;  // the state script's, and a spare
        EXPECT_TRUE(called.count(std::string(e))) << e << " is called by no clip";
    }
}

// Plays one long script in which each step starts from the state the last one left, so steps
// cannot be reordered freely. Death comes last because no later parameter can lead out of it.
TEST(PlayerAnimator, ParametersDriveEveryState) {
    auto c = LoadPlayerController();
    ASSERT_NE(c, nullptr);
    engine::World world;
    // The Reload state names a state script, so registration comes before the controller is set.
    Character_Controller::ReloadStateMachine::Register(world);
    engine::GameObject* o = world.CreateObject("Player");
    auto* a = o->AddComponent<engine::Animator>();
    a->SetController(c);
    std::map<int, std::set<std::string>> seen;
    // Steps whole frames at 60 per second, so 0.5 seconds gives 30 steps, and notes the current
    // state of each layer after every one. A state that comes and goes within a single step would
    // not be seen.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            world.Step(1.0f / 60.0f);
            for (int l = 0; l < a->layerCount(); ++l) seen[l].insert(a->GetCurrentStateInfo(l).name);
        }
    };
    run(0.2f);
    a->SetFloat("Speed", 1.0f);
    run(0.5f);
    a->SetFloat("Speed", 4.0f);
    run(0.5f);
    a->SetBool("Jump", true);
    a->SetBool("Grounded", false);
    run(0.6f);
    a->SetBool("Jump", false);
    a->SetBool("Grounded", true);
    run(0.8f);
    a->SetFloat("Speed", 0.0f);
    run(0.5f);
    a->SetBool("Grounded", false);
    a->SetBool("FreeFall", true);
    run(0.5f);
    a->SetBool("FreeFall", false);
    a->SetBool("Grounded", true);
    run(0.8f);
    a->SetTrigger("KnifeAttack");
    run(2.0f);
    a->SetBool("Aim", true);
    run(0.5f);
    a->SetTrigger("Reload");
    run(3.0f);
    // InsertBullet is a bool and not a trigger: it is held for 90 frames while loading goes on,
    // and dropping it lets the arms move on to what follows.
    a->SetBool("InsertBullet", true);
    run(1.5f);
    a->SetBool("InsertBullet", false);
    run(1.5f);
    a->SetTrigger("ShotgunBolt");
    run(1.0f);
    a->SetTrigger("SwitchWeapon");
    run(1.5f);
    a->SetBool("Aim", false);
    a->SetBool("Grenade", true);
    run(0.5f);
    a->SetTrigger("ThrowGrenade");
    // The trigger and the bool change before the next step, so the animator sees the throw and the
    // end of grenade mode in the same frame.
    a->SetBool("Grenade", false);
    run(1.5f);
    for (int side = 0; side < 4; ++side) {
        // The side is set before the trigger so that the reaction starts with the right direction.
        // The values 0 to 3 are played in turn, 0.8 seconds each.
        a->SetFloat("HitDirection", static_cast<float>(side));
        a->SetTrigger("Hit");
        run(0.8f);
    }
    a->SetBool("Death", true);
    run(1.0f);
    // These triggers are raised after death on purpose, to show that they cannot pull either layer
    // out of its final state.
    a->SetTrigger("KnifeAttack");
    a->SetTrigger("SwitchWeapon");
    run(1.0f);
    EXPECT_EQ(a->GetCurrentStateInfo(0).name, "Death") << "nothing leaves death";
    EXPECT_EQ(a->GetCurrentStateInfo(1).name, "Down");
    // Walks the states of the asset and not those seen, so a state added to the controller fails
    // here by name until the script above reaches it.
    for (size_t l = 0; l < c->layers().size(); ++l)
        for (const auto& s : c->layers()[l].states)
            EXPECT_TRUE(seen[static_cast<int>(l)].count(s.name)) << c->layers()[l].name << "." << s.name << " never played";
}

TEST(PlayerAnimator, ClipTimesPlayAsExpected) {
    auto c = LoadPlayerController();
    ASSERT_NE(c, nullptr);
    auto clip = [&](const char* name) -> const engine::AnimationClip& {
        int i = c->FindClip(name);
        EXPECT_GE(i, 0) << name;
        // A missing clip has already failed the check above; the index is raised to 0 so that the
        // reference returned does not come from a negative index.
        return c->clips()[static_cast<size_t>(std::max(0, i))];
    };
    // Magazine out, in hand, seated: in that order, inside the clip.
    const auto& reload = clip("Reload");
    // Keeps the integer next to the name because the same event appears twice with different
    // meanings: WeaponDropMagazine comes with 0 first and with 1 at the end.
    std::vector<std::pair<std::string, int>> order;
    for (const auto& e : reload.events) order.emplace_back(e.functionName, e.intParameter);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], std::make_pair(std::string("WeaponDropMagazine"), 0));
    EXPECT_EQ(order[1].first, "WeaponPickMagazine");
    EXPECT_EQ(order[2], std::make_pair(std::string("WeaponDropMagazine"), 1));
    EXPECT_GT(reload.length, 1.0f);
    // The switch: solvers off at its start, exchange mid-way, solvers back at its end.
    const auto& sw = clip("SwitchWeapon");
    ASSERT_EQ(sw.events.size(), 3u);
    EXPECT_EQ(sw.events[0].functionName, "SwitchingWeapon");
    EXPECT_EQ(sw.events[0].intParameter, 0);
    EXPECT_EQ(sw.events[1].functionName, "SwitchWeapon");
    // Only the parameter is checked here: zero opens the switch, and a value other than zero must
    // close it.
    EXPECT_NE(sw.events[2].intParameter, 0);
    // The knife draws, strikes and puts away, in that order.
    const auto& knife = clip("KnifeAttack");
    ASSERT_EQ(knife.events.size(), 3u);
    EXPECT_EQ(knife.events[0].functionName, "GetKnife");
    EXPECT_EQ(knife.events[1].functionName, "KnifeAttack");
    EXPECT_EQ(knife.events[2].functionName, "PutKnife");
    // One shell per loop of the insert clip.
    const auto& insert = clip("ShotgunInsert");
    EXPECT_TRUE(insert.loop);
    ASSERT_EQ(insert.events.size(), 1u);
    EXPECT_EQ(insert.events[0].functionName, "InsertBullet");
}

}  // namespace
}  // namespace Quellmarch::testing
