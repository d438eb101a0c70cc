#pragma once
// Pointer input of the interface, one per world, created by the first
// interface component that needs it.
//
// The platform (or a test) queues touch reports; in the frame loop's input
// phase UiInput
//   1. lays out every canvas (screen size, scale, rectangles),
//   2. releases presses and drags whose receiver has gone inactive,
//   3. updates the raw touches game code reads (touchCount, GetTouch),
//   4. turns each report, in order, into pointer events for the topmost
//      element under the finger (see PointerEvents.h),
//   5. lets the named touch pads read their fingers.
// In the render phase it lays out again, places the elements that follow the
// camera, and delivers canvas size changes.
//
// Hit testing: screen canvases by sortingOrder, then by hierarchy order; in a
// canvas, later siblings lie over earlier ones and children over their
// parent. Only elements active in the hierarchy count, with an active and
// enabled raycast target (a Graphic with raycastTarget, or a control that
// catches the pointer itself) whose rectangle holds the point, inside every
// clipping ancestor. World canvases take no pointer input.
//
// Raw touches: a finger that goes down shows as Began in that frame, then
// Moved or Stationary, then Ended or Canceled for one frame. A finger that
// goes down and up within one frame shows Began, and Ended the next frame;
// its pointer events (a click) happen in the first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Touch.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class TouchPad;
class TargetIndicator;

class UiInput final : public System {
public:
    int order() const override { return SystemOrder::kCanvasInput; }
    explicit UiInput(World& world);
    ~UiInput() override;

    static UiInput& Get(World& world) { return world.GetOrCreateSystem<UiInput>(); }
    static UiInput* Find(const World& world) { return world.GetSystem<UiInput>(); }

    // Pixels a finger must move before a drag begins.
    float dragThreshold = 10.0f;

    // ---- Feeding: handled in the next input phase, in order.
    void Queue(const TouchEvent& event);
    void Press(int fingerId, const Vec2& position);
    void Move(int fingerId, const Vec2& position);
    void Release(int fingerId);  // at the finger's last position
    void Cancel(int fingerId);
    void Tap(const Vec2& position, int fingerId = 0);  // down and up in one frame

    // ---- Raw touches, as of this frame's input phase.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const Touch* FindTouch(int fingerId) const;
    const std::vector<Touch>& touches() const { return touches_; }
    // Whether the finger is down over an interface element.
    bool IsPointerOverUi(int fingerId);
    bool IsAnyPointerOverUi();

    // ---- Hit testing and canvases.
    // The topmost element taking the pointer at the screen point, or none.
    GameObject* Raycast(const Vec2& screenPoint);
    std::vector<Canvas*> ScreenCanvasesInDrawOrder();
    std::vector<Canvas*> WorldCanvases();
    void LayoutNow();
    // The element pressed by the finger, or none.
    GameObject* PressedObject(int fingerId) const;

    // ---- Registries for the interface components.
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Replaces an earlier pad of the same name.
    void RegisterTouchPad(TouchPad* pad);
    void UnregisterTouchPad(TouchPad* pad);
    TouchPad* FindTouchPad(std::string_view name) const;
    void RegisterIndicator(TargetIndicator* indicator);
    void UnregisterIndicator(TargetIndicator* indicator);
    std::vector<TargetIndicator*> Indicators() const;
    // Components implementing IViewPlacement.
    void RegisterViewPlacement(Behaviour* component);
    void UnregisterViewPlacement(Behaviour* component);

    // ---- Frame loop.
    void Input(World& world) override;
    void Render(World& world) override;
    void BeforeSceneChange(World& world) override;

private:
    struct Pointer {
        int fingerId = 0;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Handle<GameObject> pressObject;
        Handle<Behaviour> press;  // receives down and up
        Handle<Behaviour> click;  // the click receiver the release must find again
        Handle<Behaviour> drag;
        bool dragging = false;
        bool useDragThreshold = true;
    };
    struct TouchState {
        bool endPending = false;
        TouchPhase pendingPhase = TouchPhase::Ended;
    };

    void ApplyTouch(const TouchEvent& e);
    void HandlePointer(const TouchEvent& e);
    void PointerDown(Pointer& p, const TouchEvent& e);
    void PointerMove(Pointer& p, const TouchEvent& e);
    void PointerUp(Pointer& p, const TouchEvent& e, bool canceled);
    void ReleaseInactiveReceivers();
    Pointer* FindPointer(int fingerId);
    PointerEventData MakeData(const Pointer& p, const Vec2& delta, GameObject* hit, bool canceled) const;
    GameObject* HitTest(Transform& t, const Vec3& inParent, const RectTransform* parentRect, const Vec2& parentSize);
    void ProcessTouchPads();

    World& world_;
    std::vector<TouchEvent> queued_;
    std::vector<std::pair<int, Vec2>> lastQueued_;  // per finger, for Release without a position
    std::vector<Touch> touches_;
    std::vector<TouchState> touchStates_;  // parallel to touches_
    std::vector<Pointer> pointers_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<Canvas>> order_;  // screen canvases in draw order, as sorted in orderFrame_
    std::vector<int> orderSorting_;
    uint64_t orderFrame_ = ~uint64_t(0);
    std::vector<std::pair<std::string, Handle<TouchPad>>> pads_;
    std::vector<Handle<TargetIndicator>> indicators_;
    std::vector<Handle<Behaviour>> placements_;
};

}  // namespace engine
