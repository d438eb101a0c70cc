/*
 * Feeds hand-made SDL events to DesktopInput and checks what the engine's controls make of them.
 * HandleEvent takes one event along with the window height, Update follows where keys are held,
 * and World::Step then lets buttons, sticks and pads react, so state is checked after a step. Some
 * tests use a small canvas built by the fixture; others use the one from BuildDayControls and
 * watch the player's aim and fire flags and the CameraLook pad. The last test reads the same input
 * through InputState.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "combat/player/PlayerInputs.h"
#include "desktop/DesktopInput.h"
#include "engine/ui/TouchPad.h"
#include "scenes/DayControls.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace {

// A 1280 x 720 control canvas with a jump button and a move stick, named as
// the day scene names them.
struct Controls : ::testing::Test {
    engine::World world;
    desktop::DesktopInput input;
    engine::Button* jump = nullptr;
    engine::Joystick* stick = nullptr;
    int downs = 0, ups = 0;

    void SetUp() override {
        world.screen.width = 1280;
        world.screen.height = 720;
        engine::GameObject* co = world.CreateObject("Controls");
        world.BeginBuild();
        co->AddComponent<engine::RectTransform>();
        auto* canvas = co->AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        world.EndBuild();
        auto* b = engine::RectTransform::Create(world, "JumpButton", &canvas->transform());
        b->Place(engine::Vec2(0.0f), {1100, 100}, {120, 120});
        b->gameObject()->AddComponent<engine::Image>();
        jump = b->gameObject()->AddComponent<engine::Button>();
        jump->onPointerDown.AddListener([this] { downs++; });
        jump->onPointerUp.AddListener([this] { ups++; });
        auto* s = engine::RectTransform::Create(world, "MoveJoystick", &canvas->transform());
        s->Place(engine::Vec2(0.0f), {100, 100}, {200, 200});
        s->gameObject()->AddComponent<engine::Image>();
        stick = s->gameObject()->AddComponent<engine::Joystick>();
        world.Step(0.02f);
    }

    void Key(SDL_Keycode key, bool down) {
        // Zeroed so that fields not set here, such as the key's repeat flag, have a known value.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        input.HandleEvent(world, e, 720);
    }
    // Plays one frame in the order held keys need: Update first, so that the step already sees
    // them.
    void Frame() {
        input.Update(world);
        world.Step(0.02f);
    }
};

TEST_F(Controls, AKeyHoldsItsButtonLikeAFinger) {
    Key(SDLK_SPACE, true);
    Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(jump->isPressed());
    Key(SDLK_SPACE, false);
    Frame();
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(jump->isPressed());
}

TEST_F(Controls, MovementKeysDragTheStick) {
    struct Case { SDL_Keycode a, b; engine::Vec2 dir; };
    // A second key of 0 means none. Down and left together give a unit-length diagonal, 1 /
    // sqrt(2) = 0.7071 on each axis, and not (-1, -1).
    for (auto c : {Case{SDLK_w, 0, {0, 1}}, Case{SDLK_d, 0, {1, 0}}, Case{SDLK_s, SDLK_a, {-0.7071f, -0.7071f}}}) {
        Key(c.a, true);
        if (c.b) Key(c.b, true);
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_NEAR(stick->direction().x, c.dir.x, 0.02f) << c.a;
        EXPECT_NEAR(stick->direction().y, c.dir.y, 0.02f) << c.a;
        Key(c.a, false);
        if (c.b) Key(c.b, false);
        for (int i = 0; i < 2; ++i) Frame();
        // After release the direction has to be exactly zero, so the next case starts from a
        // resting stick.
        EXPECT_EQ(stick->direction(), engine::Vec2(0.0f)) << "released";
    }
}

TEST_F(Controls, TheMouseIsFingerZeroWithYFlipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The centre of the jump button: 1100 + 120 / 2 = 1160 across and 100 + 60 = 160 up.
    e.button.x = 1160;
    e.button.y = 720 - 160;  // SDL counts from the top
    input.HandleEvent(world, e, 720);
    Frame();
    EXPECT_EQ(downs, 1);
    const engine::Touch* t = engine::UiInput::Get(world).FindTouch(0);
    ASSERT_NE(t, nullptr);
    // SDL's y here is 560, so counting rows from 0 to 719 gives 719 - 560 = 159; the tolerance
    // also admits 160.
    EXPECT_NEAR(t->position.y, 159.0f, 1.0f);
}

TEST(DayControlsFromTheDesktop, MouseMotionWhileAimingTurnsTheLookPad) {
    engine::World world;
    world.screen.width = 1280;
    world.screen.height = 720;
    auto* player = world.CreateObject("Player")->AddComponent<Character_Controller::PlayerInputs>();
    Quellmarch::Scenes::BuildDayControls(world, player);
    world.Step(0.02f);
    desktop::DesktopInput input;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    input.HandleEvent(world, down, 720);
    world.Step(0.02f);
    EXPECT_TRUE(player->aim);
    EXPECT_FALSE(engine::TouchPad::IsTouching(world, "CameraLook")) << "aiming alone does not turn the camera";
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The motion event itself carries the held buttons as a mask, here the right one.
    motion.motion.state = SDL_BUTTON_RMASK;
    motion.motion.x = 700;
    motion.motion.y = 300;
    motion.motion.xrel = 40;
    motion.motion.yrel = 0;
    input.HandleEvent(world, motion, 720);
    world.Step(0.02f);
    // A second motion in a step of its own, so the checks below look at a drag under way and not
    // at its first step.
    input.HandleEvent(world, motion, 720);
    world.Step(0.02f);
    EXPECT_TRUE(engine::TouchPad::IsTouching(world, "CameraLook"));
    EXPECT_GT(engine::TouchPad::Find(world, "CameraLook")->horizontal(), 0.0f);
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_RIGHT;
    input.HandleEvent(world, up, 720);
    world.Step(0.02f);
    // Letting go of the right button must also lift the touch, or the pad would count as touched
    // with no button down.
    EXPECT_FALSE(engine::TouchPad::IsTouching(world, "CameraLook"));
}

}  // namespace

namespace {

// On the day's control canvas the fire button lies inside the look pad, as a
// thumb on a phone both fires and turns the camera. A key holding fire must
// still leave the pad to the mouse.
TEST(DayControlsFromTheDesktop, AKeyHeldFireLeavesTheLookPadToTheMouse) {
    engine::World world;
    world.screen.width = 1280;
    world.screen.height = 720;
    auto* player = world.CreateObject("Player")->AddComponent<Character_Controller::PlayerInputs>();
    Quellmarch::Scenes::BuildDayControls(world, player);
    world.Step(0.02f);
    desktop::DesktopInput input;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_e;
    input.HandleEvent(world, key, 720);
    input.Update(world);
    world.Step(0.02f);
    EXPECT_TRUE(player->fire);
    EXPECT_FALSE(engine::TouchPad::IsTouching(world, "CameraLook"));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // From the bottom this is 720 - 300 = 420, a point the look pad covers.
    down.button.x = 900;
    down.button.y = 300;
    input.HandleEvent(world, down, 720);
    world.Step(0.02f);
    EXPECT_TRUE(engine::TouchPad::IsTouching(world, "CameraLook"));
}

}  // namespace

TEST_F(Controls, KeysButtonsAndMouseMotionAlsoReachTheRawInputState) {
    engine::InputState& raw = engine::InputState::Get(world);
    Key(SDLK_LSHIFT, true);
    Key(SDLK_w, true);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    input.HandleEvent(world, press, 720);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // Thirty pixels to the right read as 3.0 on the Mouse X axis, a tenth of the count.
    motion.motion.xrel = 30;
    input.HandleEvent(world, motion, 720);
    Frame();
    EXPECT_TRUE(raw.GetKey(engine::KeyCode::LeftShift));
    // Right is button 1 in the engine's numbering, whereas SDL's own constant for it is 3.
    EXPECT_TRUE(raw.GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(raw.GetAxis("Mouse X"), 3.0f);
    EXPECT_EQ(raw.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(raw.GetAxis("Horizontal"), 0.0f);
    // W alone is released here; Shift and the right button stay down.
    Key(SDLK_w, false);
    Frame();
    EXPECT_EQ(raw.GetAxis("Mouse X"), 0.0f) << "motion counts for one frame";
    EXPECT_EQ(raw.GetAxis("Vertical"), 0.0f);
}
