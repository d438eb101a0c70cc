/*
 * Feeds raw key, mouse and axis changes into a world's InputState and checks what the getters
 * report after each world.Step. Changes are queued by the setters and become visible in the next
 * step, so every step here stands for one frame. Down, up and motion values last a single frame,
 * while held keys and held axes keep their state.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/InputState.h"

using engine::InputState;
using engine::KeyCode;

TEST(InputState, KeyDownShowsForOneFrameWhileHeldStays) {
    engine::World world(1);
    InputState& input = InputState::Get(world);
    input.SetKey(KeyCode::Space, true);
    EXPECT_FALSE(input.GetKey(KeyCode::Space)) << "not before the input phase";
    world.Step(0.02f);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    world.Step(0.02f);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    input.SetKey(KeyCode::Space, true);  // a repeat is no new press
    world.Step(0.02f);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    input.SetKey(KeyCode::Space, false);
    world.Step(0.02f);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST(InputState, PressAndReleaseWithinOneFrameStillCounts) {
    engine::World world(1);
    InputState& input = InputState::Get(world);
    input.SetMouseButton(1, true);
    // Both edges are queued before the step, so down and up show in the same frame while the held
    // state already ends as false.
    input.SetMouseButton(1, false);
    world.Step(0.02f);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonDown(7)) << "no such button";
}

TEST(InputState, HeldAxesStayAndMotionLastsOneFrame) {
    engine::World world(1);
    InputState& input = InputState::Get(world);
    // An axis that was never set reads as zero.
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    input.SetAxis("Vertical", 1.0f);
    input.AddAxisDelta("Mouse X", 2.0f);
    // Deltas within a frame add up, 2.0 + 0.5 = 2.5, and the next step without new motion brings
    // the axis back to 0.
    input.AddAxisDelta("Mouse X", 0.5f);
    world.Step(0.02f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 2.5f);
    world.Step(0.02f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}
