#pragma once
// A value between a minimum and a maximum, set by code or dragged along the
// slider's rectangle. The value is always clamped to the range (either order
// of the bounds) and rounded to whole numbers when wholeNumbers is set;
// changing a bound re-clamps it. Every change runs onValueChanged with the new
// value, except through SetValueWithoutNotify; setting the value it already
// has runs nothing. Pointer input reaches it through its graphics (a
// background image), like any control.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider final : public Behaviour,
                     public IPointerDownHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    UiEvent<float> onValueChanged;
    // Optional visuals kept in step with the value: the fill's anchors end at
    // the value, the handle's anchors sit on it.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum (0 when they are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;  // visuals assigned after the value still show it

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
