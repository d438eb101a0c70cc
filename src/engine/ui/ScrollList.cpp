#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine {

namespace {

template <class F>
bool AskDelegate(const char* what, F&& f) {
    return GuardedCall([&] { return std::string("Exception in scroll list delegate ") + what; }, std::forward<F>(f));
}

}  // namespace

void ScrollList::Awake() {
    UiInput::Get(world());
    EnsureParts();
}

void ScrollList::EnsureParts() {
    RectTransform* viewport = GetComponent<RectTransform>();
    if (!viewport) viewport = gameObject()->AddComponent<RectTransform>();
    viewport->clipChildren = true;
    if (!content_) {
        RectTransform* c = RectTransform::Create(world(), "Content", &transform());
        content_.Reset(c);
    }
    if (!parking_) {
        GameObject* p = world().CreateObject("Recycled", &transform());
        p->SetActive(false);
        parking_.Reset(p);
    }
    PlaceContent();
}

void ScrollList::SetDelegate(IScrollListDelegate* d) {
    delegate_ = d;
    auto* owner = dynamic_cast<Behaviour*>(d);
    delegateIsComponent_ = owner != nullptr;
    delegateOwner_.Reset(owner);
    reloadPending_ = d != nullptr;
}

IScrollListDelegate* ScrollList::Delegate() const {
    if (!delegate_) return nullptr;
    if (delegateIsComponent_) {
        Behaviour* b = delegateOwner_.Get();
        if (!b || b->destroying()) return nullptr;
    }
    return delegate_;
}

RectTransform* ScrollList::content() const { return content_.Get(); }

float ScrollList::ViewportSize() const {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return 0.0f;
    Vec2 s = rt->size();
    return std::max(0.0f, scrollDirection == Direction::Vertical ? s.y : s.x);
}

float ScrollList::ScrollSize() const { return std::max(0.0f, contentSize_ - ViewportSize()); }

float ScrollList::NormalizedScrollPosition() const {
    float size = ScrollSize();
    return size > 0.0f ? scrollPosition_ / size : 0.0f;
}

float ScrollList::GetCellOffset(int cellIndex) const {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(offsets_.size())) return 0.0f;
    return offsets_[static_cast<size_t>(cellIndex)];
}

int ScrollList::parkedCellCount() const {
    int n = 0;
    for (const auto& h : parked_)
        if (h.Get()) n++;
    return n;
}

std::vector<ScrollCell*> ScrollList::ActiveCellViews() const {
    std::vector<ScrollCell*> out;
    for (const auto& h : active_)
        if (ScrollCell* c = h.Get()) out.push_back(c);
    return out;
}

ScrollCell* ScrollList::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& h : active_)
        if (ScrollCell* c = h.Get(); c && c->dataIndex == dataIndex) return c;
    return nullptr;
}

// ---------------------------------------------------------------- layout

void ScrollList::Resize() {
    IScrollListDelegate* d = Delegate();
    int n = 0;
    if (d) AskDelegate("GetNumberOfCells", [&] { n = d->GetNumberOfCells(*this); });
    dataCount_ = std::max(0, n);
    std::vector<float> dataSizes(static_cast<size_t>(dataCount_), 0.0f);
    for (int i = 0; i < dataCount_; ++i) {
        float s = 0.0f;
        AskDelegate("GetCellViewSize", [&] { s = d->GetCellViewSize(*this, i); });
        dataSizes[static_cast<size_t>(i)] = std::isfinite(s) && s > 0.0f ? s : 0.0f;
    }
    float copy = 0.0f;
    for (float s : dataSizes) copy += s + spacing;
    looping_ = loop && dataCount_ > 0 && copy > ViewportSize();
    int copies = looping_ ? 3 : 1;
    sizes_.clear();
    for (int k = 0; k < copies; ++k) sizes_.insert(sizes_.end(), dataSizes.begin(), dataSizes.end());
    offsets_.assign(sizes_.size(), 0.0f);
    float at = paddingStart;
    for (size_t i = 0; i < sizes_.size(); ++i) {
        offsets_[i] = at;
        at += sizes_[i];
        if (i + 1 < sizes_.size()) at += spacing;
    }
    contentSize_ = at + paddingEnd;
}

float ScrollList::Wrap(float position) {
    if (!looping_ || dataCount_ == 0) return position;
    float copy = offsets_[static_cast<size_t>(dataCount_)] - offsets_[0];
    if (copy <= 0.0f) return position;
    float lo = offsets_[static_cast<size_t>(dataCount_)] - copy * 0.5f;
    float hi = lo + copy;
    float shifted = position;
    while (shifted < lo) shifted += copy;
    while (shifted >= hi) shifted -= copy;
    previousPosition_ += shifted - position;  // the speed measure must not see the jump
    return shifted;
}

void ScrollList::PlaceContent() {
    RectTransform* c = content_.Get();
    if (!c) return;
    if (scrollDirection == Direction::Vertical) {
        c->anchorMin = Vec2(0.0f, 1.0f);
        c->anchorMax = Vec2(1.0f, 1.0f);
        c->pivot = Vec2(0.5f, 1.0f);
        c->sizeDelta = Vec2(0.0f, contentSize_);
        c->SetAnchoredPosition(Vec2(0.0f, scrollPosition_));
    } else {
        c->anchorMin = Vec2(0.0f, 0.0f);
        c->anchorMax = Vec2(0.0f, 1.0f);
        c->pivot = Vec2(0.0f, 0.5f);
        c->sizeDelta = Vec2(contentSize_, 0.0f);
        c->SetAnchoredPosition(Vec2(-scrollPosition_, 0.0f));
    }
}

void ScrollList::PlaceCell(ScrollCell* cell, int cellIndex) {
    RectTransform* rt = cell->GetComponent<RectTransform>();
    if (!rt) return;
    float offset = offsets_[static_cast<size_t>(cellIndex)];
    float size = sizes_[static_cast<size_t>(cellIndex)];
    if (scrollDirection == Direction::Vertical) {
        rt->anchorMin = Vec2(0.0f, 1.0f);
        rt->anchorMax = Vec2(1.0f, 1.0f);
        rt->pivot = Vec2(0.5f, 1.0f);
        rt->SetAnchoredPosition(Vec2(0.0f, -offset));
        rt->sizeDelta = Vec2(0.0f, size);
    } else {
        rt->anchorMin = Vec2(0.0f, 0.0f);
        rt->anchorMax = Vec2(0.0f, 1.0f);
        rt->pivot = Vec2(0.0f, 0.5f);
        rt->SetAnchoredPosition(Vec2(offset, 0.0f));
        rt->sizeDelta = Vec2(size, 0.0f);
    }
}

void ScrollList::Park(ScrollCell* cell) {
    cell->dataIndex = -1;
    cell->cellIndex = -1;
    if (GameObject* p = parking_.Get()) cell->transform().SetParent(&p->transform(), false);
    parked_.emplace_back(cell);
}

void ScrollList::ParkAll() {
    std::vector<Handle<ScrollCell>> shown;
    shown.swap(active_);
    for (const auto& h : shown)
        if (ScrollCell* c = h.Get(); c && !c->destroying()) Park(c);
}

void ScrollList::RefreshVisible() {
    IScrollListDelegate* d = Delegate();
    if (!d || busy_) return;
    busy_ = true;
    int total = static_cast<int>(sizes_.size());
    int first = 0, last = -1;
    if (total > 0) {
        float from = scrollPosition_ - lookAheadBefore;
        float to = scrollPosition_ + ViewportSize() + lookAheadAfter;
        // First cell ending after the window's start, last starting before its end.
        first = static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.end(), from) - offsets_.begin()) - 1;
        first = std::max(first, 0);
        if (offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= from && first + 1 < total)
            first++;
        last = static_cast<int>(std::lower_bound(offsets_.begin(), offsets_.end(), to) - offsets_.begin()) - 1;
        last = std::min(last, total - 1);
        if (last < first) last = first;
    }
    // Park what left the window.
    std::vector<Handle<ScrollCell>> keep;
    for (const auto& h : active_) {
        ScrollCell* c = h.Get();
        if (!c || c->destroying()) continue;
        if (c->cellIndex >= first && c->cellIndex <= last)
            keep.push_back(h);
        else
            Park(c);
    }
    active_.swap(keep);
    // Ask for what entered it.
    for (int ci = first; ci <= last && total > 0; ++ci) {
        bool shown = false;
        for (const auto& h : active_)
            if (ScrollCell* c = h.Get(); c && c->cellIndex == ci) shown = true;
        if (shown) continue;
        int dataIndex = ci % dataCount_;
        ScrollCell* cell = nullptr;
        if (!AskDelegate("GetCellView", [&] { cell = d->GetCellView(*this, dataIndex, ci); })) continue;
        if (!cell || cell->destroying()) continue;
        bool duplicate = false;
        for (const auto& h : active_) duplicate = duplicate || h.Get() == cell;
        if (duplicate) continue;  // a delegate handing out one cell twice
        parked_.erase(std::remove_if(parked_.begin(), parked_.end(),
                                     [cell](const Handle<ScrollCell>& h) { return !h.Get() || h.Get() == cell; }),
                      parked_.end());
        if (RectTransform* c = content_.Get(); c && cell->transform().parent() != &c->transform())
            cell->transform().SetParent(&c->transform(), false);
        if (!cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
        cell->dataIndex = dataIndex;
        cell->cellIndex = ci;
        active_.emplace_back(cell);
    }
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const Handle<ScrollCell>& h) { return !h.Get() || h.Get()->destroying(); }),
                  active_.end());
    std::sort(active_.begin(), active_.end(), [](const Handle<ScrollCell>& a, const Handle<ScrollCell>& b) {
        return a.Get()->cellIndex < b.Get()->cellIndex;
    });
    for (size_t i = 0; i < active_.size(); ++i) {
        ScrollCell* c = active_[i].Get();
        PlaceCell(c, c->cellIndex);
        c->transform().SetSiblingIndex(static_cast<int>(i));
    }
    busy_ = false;
}

void ScrollList::MoveTo(float position) {
    if (!std::isfinite(position)) return;
    position = std::clamp(position, 0.0f, ScrollSize());
    if (!tweening_) position = Wrap(position);
    scrollPosition_ = position;
    PlaceContent();
    RefreshVisible();
}

// ---------------------------------------------------------------- operations

void ScrollList::ReloadData(float scrollPositionFactor) {
    if (!Delegate() || busy_) return;
    EnsureParts();
    reloadPending_ = false;
    tweening_ = false;
    jumpComplete_ = nullptr;
    velocity_ = 0.0f;
    busy_ = true;
    ParkAll();
    Resize();
    busy_ = false;
    float factor = std::isfinite(scrollPositionFactor) ? scrollPositionFactor : 0.0f;
    scrollPosition_ = -1.0f;  // force the placement below
    float target = std::clamp(factor * ScrollSize(), 0.0f, ScrollSize());
    previousPosition_ = target;
    MoveTo(target);
}

void ScrollList::SetScrollPosition(float position) {
    if (!Delegate()) return;
    tweening_ = false;
    jumpComplete_ = nullptr;
    velocity_ = 0.0f;
    MoveTo(position);
    previousPosition_ = scrollPosition_;
}

void ScrollList::RefreshActiveCellViews() {
    if (!Delegate()) return;
    for (ScrollCell* c : ActiveCellViews())
        AskDelegate("RefreshCellView", [&] { c->RefreshCellView(); });
}

float ScrollList::TargetFor(int cellIndex, float scrollerOffset, float cellOffset, bool useSpacing) const {
    size_t i = static_cast<size_t>(cellIndex);
    float cellLength = sizes_[i] + (useSpacing ? spacing : 0.0f);
    return offsets_[i] - scrollerOffset * ViewportSize() + cellOffset * cellLength;
}

void ScrollList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                 Ease tweenType, float tweenTime, std::function<void()> jumpComplete,
                                 LoopJumpDirection loopJumpDirection) {
    if (!Delegate() || dataCount_ == 0) return;
    dataIndex = std::clamp(dataIndex, 0, dataCount_ - 1);
    float target = TargetFor(dataIndex, scrollerOffset, cellOffset, useSpacing);
    if (looping_) {
        // The copy of the cell nearest in the asked direction.
        bool found = false;
        for (int k = 0; k < 3; ++k) {
            float t = TargetFor(dataIndex + k * dataCount_, scrollerOffset, cellOffset, useSpacing);
            float d = t - scrollPosition_;
            bool allowed = loopJumpDirection == LoopJumpDirection::Closest ||
                           (loopJumpDirection == LoopJumpDirection::Down && d >= 0.0f) ||
                           (loopJumpDirection == LoopJumpDirection::Up && d <= 0.0f);
            if (!allowed) continue;
            if (!found || std::fabs(d) < std::fabs(target - scrollPosition_)) target = t;
            found = true;
        }
    }
    target = std::clamp(target, 0.0f, ScrollSize());
    velocity_ = 0.0f;
    if (tweenType == Ease::Immediate || !(tweenTime > 0.0f)) {
        tweening_ = false;
        jumpComplete_ = nullptr;
        MoveTo(target);
        previousPosition_ = scrollPosition_;
        if (jumpComplete) AskDelegate("jump complete", jumpComplete);
        return;
    }
    tweening_ = true;
    tweenFrom_ = scrollPosition_;
    tweenTo_ = target;
    tweenElapsed_ = 0.0f;
    tweenDuration_ = tweenTime;
    tweenEase_ = tweenType;
    jumpComplete_ = std::move(jumpComplete);
}

ScrollCell* ScrollList::GetCellView(const Template& cellTemplate, std::string_view cellIdentifier) {
    EnsureParts();
    for (auto it = parked_.begin(); it != parked_.end(); ++it) {
        ScrollCell* c = it->Get();
        if (!c || c->destroying() || c->cellIdentifier != cellIdentifier) continue;
        parked_.erase(it);
        if (RectTransform* content = content_.Get()) c->transform().SetParent(&content->transform(), false);
        if (!c->gameObject()->activeSelf()) c->gameObject()->SetActive(true);
        return c;
    }
    RectTransform* content = content_.Get();
    GameObject* o = world().Instantiate(cellTemplate, content ? &content->transform() : &transform());
    if (!o) {
        Log::Error("Scroll list " + name() + ": the cell template built nothing");
        return nullptr;
    }
    if (!o->GetComponent<RectTransform>()) o->AddComponent<RectTransform>();
    ScrollCell* cell = o->GetComponent<ScrollCell>();
    if (!cell) {
        Log::Error("Scroll list " + name() + ": the cell template " + o->name() + " has no ScrollCell");
        cell = o->AddComponent<ScrollCell>();
    }
    cell->cellIdentifier = std::string(cellIdentifier);
    return cell;
}

// ---------------------------------------------------------------- motion

void ScrollList::Update() {
    if (reloadPending_ && Delegate()) ReloadData();
    if (!Delegate()) return;
    float dt = useUnscaledTime ? world().time.unscaledDeltaTime : world().time.deltaTime;
    if (tweening_) {
        tweenElapsed_ += dt;
        float t = tweenDuration_ > 0.0f ? tweenElapsed_ / tweenDuration_ : 1.0f;
        bool done = t >= 1.0f;
        float position = done ? tweenTo_ : tweenFrom_ + (tweenTo_ - tweenFrom_) * Evaluate(tweenEase_, t);
        if (done) tweening_ = false;
        MoveTo(position);
        previousPosition_ = scrollPosition_;
        if (done) {
            std::function<void()> complete;
            complete.swap(jumpComplete_);
            if (complete) AskDelegate("jump complete", complete);
        }
        return;
    }
    if (dragging_) {
        if (dt > 0.0f) {
            float measured = (scrollPosition_ - previousPosition_) / dt;
            velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10.0f);
        }
    } else if (velocity_ != 0.0f) {
        if (!inertia) {
            velocity_ = 0.0f;
        } else if (dt > 0.0f) {
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
            float next = scrollPosition_ + velocity_ * dt;
            MoveTo(next);
            if (!looping_ && (scrollPosition_ <= 0.0f || scrollPosition_ >= ScrollSize())) velocity_ = 0.0f;
        }
    }
    previousPosition_ = scrollPosition_;
}

void ScrollList::OnInitializePotentialDrag(PointerEventData&) { velocity_ = 0.0f; }

void ScrollList::OnBeginDrag(const PointerEventData& e) {
    if (!Delegate() || dragging_) return;
    dragging_ = true;
    dragFinger_ = e.fingerId;
    tweening_ = false;
    jumpComplete_ = nullptr;
    velocity_ = 0.0f;
    previousPosition_ = scrollPosition_;
}

void ScrollList::OnDrag(const PointerEventData& e) {
    if (!dragging_ || e.fingerId != dragFinger_ || !Delegate()) return;
    Vec3 scale = transform().lossyScale();
    float along = scrollDirection == Direction::Vertical ? e.delta.y / (scale.y != 0.0f ? scale.y : 1.0f)
                                                         : -e.delta.x / (scale.x != 0.0f ? scale.x : 1.0f);
    MoveTo(scrollPosition_ + along);
}

void ScrollList::OnEndDrag(const PointerEventData& e) {
    if (e.fingerId != dragFinger_) return;
    dragging_ = false;
    dragFinger_ = -1;
    if (e.canceled) velocity_ = 0.0f;
}

}  // namespace engine
