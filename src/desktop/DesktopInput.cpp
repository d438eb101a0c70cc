/*
 * Feeds each SDL event to the engine twice: as raw keys, buttons and axes in InputState, and as
 * finger presses in UiInput that work the on-screen controls. HandleEvent runs once per event and,
 * for the direction keys, just updates the counters moveX_ and moveY_. Update runs once per frame
 * after the events and turns those counters into the two axes and a drag on the move stick. Every
 * source has finger ids of its own, so a mouse drag, touches and held keys can be down together
 * without lifting each other.
 */
#include "desktop/DesktopInput.h"

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace desktop {

namespace {

// The drag on the move stick; Update alone presses, moves and releases it.
constexpr int kMoveFinger = engine::kFirstKeyFinger;
// While the right button aims, mouse motion drags this finger over the look
// pad: below the key fingers, which look pads leave alone, and above touches.
constexpr int kMouseLookFinger = engine::kFirstKeyFinger - 9;
constexpr float kMouseAxisPerPixel = 0.1f;  // "Mouse X" / "Mouse Y" per pixel of motion

// Keys outside this list come back as None. The arrow keys are among them, so they reach the
// engine through the movement counters and not as raw keys.
engine::KeyCode RawKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_SPACE: return engine::KeyCode::Space;
        case SDLK_LSHIFT: return engine::KeyCode::LeftShift;
        case SDLK_RSHIFT: return engine::KeyCode::RightShift;
        case SDLK_LCTRL: return engine::KeyCode::LeftControl;
        case SDLK_ESCAPE: return engine::KeyCode::Escape;
        case SDLK_RETURN: return engine::KeyCode::Return;
        case SDLK_w: return engine::KeyCode::W;
        case SDLK_a: return engine::KeyCode::A;
        case SDLK_s: return engine::KeyCode::S;
        case SDLK_d: return engine::KeyCode::D;
        default: return engine::KeyCode::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the raw state takes left 0, right 1,
// middle 2, so a plain subtraction would swap two of them.
int RawButton(uint8_t button) {
    if (button == SDL_BUTTON_LEFT) return 0;
    if (button == SDL_BUTTON_RIGHT) return 1;
    if (button == SDL_BUTTON_MIDDLE) return 2;
    return -1;
}

// Keys that hold a control down for as long as they are down. The direction keys are absent
// because they drag the stick, and "AimButton" because the right mouse button holds it.
const std::map<SDL_Keycode, const char*>& KeyControls() {
    static const std::map<SDL_Keycode, const char*> keys = {
        {SDLK_SPACE, "JumpButton"},          {SDLK_r, "ReloadButton"},         {SDLK_f, "KnifeButton"},
        {SDLK_q, "SwitchWeaponButton"},      {SDLK_1, "PrimaryWeaponButton"},  {SDLK_2, "SecondaryWeaponButton"},
        {SDLK_g, "GrenadeButton"},           {SDLK_e, "FireButton"},           {SDLK_ESCAPE, "PauseButton"},
    };
    return keys;
}

// Centre of an active control in engine screen pixels.
bool ControlCentre(engine::World& world, const std::string& name, engine::Vec2& centre, float* radius = nullptr) {
    engine::GameObject* o = world.Find(name);
    if (!o) return false;
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    engine::Rect r = rt->screenRect();
    centre = r.center();
    if (radius) *radius = std::min(r.width, r.height) * 0.5f;
    return true;
}

}  // namespace

void DesktopInput::HandleEvent(engine::World& world, const SDL_Event& e, int h) {
    engine::UiInput& ui = engine::UiInput::Get(world);
    engine::InputState& raw = engine::InputState::Get(world);
    // SDL's top row 0 becomes h - 1 and its bottom row becomes 0: with h = 720, y = 700 turns into
    // 19.
    auto flip = [&](int x, int y) { return engine::Vec2(static_cast<float>(x), static_cast<float>(h - 1 - y)); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself arrives as a finger
            raw.SetMouseButton(RawButton(e.button.button), true);
            if (e.button.button == SDL_BUTTON_LEFT) ui.Press(0, flip(e.button.x, e.button.y));
            if (e.button.button == SDL_BUTTON_RIGHT) SetHeld(world, "AimButton", true);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            raw.SetMouseButton(RawButton(e.button.button), false);
            if (e.button.button == SDL_BUTTON_LEFT) ui.Release(0);
            if (e.button.button == SDL_BUTTON_RIGHT) {
                SetHeld(world, "AimButton", false);
                // The look finger goes down on the first motion with the button held, so a right
                // click without motion has none to lift.
                if (mouseLook_) ui.Release(kMouseLookFinger);
                mouseLook_ = false;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            raw.AddAxisDelta("Mouse X", static_cast<float>(e.motion.xrel) * kMouseAxisPerPixel);
            // Negated because SDL's yrel grows downwards.
            raw.AddAxisDelta("Mouse Y", static_cast<float>(-e.motion.yrel) * kMouseAxisPerPixel);
            if (e.motion.state & SDL_BUTTON_LMASK) ui.Move(0, flip(e.motion.x, e.motion.y));
            if (e.motion.state & SDL_BUTTON_RMASK) {
                // Aiming with the mouse: its motion turns the camera as a drag on the look pad would,
                // from a spot of the pad's half that no control covers.
                if (!mouseLook_) {
                    lookAt_ = engine::Vec2(0.75f * static_cast<float>(world.screen.width), 0.58f * static_cast<float>(h));
                    ui.Press(kMouseLookFinger, lookAt_);
                    mouseLook_ = true;
                }
                // Only relative motion is added, so the drag continues from the chosen spot
                // wherever the pointer is. In a 1280 by 720 window it starts at (960, 417.6).
                lookAt_ += engine::Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
                ui.Move(kMouseLookFinger, lookAt_);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = world.screen.width;
            // Touch positions arrive as fractions of the window with y down: y = 0.25 in a height
            // of 720 becomes 540.
            engine::Vec2 p(e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h));
            // The added 1 keeps touches off finger 0, the mouse. SDL ids 0 to 63 become 1 to 64,
            // and 64 becomes 1 again.
            int id = 1 + static_cast<int>(e.tfinger.fingerId % 64);
            if (e.type == SDL_FINGERDOWN) ui.Press(id, p);
            if (e.type == SDL_FINGERMOTION) ui.Move(id, p);
            if (e.type == SDL_FINGERUP) ui.Release(id);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeated key-down has no key-up of its own, so counting it below would leave the
            // movement counters off zero after the key is let go.
            if (e.key.repeat) break;
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode k = e.key.keysym.sym;
            raw.SetKey(RawKey(k), down);
            // Counts rather than flags: W and Up together give 2, and letting one go leaves 1, so
            // movement carries on. W and S together cancel to 0.
            if (k == SDLK_w || k == SDLK_UP) moveY_ += down ? 1 : -1;
            if (k == SDLK_s || k == SDLK_DOWN) moveY_ += down ? -1 : 1;
            if (k == SDLK_d || k == SDLK_RIGHT) moveX_ += down ? 1 : -1;
            if (k == SDLK_a || k == SDLK_LEFT) moveX_ += down ? -1 : 1;
            auto it = KeyControls().find(k);
            if (it != KeyControls().end()) SetHeld(world, it->second, down);
            break;
        }
        default: break;
    }
}

// An entry in fingers_ means the control is pressed, so a second hold or a release without a hold
// does nothing. RunWindowed relies on this when it asks for the same holds every frame: a control
// that was missing is tried again, and one already down is not pressed twice.
void DesktopInput::SetHeld(engine::World& world, const std::string& control, bool held) {
    engine::UiInput& ui = engine::UiInput::Get(world);
    auto f = fingers_.find(control);
    if (held && f == fingers_.end()) {
        engine::Vec2 c;
        if (!ControlCentre(world, control, c)) return;
        int id = nextFinger_++;
        // Ids run from 100 to 990 and then start over.
        if (nextFinger_ > 990) nextFinger_ = 100;
        fingers_[control] = id;
        ui.Press(id, c);
    } else if (!held && f != fingers_.end()) {
        ui.Release(f->second);
        fingers_.erase(f);
    }
}

void DesktopInput::Update(engine::World& world) {
    engine::UiInput& ui = engine::UiInput::Get(world);
    // Two keys for one direction count as 2 but must not move faster, so only the sign is kept.
    int x = moveX_ > 0 ? 1 : (moveX_ < 0 ? -1 : 0), y = moveY_ > 0 ? 1 : (moveY_ < 0 ? -1 : 0);
    engine::InputState& raw = engine::InputState::Get(world);
    raw.SetAxis("Horizontal", static_cast<float>(x));
    raw.SetAxis("Vertical", static_cast<float>(y));
    if (x == 0 && y == 0) {
        if (moving_) ui.Release(kMoveFinger);
        moving_ = false;
        return;
    }
    engine::Vec2 c;
    float radius = 0;
    // The axes are already set by now, so components that read them still see the keys in a scene
    // without a stick.
    if (!ControlCentre(world, "MoveJoystick", c, &radius)) return;
    // The finger lands on the centre first and is dragged outwards below, in the same call. Later
    // frames only move it.
    if (!moving_) ui.Press(kMoveFinger, c);
    moving_ = true;
    // Normalising gives a diagonal the same pull as a straight push: with a radius of 60, W and D
    // move the finger about 42 pixels along each axis. Small sticks still get a drag of 20 pixels.
    engine::Vec2 dir = engine::Normalized(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    ui.Move(kMoveFinger, c + dir * std::max(radius, 20.0f));
}

}  // namespace desktop
