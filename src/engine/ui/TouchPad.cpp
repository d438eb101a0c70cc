/*
 * Turns one finger's movement inside a screen area into two smoothed axis values that game code
 * reads by pad name. Awake computes the area and registers the pad; after that ProcessTouches
 * takes a finger, follows it and updates the values until Release clears all three. Coordinates
 * are screen pixels until the movement is divided by the canvas scale and size.
 */
#include "engine/ui/TouchPad.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"

namespace engine {

void TouchPad::Awake() {
    UiInput& ui = UiInput::Get(world());
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) {
        Canvas* root = c->rootCanvas();
        canvas_.Reset(root);
        sizeListener_ = root->AddSizeChangedListener(this, [this] {
            RecomputeRect();
            Release();
        });
    }
    RecomputeRect();
    ui.RegisterTouchPad(this);
}

void TouchPad::OnDisable() { Release(); }

void TouchPad::OnDestroy() {
    if (Canvas* c = canvas_.Get()) c->RemoveSizeChangedListener(sizeListener_);
    if (UiInput* ui = UiInput::Find(world()))
        if (ui->FindTouchPad(padName) == this) ui->UnregisterTouchPad(this);
}

void TouchPad::OnApplicationFocus(bool focused) {
    if (focused) Release();
}

void TouchPad::CanvasMetrics(float& scale, Vec2& size) const {
    if (Canvas* c = canvas_.Get(); c && c->isScreenSpace()) {
        scale = c->scaleFactor();
        size = c->size();
    } else {
        scale = 1.0f;
        size = Vec2(static_cast<float>(world().screen.width), static_cast<float>(world().screen.height));
    }
}

void TouchPad::RecomputeRect() {
    float scale;
    Vec2 size;
    CanvasMetrics(scale, size);
    Vec2 pixels = size * scale;
    // With the default percentages on 1920 x 1080 pixels this is the right half: x 960, y 0, width
    // 960, height 1080.
    rect_ = Rect(pixels.x * xPercent / 100.0f, pixels.y * yPercent / 100.0f, pixels.x * widthPercent / 100.0f,
                 pixels.y * heightPercent / 100.0f);
}

void TouchPad::Release() {
    finger_ = -1;
    horizontal_ = 0.0f;
    vertical_ = 0.0f;
}

void TouchPad::ProcessTouches(const std::vector<Touch>& touches, float) {
    if (finger_ < 0) {
        for (const Touch& t : touches) {
            // Only a press starting inside counts; a finger that slides in from outside never
            // takes the pad.
            if (t.phase == TouchPhase::Began && t.fingerId < kFirstKeyFinger && rect_.Contains(t.position)) {
                finger_ = t.fingerId;
                // Equal positions make the first frame's movement zero, so the press itself causes
                // no jump.
                current_ = previous_ = t.position;
                break;
            }
        }
        if (finger_ < 0) return;
    } else {
        const Touch* held = nullptr;
        for (const Touch& t : touches)
            if (t.fingerId == finger_) held = &t;
        // A held finger absent from the list counts as lifted, so the pad cannot stay stuck on it.
        if (!held || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
            Release();
            return;
        }
        current_ = held->position;
    }
    float scale;
    Vec2 size;
    CanvasMetrics(scale, size);
    Vec2 moved = current_ - previous_;
    float targetX = 0.0f, targetY = 0.0f;
    // For example, 48 pixels at scale 2 on a canvas 960 wide give 48 / 2 / 960 x 1920 = 48 at
    // sensitivity 1. From 0 with smoothing 0.5 the value becomes 24, then 36 if the movement
    // repeats. A finger held still has target 0, so the value sinks back.
    if (scale > 0.0f && size.x > 0.0f) targetX = moved.x / scale / size.x * referenceWidth * sensitivityX;
    if (scale > 0.0f && size.y > 0.0f) targetY = moved.y / scale / size.y * referenceWidth * sensitivityY;
    horizontal_ += (targetX - horizontal_) * Clamp01(smoothingX);
    vertical_ += (targetY - vertical_) * Clamp01(smoothingY);
    previous_ = current_;
}

TouchPad* TouchPad::Find(World& world, std::string_view name) {
    UiInput* ui = UiInput::Find(world);
    return ui ? ui->FindTouchPad(name) : nullptr;
}

bool TouchPad::IsTouching(World& world, std::string_view name) {
    TouchPad* p = Find(world, name);
    // Disabling a pad does not unregister it, so a lookup can still find it; the enabled check
    // makes it read as untouched.
    return p && p->isActiveAndEnabled() && p->isTouching();
}

float TouchPad::GetHorizontal(World& world, std::string_view name) {
    TouchPad* p = Find(world, name);
    return p && p->isActiveAndEnabled() ? p->horizontal() : 0.0f;
}

float TouchPad::GetVertical(World& world, std::string_view name) {
    TouchPad* p = Find(world, name);
    return p && p->isActiveAndEnabled() ? p->vertical() : 0.0f;
}

}  // namespace engine
