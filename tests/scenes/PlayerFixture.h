/*
 * The PlayerWorld constructor stores the selection and progress first, then puts ground, camera,
 * day and player into one world and runs three frames. Tests then write to the input component or
 * call the movement component directly, advance time with the step helpers, and read results
 * through the raw pointers kept here. Those pointers refer to objects in the world held by
 * HomeFixture, so they must not outlive the fixture. The two fakes count the calls made to them
 * rather than act on them.
 */
#pragma once
// The player as the day scene builds it, on a flat ground, over a live
// progress holder, with a stand-in day controller and stepped time.

#include <memory>
#include <string>

#include "../data/DataTestSupport.h"
#include "combat/definitions/ChampionScriptable.h"
#include "combat/player/Character.h"
#include "combat/player/IDayProgress.h"
#include "combat/player/MovementController.h"
#include "combat/player/PlayerInputs.h"
#include "combat/weapons/IHighlightable.h"
#include "combat/weapons/Weapon.h"
#include "data/DataController.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "combat/weapons/CombatLayers.h"
#include "scenes/PlayerTemplate.h"

namespace Quellmarch::testing {

class FakeDay final : public engine::Behaviour, public Character_Controller::IDayProgress {
public:
    int point = 3;
    bool controlsShown = true;
    // Counters grow on each call, even if the button already has that state, while the flags below
    // keep just the last value.
    int ammoOffers = 0, ammoHides = 0, grenadeOffers = 0, grenadeHides = 0;
    bool ammoButton = false, grenadeButton = false;
    int GetCurrentPointIndex() const override { return point; }
    bool AreMoveControlsShown() const override { return controlsShown; }
    void SetGetMoreAmmoButtonVisible(bool v) override {
        ammoButton = v;
        (v ? ammoOffers : ammoHides)++;
    }
    void SetGetMoreGrenadeButtonVisible(bool v) override {
        grenadeButton = v;
        (v ? grenadeOffers : grenadeHides)++;
    }
};

// Calls with true, true, false leave on at 2 and off at 1, so a repeated highlight shows up.
class FakeTarget final : public engine::Behaviour, public IHighlightable {
public:
    int on = 0, off = 0;
    void SetHighlighted(bool v) override { (v ? on : off)++; }
};

// Tests fill this by position, so the field order matters. An empty or unknown name leaves its
// slot unfilled.
struct PlayerSelection {
    std::string primary = "Assault Rifle";
    std::string secondary = "Pistol";
    std::string melee = "Knife";
    std::string grenade = "Fire Grenade";
};

class PlayerWorld {
public:
    // With withDay false, day stays null. The level is stored unchecked, so extreme values reach
    // the player set-up.
    explicit PlayerWorld(PlayerSelection selection = {}, bool withDay = true, int playerLevel = 1) {
        // The game's layers and collisions, as the scenes set them up at start-up.
        Character_Controller::CombatLayers::Define(home.world.layers());
        Character_Controller::CombatLayers::SetUpCollisions(engine::PhysicsWorld::Of(home.world));
        home.Install();
        home.Settle();
        Controllers::DataController* dc = home.dc;
        PlayerSetData set;
        set.primaryWeaponName = selection.primary;
        set.secondaryWeaponName = selection.secondary;
        set.meleeWeaponName = selection.melee;
        set.grenadeName = selection.grenade;
        dc->playerData.playerSet = set;
        dc->playerData.playerLevel = playerLevel;
        // PlayerSetUpTest expects 1250 and 40 back; change them together.
        dc->playerData.coins = 1250;
        dc->playerData.levelProgress = 40;
        engine::World& w = home.world;
        engine::GameObject* ground = w.CreateObject("Ground");
        ground->SetLayer(Character_Controller::CombatLayers::Ground);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->SetSize({200.0f, 1.0f, 200.0f});
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the player is
        // placed.
        box->SetCenter({0.0f, -0.5f, 0.0f});
        engine::GameObject* cam = w.CreateObject("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->AddComponent<engine::Camera>();
        if (withDay) day = w.CreateObject("Day")->AddComponent<FakeDay>();
        Scenes::PlayerSetup setup;
        auto champion = std::make_shared<Character_Controller::ChampionScriptable>();
        champion->name = "Mara";
        champion->image = "portrait_mara";
        champion->skin = "Survivor_Mara";
        champion->hipsAttachments = {"Holster"};
        champion->headAttachments = {"Cap"};
        setup.champion = champion;
        setup.equipment = dc->equipmentScriptable;
        setup.animationDir = AssetDir() + "/animation";
        character = Scenes::BuildPlayer(w, setup, {0.0f, 0.0f, 0.0f}, 0.0f);
        // Read once, before any frame runs: BuildPlayer must have filled both handles by now, as a
        // null taken here would stay null.
        movement = character->movementController.Get();
        input = character->input.Get();
        animator = character->GetComponent<engine::Animator>();
        Step(3);
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) home.world.Step(dt);
    }
    // Adding 0.5 rounds to the nearest frame: a quotient of 89.9999 for 1.5 s gives 90, where the
    // bare cast would give 89.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f) { Step(static_cast<int>(seconds / dt + 0.5f), dt); }
    // Steps until the condition holds, at most the given seconds; true if it did.
    template <class F>
    bool StepUntil(F&& condition, float seconds = 5.0f) {
        // Counts 60 frames to the second, matching the default dt of Step. A condition that
        // already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (condition()) return true;
            Step();
        }
        // Without this last check, a condition met by the final step would be reported as failed.
        return condition();
    }
    engine::World& world() { return home.world; }
    std::string ArmsState() const { return animator->GetCurrentStateInfo(1).name; }
    std::string BodyState() const { return animator->GetCurrentStateInfo(0).name; }
    // Null when the player holds no firearm, as with an empty selection.
    Character_Controller::Weapon* weapon() const { return character->currentWeapon.Get(); }

    // Declared before home, so it is constructed first and destroyed last.
    ScratchRun run;
    HomeFixture home;
    FakeDay* day = nullptr;
    Character_Controller::Character* character = nullptr;
    Character_Controller::MovementController* movement = nullptr;
    Character_Controller::PlayerInputs* input = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace Quellmarch::testing
