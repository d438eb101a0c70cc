/*
 * Turns a constant table of buttons, plus a move stick and a look pad, into a canvas whose presses
 * and drags drive one UICanvasControllerInput component. BuildDayControls opens a build, puts that
 * component on the canvas's own object, adds the controls as direct children and closes the build.
 * The small builders place their objects and register methods of the component as listeners, so a
 * finger's event goes from button or stick straight to the component. The look pad gets no
 * listener here; it is known by its padName.
 */
#include "scenes/DayControls.h"

#include <string>

#include "combat/player/PlayerInputs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchPad.h"
#include "ui/UICanvasControllerInput.h"

namespace Quellmarch::Scenes {

namespace {

using engine::Vec2;
using Controls = UICanvasControllerInput;

// One row of the button table. The operation string must name the same method that call points to,
// because both are handed to the listener together.
struct ButtonLayout {
    const char* name;
    const char* label;
    const char* operation;
    void (Controls::*call)(bool);
    // Held controls report the release too; the others raise a request
    // that combat clears, so a tap shorter than a frame still counts.
    bool hold;
    Vec2 corner;  // of the canvas the button keeps to
    // x grows to the right and y upwards, so a button kept to a right-hand corner has a negative
    // x. FIRE at {-150, 170} from the bottom right has its centre at x 1130, y 170 on the 1280 x
    // 720 canvas.
    Vec2 centre;  // from that corner, canvas units
    float size;
};

// The names are a contract: the scene builders find the weapon, knife and grenade buttons by them,
// and a renamed row would leave the character without that reference.
constexpr ButtonLayout kButtons[] = {
    {"FireButton", "FIRE", "VirtualFireInput", &Controls::VirtualFireInput, true, {1, 0}, {-150, 170}, 150},
    {"AimButton", "AIM", "VirtualAimInput", &Controls::VirtualAimInput, true, {1, 0}, {-310, 110}, 100},
    {"JumpButton", "JUMP", "VirtualJumpInput", &Controls::VirtualJumpInput, true, {1, 0}, {-120, 340}, 100},
    {"ReloadButton", "R", "VirtualReloadInput", &Controls::VirtualReloadInput, false, {1, 0}, {-300, 250}, 90},
    {"KnifeButton", "KNIFE", "VirtualKnockInput", &Controls::VirtualKnockInput, false, {1, 0}, {-420, 90}, 90},
    {"ThrowGrenadeButton", "THROW", "VirtualThrowGrenadeInput", &Controls::VirtualThrowGrenadeInput, false,
     {1, 0}, {-420, 210}, 90},
    {"GrenadeButton", "G", "VirtualGrenadeInput", &Controls::VirtualGrenadeInput, false, {1, 0}, {-120, 460}, 90},
    {"PrimaryWeaponButton", "1", "VirtualPrimaryWeaponInput", &Controls::VirtualPrimaryWeaponInput, false,
     {1, 1}, {-320, -70}, 90},
    {"SecondaryWeaponButton", "2", "VirtualSecondaryWeaponInput", &Controls::VirtualSecondaryWeaponInput, false,
     {1, 1}, {-210, -70}, 90},
    {"SwitchWeaponButton", "SWAP", "VirtualSwitchWeaponInput", &Controls::VirtualSwitchWeaponInput, false,
     {1, 1}, {-90, -70}, 90},
};

const engine::Color kControlTint(1.0f, 1.0f, 1.0f, 0.35f);

engine::RectTransform* Element(engine::World& world, const std::string& name, engine::Transform& parent,
                               Vec2 anchor, Vec2 centre, Vec2 size) {
    auto* rt = engine::RectTransform::Create(world, name, &parent);
    // Both anchors on one point make sizeDelta the element's full size instead of a margin against
    // the parent.
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->pivot = Vec2(0.5f);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(centre);
    return rt;
}

void AddLabel(engine::World& world, engine::Transform& parent, const char* label) {
    auto* rt = engine::RectTransform::Create(world, "Label", &parent);
    rt->Stretch();
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->text = label;
    text->fontSize = 22.0f;
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->wordWrap = false;
}

void AddButton(engine::World& world, engine::Transform& canvas, Controls* controls, const ButtonLayout& b) {
    auto* rt = Element(world, b.name, canvas, b.corner, b.centre, Vec2(b.size));
    rt->gameObject()->AddComponent<engine::Image>()->color = kControlTint;
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->onPointerDown.AddPersistentListener(controls, b.operation, b.call, true);
    // Without the release a held control such as FIRE would stay on after the finger lifts.
    if (b.hold) button->onPointerUp.AddPersistentListener(controls, b.operation, b.call, false);
    AddLabel(world, rt->transform(), b.label);
}

void AddMoveStick(engine::World& world, engine::Transform& canvas, Controls* controls) {
    // A 280-unit square centred 190 from the left and bottom edges, so it covers 50 to 330 on both
    // axes.
    auto* rt = Element(world, "MoveJoystick", canvas, Vec2(0.0f), Vec2(190.0f), Vec2(280.0f));
    rt->gameObject()->AddComponent<engine::Image>()->color = kControlTint;
    auto* handle = Element(world, "Handle", rt->transform(), Vec2(0.5f), Vec2(0.0f), Vec2(120.0f));
    auto* knob = handle->gameObject()->AddComponent<engine::Image>();
    knob->color = engine::Color(1.0f, 1.0f, 1.0f, 0.6f);
    knob->raycastTarget = false;  // the stick itself takes the finger
    auto* stick = rt->gameObject()->AddComponent<engine::Joystick>();
    stick->handle.Reset(handle);
    stick->onValueChanged.AddPersistentListener(controls, "VirtualMoveInput", &Controls::VirtualMoveInput);
}

void AddLookPad(engine::World& world, engine::Transform& canvas) {
    auto* rt = engine::RectTransform::Create(world, "CameraLook", &canvas);
    rt->Stretch();
    auto* pad = rt->gameObject()->AddComponent<engine::TouchPad>();
    pad->padName = "CameraLook";
    // The percentages give the active region: it starts 50% across and is 50% wide, x 640 to 1280
    // at the reference width.
    pad->xPercent = 50.0f;  // the right half of the screen
    pad->yPercent = 0.0f;
    pad->widthPercent = 50.0f;
    pad->heightPercent = 100.0f;
    pad->referenceWidth = 1280.0f;  // values in reference pixels moved per frame
    pad->smoothingX = 0.5f;
    pad->smoothingY = 0.5f;
}

}  // namespace

UICanvasControllerInput* BuildDayControls(engine::World& world, Character_Controller::PlayerInputs* playerInputs) {
    // Authored fields (the pad's name above all) must be set before the
    // components wake and register.
    world.BeginBuild();
    engine::Canvas* canvas = engine::Canvas::Create(world, "ControlCanvas");
    canvas->scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = Vec2(1280.0f, 720.0f);
    canvas->matchWidthOrHeight = 0.5f;
    // On the canvas object itself, so that Find on the component's transform reaches the controls
    // as its direct children.
    auto* controls = canvas->gameObject()->AddComponent<Controls>();
    controls->playerInputs.Reset(playerInputs);

    engine::Transform& root = canvas->transform();
    // The pad goes in first so that the buttons, which share the right half of the screen with it,
    // lie over it and get their own touches.
    AddLookPad(world, root);
    AddMoveStick(world, root, controls);
    for (const ButtonLayout& b : kButtons) AddButton(world, root, controls, b);
    world.EndBuild();
    return controls;
}

}  // namespace Quellmarch::Scenes
