#pragma once
// What UiInput delivers to interface elements, and the interfaces a component
// implements to receive it. Each event goes to the first active and enabled
// component implementing the interface on the hit object or, failing that, on
// its nearest ancestor, so a label inside a button passes its presses on.
//
// Order for one finger: InitializePotentialDrag and PointerDown at the press;
// BeginDrag once the finger has moved dragThreshold pixels and a drag
// receiver exists, then Drag per move; at the release PointerUp, then
// PointerClick when the finger is still over the pressed element, then
// EndDrag. When a drag starts on a receiver other than the pressed one (a
// list dragged from a button in a cell), the pressed one gets PointerUp at
// once and no click follows. A receiver that is deactivated, disabled or
// destroyed while pressed or dragged gets its PointerUp / EndDrag at the next
// input phase, so every press has exactly one release.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int fingerId = 0;
    Vec2 position{0.0f};       // screen pixels
    Vec2 delta{0.0f};          // since the previous event of this finger
    Vec2 pressPosition{0.0f};  // where the finger went down
    GameObject* hitObject = nullptr;  // topmost raycast target under the finger; valid during the call
    bool dragging = false;
    bool canceled = false;  // the release is a cancel or a forced release, not a lift over the element
    // Cleared by a drag receiver at OnInitializePotentialDrag to get drags
    // from the first movement (sticks, sliders).
    bool useDragThreshold = true;
};

// Anything the hit test may find: graphics with raycastTarget, and controls
// that catch the pointer over their whole rectangle.
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// At the press, to the element that would be dragged (a list stops its
// inertia here even when a button in a cell takes the press).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
