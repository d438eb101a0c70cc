/*
 * Checks the player input record: what a new one holds, and how message handlers change it. Every
 * test makes its own world and record, so no state passes between tests; within a test, calls
 * build on one another and their order matters.
 */
#include <gtest/gtest.h>

#include "combat/player/PlayerInputs.h"
#include "engine/core/World.h"

namespace {

using Character_Controller::PlayerInputs;

TEST(PlayerInputs, NewRecordRequestsNothing) {
    engine::World world{1};
    const PlayerInputs& in = *world.CreateObject("Player")->AddComponent<PlayerInputs>();
    EXPECT_EQ(in.move, engine::Vec2(0.0f));
    EXPECT_EQ(in.look, engine::Vec2(0.0f));
    for (bool flag : {in.jump, in.aim, in.reload, in.fire, in.KnifeAttack, in.switchWeapon, in.PrimeryWeapone,
                      in.SecondaryWeapon, in.grenade, in.throwGrenade, in.analogMovement})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(in.cursorLocked);
    EXPECT_TRUE(in.cursorInputForLook);
}

TEST(PlayerInputs, ActionMessagesFollowTheirButtons) {
    engine::World world{1};
    PlayerInputs& in = *world.CreateObject("Player")->AddComponent<PlayerInputs>();
    in.OnAim(true);
    // The release must leave aim alone; if it toggled too, press and release would cancel out.
    in.OnAim(false);
    EXPECT_TRUE(in.aim);
    in.OnAim(true);
    EXPECT_FALSE(in.aim) << "each press toggles";
    in.OnFire(true);
    EXPECT_TRUE(in.fire);
    EXPECT_TRUE(in.aim) << "firing aims";
    in.OnFire(false);
    EXPECT_FALSE(in.fire);
    // Release clears fire but not aim, so aiming outlasts the shot.
    EXPECT_TRUE(in.aim);

    in.OnLook({3.0f, 4.0f});
    EXPECT_EQ(in.look, engine::Vec2(3.0f, 4.0f));
    in.cursorInputForLook = false;
    in.OnLook({9.0f, 9.0f});
    EXPECT_EQ(in.look, engine::Vec2(3.0f, 4.0f)) << "the pointer does not look when told not to";

    in.OnMove({0.5f, -1.0f});
    in.OnJump(true);
    in.OnReload(true);
    in.OnKnife(true);
    in.OnSwitchWeapon(true);
    EXPECT_EQ(in.move, engine::Vec2(0.5f, -1.0f));
    EXPECT_TRUE(in.jump && in.reload && in.KnifeAttack && in.switchWeapon);
}

}  // namespace
