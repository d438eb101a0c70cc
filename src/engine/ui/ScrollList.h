#pragma once
// A recycling list: only the cells in view (plus look-ahead) exist as
// objects; a cell scrolled out is parked and handed out again by
// GetCellView. The list's own rectangle is the viewport; cells lie in a
// "Content" child, the first one at the top (vertical) or left (horizontal),
// spaced by spacing, inside paddingStart and paddingEnd.
//
// ScrollPosition is the distance in canvas units from the first cell's side
// of the content to the viewport's start: 0 shows the first cell at the start,
// ScrollSize() the last at the end. A looping list lays its items out three
// times and keeps the position in the middle copy as it scrolls.
//
// Without a delegate every operation does nothing. Setting a delegate reloads
// the list in its next Update unless a ReloadData comes first. Motion (jumps,
// inertia) runs on unscaled frame time unless useUnscaledTime is cleared, so a
// list scrolls while the game is paused.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Easing.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollCell.h"
#include "engine/ui/ScrollListDelegate.h"

namespace engine {

class RectTransform;

class ScrollList final : public Behaviour,
                         public IRaycastTarget,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    enum class Direction { Vertical, Horizontal };
    // Which copy of a looping list a jump goes to.
    enum class LoopJumpDirection { Closest, Up, Down };

    Direction scrollDirection = Direction::Vertical;
    float spacing = 0.0f;
    float paddingStart = 0.0f;
    float paddingEnd = 0.0f;
    float lookAheadBefore = 0.0f;  // extra length kept built on either side of the view
    float lookAheadAfter = 0.0f;
    bool loop = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    bool useUnscaledTime = true;

    void SetDelegate(IScrollListDelegate* d);
    IScrollListDelegate* Delegate() const;

    // Asks the delegate again for the number and sizes of the cells, rebuilds
    // the shown cells and scrolls to factor x ScrollSize() (0 the start, 1 the end).
    void ReloadData(float scrollPositionFactor = 0.0f);
    float ScrollPosition() const { return scrollPosition_; }
    void SetScrollPosition(float position);  // clamped; stops inertia and any jump
    float ScrollSize() const;
    float NormalizedScrollPosition() const;
    // Scrolls so that the cell of dataIndex (clamped to the list) starts
    // scrollerOffset x viewport length before the viewport's start, moved on
    // by cellOffset x the cell's length (plus spacing when useSpacing). With
    // Ease::Immediate or no duration it lands at once; otherwise it eases
    // there over tweenTime seconds. jumpComplete runs on arrival, not when a
    // drag or another jump interrupts.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true,
                         Ease tweenType = Ease::Immediate, float tweenTime = 0.0f,
                         std::function<void()> jumpComplete = {},
                         LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest);
    // For the delegate: a parked cell of that identifier, else a new one
    // built from the template (whose root should carry a ScrollCell; a plain
    // one is added otherwise).
    ScrollCell* GetCellView(const Template& cellTemplate, std::string_view cellIdentifier = {});
    void RefreshActiveCellViews();

    int NumberOfCells() const { return dataCount_; }
    bool IsTweening() const { return tweening_; }
    bool IsDragging() const { return dragging_; }
    float Velocity() const { return velocity_; }
    float ViewportSize() const;
    // Shown cells, in cell order.
    std::vector<ScrollCell*> ActiveCellViews() const;
    ScrollCell* GetCellViewAtDataIndex(int dataIndex) const;
    int parkedCellCount() const;
    RectTransform* content() const;
    // Start of the cell in content units, or 0 outside the list.
    float GetCellOffset(int cellIndex) const;

    bool IsRaycastTarget() const override { return isActiveAndEnabled(); }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureParts();
    void Resize();
    float Wrap(float position);
    void MoveTo(float position);  // clamp, wrap, lay out and refresh
    void RefreshVisible();
    void Park(ScrollCell* cell);
    void ParkAll();
    void PlaceCell(ScrollCell* cell, int cellIndex);
    void PlaceContent();
    float TargetFor(int cellIndex, float scrollerOffset, float cellOffset, bool useSpacing) const;

    IScrollListDelegate* delegate_ = nullptr;
    Handle<Behaviour> delegateOwner_;
    bool delegateIsComponent_ = false;
    bool reloadPending_ = false;
    bool busy_ = false;  // inside a reload or refresh; the delegate may not reload from there

    Handle<RectTransform> content_;
    Handle<GameObject> parking_;
    std::vector<Handle<ScrollCell>> active_;  // by cell index
    std::vector<Handle<ScrollCell>> parked_;

    int dataCount_ = 0;
    bool looping_ = false;
    std::vector<float> sizes_;    // per cell index
    std::vector<float> offsets_;  // start of each cell
    float contentSize_ = 0.0f;
    float scrollPosition_ = 0.0f;

    bool tweening_ = false;
    float tweenFrom_ = 0.0f;
    float tweenTo_ = 0.0f;
    float tweenElapsed_ = 0.0f;
    float tweenDuration_ = 0.0f;
    Ease tweenEase_ = Ease::Linear;
    std::function<void()> jumpComplete_;

    bool dragging_ = false;
    int dragFinger_ = -1;
    float velocity_ = 0.0f;
    float previousPosition_ = 0.0f;
};

}  // namespace engine
