#pragma once
// A virtual stick. A finger pressed on the stick's rectangle drags the handle;
// the direction is the finger's offset from the rectangle's centre in radii
// (half the shorter side), clamped to unit length, zero inside the dead zone.
// Lifting the finger (or losing it to a cancel, or hiding the stick) sets the
// direction to (0, 0), runs onValueChanged with it and then onReleased.
// Further fingers are ignored while one holds the stick.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Joystick final : public Behaviour,
                       public IRaycastTarget,
                       public IPointerDownHandler,
                       public IInitializePotentialDragHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
public:
    enum class Axis { Both, Horizontal, Vertical };

    Axis axisOptions = Axis::Both;
    float handleRange = 1.0f;  // handle travel in radii
    float deadZone = 0.0f;     // share of the radius that reads as centred
    Handle<RectTransform> handle;
    UiEvent<Vec2> onValueChanged;  // each change of direction
    UiEvent<> onReleased;

    Vec2 direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool isHeld() const { return finger_ >= 0; }

    bool IsRaycastTarget() const override { return isActiveAndEnabled(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Awake() override;

private:
    void Follow(const Vec2& screenPoint);
    void SetDirection(const Vec2& d);

    Vec2 direction_{0.0f};
    int finger_ = -1;
};

}  // namespace engine
