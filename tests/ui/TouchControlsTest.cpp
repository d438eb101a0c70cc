/*
 * Puts simulated fingers on the touch controls of a day and checks what arrives in the player's
 * input record. A test presses, moves or lifts a finger in screen pixels, steps the world so that
 * the button, stick or look pad handles it, and then reads PlayerInputs or the named pad. The
 * controls reach the record through a handle, which tests rebind, empty or leave behind after
 * destroying its object. A second fixture wires a look stick by hand to test turning the camera
 * with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/player/PlayerInputs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchPad.h"
#include "engine/ui/UiInput.h"
#include "scenes/DayControls.h"
#include "ui/UICanvasControllerInput.h"

namespace {

using Character_Controller::PlayerInputs;
using engine::Vec2;
using Quellmarch::UICanvasControllerInput;

// Seconds per step. A fixed value keeps results that change from frame to frame, such as the
// fading look pad, independent of the machine's speed.
constexpr float kFrame = 0.02f;

// The day's control canvas on a 1280 x 720 screen, writing into a player's
// record.
class DayControlsTest : public ::testing::Test {
protected:
    engine::World world{3};
    PlayerInputs* inputs = nullptr;
    UICanvasControllerInput* controls = nullptr;

    // The screen size is set before the canvas is built and stepped, so the first layout is
    // already made for 1280 x 720 and ScreenRect() can be used straight away.
    DayControlsTest() {
        world.screen.width = 1280;
        world.screen.height = 720;
        inputs = world.CreateObject("Player")->AddComponent<PlayerInputs>();
        controls = Quellmarch::Scenes::BuildDayControls(world, inputs);
        Step();
    }

    engine::UiInput& ui() { return engine::UiInput::Get(world); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // ASSERT macros need a function returning void, so a missing control is reported with
    // EXPECT_NE and an empty rectangle keeps the test from dereferencing null.
    engine::Rect ScreenRect(const std::string& name) {
        engine::GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect();
    }
    // Presses the middle of the control and runs one frame. The number tells fingers apart:
    // Release() needs the same one, and a second control held meanwhile needs another.
    void Press(const std::string& control, int finger = 1) {
        ui().Press(finger, ScreenRect(control).center());
        Step();
    }
    void Release(int finger = 1) {
        ui().Release(finger);
        Step();
    }
};

struct Flags {
    bool jump, aim, reload, fire, knife, switchWeapon, primary, secondary, grenade, throwGrenade;
    bool operator==(const Flags&) const = default;
};

// Initialisation goes by position and a swapped pair of bools would still compile, so this order
// must be that of the fields in Flags.
Flags Read(const PlayerInputs& in) {
    return {in.jump,         in.aim,           in.reload,          in.fire,    in.KnifeAttack,
            in.switchWeapon, in.PrimeryWeapone, in.SecondaryWeapon, in.grenade, in.throwGrenade};
}

// Resets the button requests; move and look are left alone.
void Clear(PlayerInputs& in) {
    for (bool* b : {&in.jump, &in.aim, &in.reload, &in.fire, &in.KnifeAttack, &in.switchWeapon, &in.PrimeryWeapone,
                    &in.SecondaryWeapon, &in.grenade, &in.throwGrenade})
        *b = false;
}

// Writes one digit per flag in field order, so a failed comparison shows which ones differ. Fire
// held with aiming on reads 0101000000.
std::string Show(const Flags& f) {
    std::string s;
    for (bool b : {f.jump, f.aim, f.reload, f.fire, f.knife, f.switchWeapon, f.primary, f.secondary, f.grenade,
                   f.throwGrenade})
        s += b ? '1' : '0';
    return s;
}

TEST_F(DayControlsTest, EachButtonWritesItsRequest) {
    // Held controls follow the finger; the others raise a request that stays
    // until combat clears it. Aim toggles on the press, fire aims.
    struct Case {
        const char* control;
        Flags held;
        Flags released;
    };
    const Flags none{};
    // Starts from flags that are all false, so a case also checks that its button raises no other
    // request.
    auto with = [](auto setter) {
        Flags f{};
        setter(f);
        return f;
    };
    const std::vector<Case> cases = {
        {"FireButton", with([](Flags& f) { f.fire = f.aim = true; }), with([](Flags& f) { f.aim = true; })},
        {"AimButton", with([](Flags& f) { f.aim = true; }), with([](Flags& f) { f.aim = true; })},
        {"JumpButton", with([](Flags& f) { f.jump = true; }), none},
        {"ReloadButton", with([](Flags& f) { f.reload = true; }), with([](Flags& f) { f.reload = true; })},
        {"KnifeButton", with([](Flags& f) { f.knife = true; }), with([](Flags& f) { f.knife = true; })},
        {"SwitchWeaponButton", with([](Flags& f) { f.switchWeapon = true; }),
         with([](Flags& f) { f.switchWeapon = true; })},
        {"PrimaryWeaponButton", with([](Flags& f) { f.primary = true; }), with([](Flags& f) { f.primary = true; })},
        {"SecondaryWeaponButton", with([](Flags& f) { f.secondary = true; }),
         with([](Flags& f) { f.secondary = true; })},
        {"GrenadeButton", with([](Flags& f) { f.grenade = true; }), with([](Flags& f) { f.grenade = true; })},
        {"ThrowGrenadeButton", with([](Flags& f) { f.throwGrenade = true; }),
         with([](Flags& f) { f.throwGrenade = true; })},
    };
    for (const Case& c : cases) {
        // Requests outlast the release and would leak into the next case. It matters most for
        // aiming: FireButton leaves it on, and AimButton would then switch it off.
        Clear(*inputs);
        Press(c.control);
        EXPECT_EQ(Show(Read(*inputs)), Show(c.held)) << c.control << " held";
        Release();
        EXPECT_EQ(Show(Read(*inputs)), Show(c.released)) << c.control << " released";
    }
}

// Press and release both come before the frame, so a button that merely looked for a finger held
// down during the frame would miss the tap.
TEST_F(DayControlsTest, OneShotTappedWithinAFrameStillCounts) {
    ui().Tap(ScreenRect("ReloadButton").center(), 4);
    Step();
    EXPECT_TRUE(inputs->reload);
}

// The press flips the flag and the release leaves it alone: on after the first pair, off after the
// second.
TEST_F(DayControlsTest, AimButtonTwiceLeavesAimingOff) {
    Press("AimButton");
    Release();
    EXPECT_TRUE(inputs->aim);
    Press("AimButton");
    Release();
    EXPECT_FALSE(inputs->aim);
}

TEST_F(DayControlsTest, FireSwitchesAimingOnAndItStaysAfterRelease) {
    ASSERT_FALSE(inputs->aim);
    Press("FireButton");
    EXPECT_TRUE(inputs->fire);
    EXPECT_TRUE(inputs->aim);
    Release();
    EXPECT_FALSE(inputs->fire);
    EXPECT_TRUE(inputs->aim);
    // Firing while already aiming does not toggle it off.
    Press("FireButton");
    Release();
    EXPECT_TRUE(inputs->aim);
}

TEST_F(DayControlsTest, MoveStickWritesItsDirectionAndCentresOnRelease) {
    engine::Rect r = ScreenRect("MoveJoystick");
    // The stick's reach is half the smaller side of its rectangle, so a finger half a radius to
    // the right reads 0.5 and one three radii up is cut back to 1.
    float radius = std::min(r.width, r.height) * 0.5f;
    ui().Press(2, r.center());
    Step();
    // Positions are absolute, so both moves are given from the centre and not from the finger's
    // last place.
    ui().Move(2, r.center() + Vec2(radius * 0.5f, 0.0f));
    Step();
    EXPECT_NEAR(inputs->move.x, 0.5f, 1e-4f);
    EXPECT_NEAR(inputs->move.y, 0.0f, 1e-4f);
    ui().Move(2, r.center() + Vec2(0.0f, radius * 3.0f));  // beyond the rim: clamped
    Step();
    EXPECT_NEAR(inputs->move.x, 0.0f, 1e-4f);
    EXPECT_NEAR(inputs->move.y, 1.0f, 1e-4f);
    Release(2);
    EXPECT_EQ(inputs->move, Vec2(0.0f));
}

TEST_F(DayControlsTest, FireThumbTurnsTheCameraWhileTheOtherMoves) {
    // The look pad reads raw fingers under the buttons: the thumb that holds
    // fire drags the camera round, the other one walks.
    engine::Rect stick = ScreenRect("MoveJoystick");
    Vec2 fire = ScreenRect("FireButton").center();
    ui().Press(1, stick.center());
    ui().Press(2, fire);
    Step();
    // The stick's width is at least twice its radius, so this reads as fully left.
    ui().Move(1, stick.center() + Vec2(-stick.width, 0.0f));
    ui().Move(2, fire + Vec2(-40.0f, 0.0f));
    Step();
    EXPECT_NEAR(inputs->move.x, -1.0f, 1e-4f);
    EXPECT_TRUE(inputs->fire);
    EXPECT_TRUE(engine::TouchPad::IsTouching(world, "CameraLook"));
    EXPECT_LT(engine::TouchPad::GetHorizontal(world, "CameraLook"), 0.0f);
    Release(2);
    EXPECT_FALSE(inputs->fire) << "the drag does not lose the fire button's release";
}

// The reading goes halfway to the finger's movement in the frame. From zero, 40 pixels give (0 +
// 40) / 2 = 20; a resting finger aims for 0 and gives 10, 5 and 2.5. Lifting the finger clears the
// value at once instead of letting it fade.
TEST_F(DayControlsTest, LookPadIsRegisteredAndHalvesWhenTheFingerRests) {
    EXPECT_FALSE(engine::TouchPad::IsTouching(world, "CameraLook"));
    ui().Press(0, Vec2(900.0f, 500.0f));
    Step();
    EXPECT_TRUE(engine::TouchPad::IsTouching(world, "CameraLook"));
    ui().Move(0, Vec2(940.0f, 500.0f));
    Step();
    // Scale 1 at the reference resolution: the target is the 40 pixels moved.
    EXPECT_FLOAT_EQ(engine::TouchPad::GetHorizontal(world, "CameraLook"), 20.0f);
    for (float expected : {10.0f, 5.0f, 2.5f}) {
        Step();
        EXPECT_FLOAT_EQ(engine::TouchPad::GetHorizontal(world, "CameraLook"), expected);
    }
    Release(0);
    EXPECT_FALSE(engine::TouchPad::IsTouching(world, "CameraLook"));
    EXPECT_EQ(engine::TouchPad::GetHorizontal(world, "CameraLook"), 0.0f);
}

// The middle of the screen is at 640, so x = 500 lies on the left, while the tests that do reach
// the pad press at 900.
TEST_F(DayControlsTest, LookPadTakesNoFingerOnTheLeftHalf) {
    ui().Press(0, Vec2(500.0f, 500.0f));
    Step();
    EXPECT_FALSE(engine::TouchPad::IsTouching(world, "CameraLook"));
}

// No pad is called CameraLok. A finger drags on CameraLook meanwhile, so the zeros show that an
// unknown name does not fall back on the existing pad.
TEST_F(DayControlsTest, UnknownPadNameReadsNoFingerAndZero) {
    ui().Press(0, Vec2(900.0f, 500.0f));
    Step();
    ui().Move(0, Vec2(960.0f, 540.0f));
    Step();
    EXPECT_FALSE(engine::TouchPad::IsTouching(world, "CameraLok"));
    EXPECT_EQ(engine::TouchPad::GetHorizontal(world, "CameraLok"), 0.0f);
    EXPECT_EQ(engine::TouchPad::GetVertical(world, "CameraLok"), 0.0f);
}

// Covers screen shapes from 4:3 to 21:9, because a layout that fits one may push controls over the
// edge or into each other on another.
TEST_F(DayControlsTest, ControlsLieOnScreenApartFromEachOther) {
    const std::vector<std::string> names = {"MoveJoystick",         "FireButton",          "AimButton",
                                            "JumpButton",           "ReloadButton",        "KnifeButton",
                                            "SwitchWeaponButton",   "PrimaryWeaponButton", "SecondaryWeaponButton",
                                            "GrenadeButton",        "ThrowGrenadeButton"};
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{2520, 1080}, std::pair{1024, 768}}) {
        world.screen.width = w;
        world.screen.height = h;
        // The canvas needs a frame to follow the new size; rectangles read before it could still
        // be those of the previous one.
        Step();
        const engine::Rect screen(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        for (size_t i = 0; i < names.size(); ++i) {
            engine::Rect a = ScreenRect(names[i]);
            EXPECT_TRUE(screen.Contains(a.min()) && screen.Contains(a.max())) << names[i] << " at " << w << "x" << h;
            // Pressing its centre reaches it, not a neighbour.
            EXPECT_EQ(ui().Raycast(a.center()), world.Find(names[i])) << names[i] << " at " << w << "x" << h;
            // Starting at i + 1 compares each pair once, 55 pairs for the 11 controls.
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(a.Overlaps(ScreenRect(names[j]))) << names[i] << " / " << names[j];
        }
    }
}

// The handle is read when the button is pressed and not copied while building, so a record bound
// later takes over and the first one receives nothing.
TEST_F(DayControlsTest, RecordSetAfterBuildingIsWritten) {
    PlayerInputs* later = world.CreateObject("Later")->AddComponent<PlayerInputs>();
    controls->playerInputs.Reset(later);
    Press("ReloadButton");
    EXPECT_TRUE(later->reload);
    EXPECT_FALSE(inputs->reload);
}

// There are two ways to be without a record: the handle has been emptied, or the object it refers
// to has been destroyed.
TEST_F(DayControlsTest, ControlsWithoutARecordDoNothing) {
    // A second record nobody bound: the controls must not fall back on it.
    PlayerInputs* bystander = world.CreateObject("Bystander")->AddComponent<PlayerInputs>();
    controls->playerInputs.Reset();
    Press("FireButton");
    EXPECT_FALSE(inputs->fire) << "no record bound";
    EXPECT_FALSE(bystander->fire);
    Release();
    world.Destroy(inputs->gameObject());
    // The handle is bound after Destroy() but before the step that completes it, while the pointer
    // can still be used. After the step inputs must not be read, so the checks look at the
    // bystander.
    controls->playerInputs.Reset(inputs);
    Step();
    ASSERT_EQ(controls->playerInputs.Get(), nullptr) << "the record is gone: the handle reads as none";
    Press("AimButton");
    EXPECT_FALSE(bystander->aim);
    Release();
    Press("FireButton");
    EXPECT_FALSE(bystander->fire);
    Release();
}

// A look stick bound the way an authored canvas binds it.
class LookStickTest : public ::testing::Test {
protected:
    engine::World world{3};
    PlayerInputs* inputs = nullptr;
    UICanvasControllerInput* controls = nullptr;
    engine::Joystick* stick = nullptr;

    LookStickTest() {
        world.screen.width = 1280;
        world.screen.height = 720;
        inputs = world.CreateObject("Player")->AddComponent<PlayerInputs>();
        // Canvas, stick and controller are put together between BeginBuild() and EndBuild(), so
        // the bindings are complete before the first step.
        world.BeginBuild();
        engine::Canvas* canvas = engine::Canvas::Create(world, "Controls");
        canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        auto* rt = engine::RectTransform::Create(world, "LookStick", &canvas->transform());
        // With ConstantPixelSize these numbers are screen pixels. The stick spans 900 to 1100
        // across and 100 to 300 up, which puts its centre at 1000, 200 and its radius at 100, the
        // values the tests press and move by.
        rt->Place(Vec2(0.0f), Vec2(900.0f, 100.0f), Vec2(200.0f));
        stick = rt->gameObject()->AddComponent<engine::Joystick>();
        controls = canvas->gameObject()->AddComponent<UICanvasControllerInput>();
        controls->playerInputs.Reset(inputs);
        controls->lookDirectionJoystick.Reset(stick);
        stick->onValueChanged.AddPersistentListener(controls, "VirtualLookInput",
                                                    &UICanvasControllerInput::VirtualLookInput);
        world.EndBuild();
        world.Step(kFrame);
    }
    engine::UiInput& ui() { return engine::UiInput::Get(world); }
};

// A move of 50 pixels down against a radius of 100 is a direction of -0.5, and a hundred times
// that is -50. Down is negative because y grows upwards.
TEST_F(LookStickTest, HeldStickLooksAHundredTimesItsDirectionAndReleaseClears) {
    ui().Press(0, Vec2(1000.0f, 200.0f));
    world.Step(kFrame);
    ui().Move(0, Vec2(1000.0f, 150.0f));  // half a radius down
    world.Step(kFrame);
    EXPECT_NEAR(inputs->look.x, 0.0f, 1e-3f);
    EXPECT_NEAR(inputs->look.y, -50.0f, 1e-3f);
    ui().Release(0);
    world.Step(kFrame);
    EXPECT_EQ(inputs->look, Vec2(0.0f));
}

TEST_F(LookStickTest, StickOutlivingTheControllerReleasesSafely) {
    ui().Press(0, Vec2(1000.0f, 200.0f));
    world.Step(kFrame);
    ui().Move(0, Vec2(1080.0f, 200.0f));
    world.Step(kFrame);
    // Destroys the controller component while the finger still holds the stick. It has to take its
    // listener off the stick's release event, or the release below would call into an object that
    // is gone.
    world.Destroy(controls);
    world.Step(kFrame);
    EXPECT_EQ(stick->onReleased.GetRuntimeListenerCount(), 0);
    ui().Release(0);
    world.Step(kFrame);
    EXPECT_FALSE(stick->isHeld());
}

}  // namespace
