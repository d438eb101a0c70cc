#pragma once
// A named area of the screen whose finger movement game code reads by name
// (the camera's look pad). It works on raw touches, not on hit testing, so
// buttons lying over it do not stop it.
//
// The area is set in percentages of its canvas (the screen without one):
// lower-left corner at (xPercent, yPercent), size widthPercent x
// heightPercent. It is computed when the pad is created and again at the end
// of each frame in which the canvas changed size; the pad lets go of its
// finger then, when the application regains focus, and when it is disabled.
//
// A finger that goes down inside the area while none holds the pad takes it.
// Each frame, per axis: target = finger movement since the previous frame
// / canvas scale factor / canvas width (height for the vertical axis)
// x referenceWidth x sensitivity; value += (target - value) x smoothing,
// smoothing limited to 0..1. Lifting the finger zeroes both values at once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Touch.h"

namespace engine {

class Canvas;
class World;

class TouchPad final : public Behaviour {
public:
    std::string padName = "TouchPad";
    float xPercent = 50.0f;
    float yPercent = 0.0f;
    float widthPercent = 50.0f;
    float heightPercent = 100.0f;
    float sensitivityX = 1.0f;
    float sensitivityY = 1.0f;
    float smoothingX = 1.0f;
    float smoothingY = 1.0f;
    float referenceWidth = 1920.0f;

    bool isTouching() const { return finger_ >= 0; }
    int fingerId() const { return finger_; }
    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }
    // The area in screen pixels.
    const Rect& pixelRect() const { return rect_; }

    void RecomputeRect();
    void Release();

    // Lookups by name; a name no pad carries reads as untouched and 0.
    static TouchPad* Find(World& world, std::string_view name);
    static bool IsTouching(World& world, std::string_view name);
    static float GetHorizontal(World& world, std::string_view name);
    static float GetVertical(World& world, std::string_view name);

    // Called by UiInput once per frame after the touches are updated.
    void ProcessTouches(const std::vector<Touch>& touches, float unscaledDeltaTime);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void CanvasMetrics(float& scale, Vec2& size) const;

    Handle<Canvas> canvas_;
    int sizeListener_ = 0;
    Rect rect_;
    int finger_ = -1;
    Vec2 current_{0.0f};
    Vec2 previous_{0.0f};
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

}  // namespace engine
