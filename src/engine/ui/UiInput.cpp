/*
 * Turns queued finger reports into touches, pointer events and touch pad input, and keeps the
 * registered canvases laid out. Press, Move, Release and Tap only queue; Input lays out, cancels
 * receivers that went inactive, ages the touches, then replays the queue through ApplyTouch and
 * HandlePointer. A finger has two records: a touch with its state for the frame, and a pointer
 * with the receivers chosen at the press. Render lays out again, places the view-dependent
 * components and delivers size changes. Receivers are held by handle and read again between
 * callbacks, since a callback may destroy them.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TargetIndicator.h"
#include "engine/ui/TouchPad.h"
#include "engine/ui/ViewPlacement.h"

namespace engine {

namespace {

// Accepts null, so the result of Handle::Get() can be passed directly.
bool Live(const Behaviour* b) { return b && !b->destroying() && b->isActiveAndEnabled(); }

// The first live component implementing I on the object or its nearest ancestor.
template <class I>
Behaviour* FindHandler(GameObject* from) {
    // The object hit is often only a part of the control, such as a label on a button, so the
    // search climbs. A disabled handler is passed over and the climb goes on.
    for (GameObject* g = from; g; g = g->parent()) {
        for (const auto& c : g->components()) {
            Behaviour* b = c.get();
            if (Live(b) && dynamic_cast<I*>(b)) return b;
        }
    }
    return nullptr;
}

template <class I, class F>
void Deliver(Behaviour* b, const char* what, F&& f) {
    // A component without the interface is skipped, so a drag receiver need not handle the begin
    // or the end.
    I* h = b ? dynamic_cast<I*>(b) : nullptr;
    if (!h) return;
    GuardedCall([&] { return HookContext(b->name(), what); }, [&] { f(*h); });
}

bool HasRaycastTarget(const GameObject& g) {
    for (const auto& c : g.components()) {
        const Behaviour* b = c.get();
        if (b->destroying()) continue;
        if (auto* t = dynamic_cast<const IRaycastTarget*>(b))
            if (t->IsRaycastTarget()) return true;
    }
    return false;
}

// Sibling indices from the root, the root's own place among the roots first.
std::vector<int> HierarchyKey(GameObject* g, const std::vector<GameObject*>& roots) {
    // Collected from the object up, then reversed, so comparing two keys gives parents before
    // children and siblings in order: {1} comes before {1, 0}, and that before {1, 2}.
    std::vector<int> key;
    Transform* t = &g->transform();
    while (t->parent()) {
        key.push_back(t->GetSiblingIndex());
        t = t->parent();
    }
    auto it = std::find(roots.begin(), roots.end(), t->gameObject());
    // A root absent from the list gets roots.size() and so sorts after the listed ones.
    key.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// Parents go before children because a child's layout is worked out from its parent's size. An
// object without a RectTransform hands down a null rect and a zero size.
void ApplyTree(Transform& t, const RectTransform* rect, const Vec2& size) {
    for (Transform* child : t.children()) {
        GameObject* g = child->gameObject();
        if (!g->activeSelf() || g->destroying()) continue;
        RectTransform* rt = g->GetComponent<RectTransform>();
        Vec2 childSize(0.0f);
        if (rt) {
            rt->ApplyLayoutIn(rect, size);
            childSize = rt->SizeIn(rect ? size : Vec2(0.0f));
        }
        ApplyTree(*child, rt, childSize);
    }
}

// A point from the parent's space into the child's, or false when the child
// is scaled to nothing (then neither it nor anything below it can be hit).
bool IntoLocal(const Transform& t, const Vec3& inParent, Vec3& local) {
    Vec3 s = t.localScale();
    // Also keeps the divisions by s.x and s.y below from blowing up.
    if (std::fabs(s.x) < kEpsilon || std::fabs(s.y) < kEpsilon) return false;
    // Undoes the child's placement in reverse: position, rotation, then scale. With position (10,
    // 0), no rotation and scale 2, the parent's point (14, 6) becomes (2, 3).
    Vec3 l = Inverse(t.localRotation()) * (inParent - t.localPosition());
    // A zero z scale is accepted, because the rectangle test uses only x and y.
    local = Vec3(l.x / s.x, l.y / s.y, s.z != 0.0f ? l.z / s.z : 0.0f);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

template <class T>
void DropDead(std::vector<Handle<T>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const Handle<T>& h) { return !h.Get(); }), v.end());
}

}  // namespace

UiInput::UiInput(World& world) : world_(world) {}
UiInput::~UiInput() = default;

// ---------------------------------------------------------------- feeding

void UiInput::Queue(const TouchEvent& event) {
    queued_.push_back(event);
    // Keeps the newest position of each finger in this batch, because Release and Cancel are given
    // none.
    for (auto& [id, pos] : lastQueued_)
        if (id == event.fingerId) {
            pos = event.position;
            return;
        }
    lastQueued_.emplace_back(event.fingerId, event.position);
}

void UiInput::Press(int fingerId, const Vec2& position) { Queue({fingerId, TouchPhase::Began, position}); }
void UiInput::Move(int fingerId, const Vec2& position) { Queue({fingerId, TouchPhase::Moved, position}); }

void UiInput::Release(int fingerId) {
    // The queue is newer than the touch, which changes only in Input: a move to (50, 60) and a
    // Release in the same batch end at (50, 60).
    for (const auto& [id, pos] : lastQueued_)
        if (id == fingerId) {
            Queue({fingerId, TouchPhase::Ended, pos});
            return;
        }
    // A finger that is neither queued nor touching has nothing to end, so the call does nothing.
    if (const Touch* t = FindTouch(fingerId)) Queue({fingerId, TouchPhase::Ended, t->position});
}

void UiInput::Cancel(int fingerId) {
    for (const auto& [id, pos] : lastQueued_)
        if (id == fingerId) {
            Queue({fingerId, TouchPhase::Canceled, pos});
            return;
        }
    if (const Touch* t = FindTouch(fingerId)) Queue({fingerId, TouchPhase::Canceled, t->position});
}

void UiInput::Tap(const Vec2& position, int fingerId) {
    // Both events land in one batch, so the press and the click come in the same Input, while the
    // touch list shows Began first and Ended on the next frame.
    Press(fingerId, position);
    Queue({fingerId, TouchPhase::Ended, position});
}

// ---------------------------------------------------------------- touches

const Touch* UiInput::FindTouch(int fingerId) const {
    for (const auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// False for an unknown finger. The query has side effects: Raycast lays out the elements it visits
// and may renew the cached canvas order.
bool UiInput::IsPointerOverUi(int fingerId) {
    const Touch* t = FindTouch(fingerId);
    return t && Raycast(t->position) != nullptr;
}

bool UiInput::IsAnyPointerOverUi() {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (Raycast(touches_[i].position)) return true;
    return false;
}

void UiInput::ApplyTouch(const TouchEvent& e) {
    // touches_ and touchStates_ run in parallel, with index i the same finger in both, so entries
    // must be added, reset and erased together.
    size_t i = 0;
    while (i < touches_.size() && touches_[i].fingerId != e.fingerId) ++i;
    bool known = i < touches_.size();
    switch (e.phase) {
        case TouchPhase::Began: {
            Touch t;
            t.fingerId = e.fingerId;
            t.phase = TouchPhase::Began;
            t.position = t.startPosition = e.position;
            t.startTime = world_.time.unscaledTime;
            // A repeated Began restarts the entry in place and clears an end still pending from
            // the previous touch.
            if (known) {
                touches_[i] = t;
                touchStates_[i] = TouchState{};
            } else {
                touches_.push_back(t);
                touchStates_.push_back(TouchState{});
            }
            break;
        }
        case TouchPhase::Moved:
            if (!known) break;
            // Moves within a batch add up: x going from 10 to 14 and then to 20 leaves a delta of
            // 10.
            touches_[i].deltaPosition += e.position - touches_[i].position;
            touches_[i].position = e.position;
            // Began is kept for the whole frame, so a reader of the phases does not miss the
            // press.
            if (touches_[i].phase != TouchPhase::Began) touches_[i].phase = TouchPhase::Moved;
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!known) break;
            touches_[i].deltaPosition += e.position - touches_[i].position;
            touches_[i].position = e.position;
            if (touches_[i].phase == TouchPhase::Began) {
                touchStates_[i].endPending = true;  // seen as Began this frame, ended the next
                touchStates_[i].pendingPhase = e.phase;
            } else {
                touches_[i].phase = e.phase;
            }
            break;
    }
}

// ---------------------------------------------------------------- pointer events

UiInput::Pointer* UiInput::FindPointer(int fingerId) {
    for (auto& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

// Gives the object hit at the press, not the ancestor whose component took the event; null once
// the finger is up.
GameObject* UiInput::PressedObject(int fingerId) const {
    for (const auto& p : pointers_)
        if (p.fingerId == fingerId) return p.pressObject.Get();
    return nullptr;
}

PointerEventData UiInput::MakeData(const Pointer& p, const Vec2& delta, GameObject* hit, bool canceled) const {
    PointerEventData d;
    d.fingerId = p.fingerId;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.hitObject = hit;
    d.dragging = p.dragging;
    d.canceled = canceled;
    return d;
}

void UiInput::HandlePointer(const TouchEvent& e) {
    // Points into pointers_, so it must not be used after PointerUp, which erases the record, or
    // after the push_back, which may move the list.
    Pointer* p = FindPointer(e.fingerId);
    switch (e.phase) {
        case TouchPhase::Began:
            if (p) PointerUp(*p, e, /*canceled=*/true);  // a second Began without an end
            // Recorded before PointerDown runs, so PressedObject already answers inside the press
            // callbacks.
            pointers_.push_back(Pointer{});
            pointers_.back().fingerId = e.fingerId;
            PointerDown(pointers_.back(), e);
            break;
        case TouchPhase::Moved:
            if (p) PointerMove(*p, e);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (p) PointerUp(*p, e, e.phase == TouchPhase::Canceled);
            break;
    }
}

void UiInput::PointerDown(Pointer& p, const TouchEvent& e) {
    p.position = p.pressPosition = e.position;
    GameObject* hit = Raycast(e.position);
    p.pressObject.Reset(hit);
    // The pointer stays without receivers, so a press that began on nothing cannot click or drag
    // an element the finger reaches later.
    if (!hit) return;
    // Each role is looked up on its own and may fall to a different object: for a button in a
    // scrolling list, the button can take the click and the list the drag.
    Behaviour* down = FindHandler<IPointerDownHandler>(hit);
    Behaviour* click = FindHandler<IPointerClickHandler>(hit);
    Behaviour* drag = FindHandler<IDragHandler>(hit);
    // An element that handles only clicks still counts as pressed, which lets a drag by another
    // component take its click away.
    p.press.Reset(down ? down : click);
    p.click.Reset(click);
    p.drag.Reset(drag);
    PointerEventData data = MakeData(p, Vec2(0.0f), hit, false);
    if (drag) {
        Deliver<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                                 [&](auto& h) { h.OnInitializePotentialDrag(data); });
        // Read back because the handler can change it in data; when it is false, the first move
        // starts the drag.
        p.useDragThreshold = data.useDragThreshold;
    }
    if (down) Deliver<IPointerDownHandler>(down, "OnPointerDown", [&](auto& h) { h.OnPointerDown(data); });
}

void UiInput::PointerMove(Pointer& p, const TouchEvent& e) {
    Vec2 delta = e.position - p.position;
    p.position = e.position;
    Behaviour* drag = p.drag.Get();
    // Without a drag receiver the press and click are left alone, so the finger may wander and
    // still click on its return.
    if (!drag || drag->destroying()) return;
    // Measured from the press point, not from the last report, so slow moves add up: with a
    // threshold of 10, steps of 4 in one direction start the drag on the third, at 12.
    if (!p.dragging && (!p.useDragThreshold || Length(p.position - p.pressPosition) >= dragThreshold)) {
        // Set before MakeData so that the begin event already says dragging.
        p.dragging = true;
        GameObject* hit = Raycast(e.position);
        PointerEventData begin = MakeData(p, delta, hit, false);
        Deliver<IBeginDragHandler>(drag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(begin); });
        Behaviour* press = p.press.Get();
        // A component that takes both press and drag keeps its press and can still be clicked at
        // the end.
        if (press && press != drag) {  // the drag takes the finger from the pressed element
            PointerEventData up = MakeData(p, delta, hit, true);
            Deliver<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(up); });
            p.press.Reset();
            p.click.Reset();
        }
    }
    // Read again because the callbacks above may have destroyed the receiver. The move that starts
    // the drag also gets its OnDrag, so its delta is not lost.
    if (p.dragging && (drag = p.drag.Get()) && !drag->destroying()) {
        // No raycast is made for OnDrag, so its hitObject is null.
        PointerEventData data = MakeData(p, delta, nullptr, false);
        Deliver<IDragHandler>(drag, "OnDrag", [&](auto& h) { h.OnDrag(data); });
    }
}

void UiInput::PointerUp(Pointer& p, const TouchEvent& e, bool canceled) {
    Vec2 delta = e.position - p.position;
    p.position = e.position;
    // p refers to the record erased below, so all that the callbacks need is copied out first.
    int finger = p.fingerId;
    GameObject* hit = canceled ? nullptr : Raycast(e.position);
    Handle<Behaviour> press = p.press, click = p.click, drag = p.drag;
    bool dragging = p.dragging;
    PointerEventData data = MakeData(p, delta, hit, canceled);
    // Forget the finger first: a receiver may press again from its callback.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [finger](const Pointer& q) { return q.fingerId == finger; }),
                    pointers_.end());
    // The order is up, click, end of drag. Each handle is read just before its own call, because
    // the previous callback may have destroyed the next receiver.
    if (Behaviour* b = press.Get(); b && !b->destroying())
        Deliver<IPointerUpHandler>(b, "OnPointerUp", [&](auto& h) { h.OnPointerUp(data); });
    // The release must lead to the same handler as the press: going from one child of a button to
    // another still clicks, sliding off onto a neighbour does not.
    if (Behaviour* b = click.Get(); !canceled && Live(b) && hit && FindHandler<IPointerClickHandler>(hit) == b)
        Deliver<IPointerClickHandler>(b, "OnPointerClick", [&](auto& h) { h.OnPointerClick(data); });
    // Sent only when the drag had begun; a press that stayed under the threshold gets no end.
    if (Behaviour* b = drag.Get(); dragging && b && !b->destroying())
        Deliver<IEndDragHandler>(b, "OnEndDrag", [&](auto& h) { h.OnEndDrag(data); });
}

void UiInput::ReleaseInactiveReceivers() {
    for (size_t i = 0; i < pointers_.size(); ++i) {
        Pointer& p = pointers_[i];
        Behaviour* press = p.press.Get();
        // A receiver disabled or hidden while held gets a canceled up, so it is not left in its
        // pressed state.
        if (press && !Live(press)) {
            PointerEventData data = MakeData(p, Vec2(0.0f), nullptr, true);
            // Cleared before the callback, so the up is sent once and the later release brings no
            // click.
            p.press.Reset();
            p.click.Reset();
            if (!press->destroying())
                Deliver<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(data); });
        }
        Behaviour* drag = pointers_[i].drag.Get();
        // Press and drag are judged apart: a button disabled under the finger loses its press
        // while the list around it keeps dragging.
        if (drag && !Live(drag)) {
            // Saved before the flag is cleared, since OnEndDrag is owed only for a drag that had
            // begun.
            bool dragging = pointers_[i].dragging;
            PointerEventData data = MakeData(pointers_[i], Vec2(0.0f), nullptr, true);
            pointers_[i].drag.Reset();
            pointers_[i].dragging = false;
            if (dragging && !drag->destroying())
                Deliver<IEndDragHandler>(drag, "OnEndDrag", [&](auto& h) { h.OnEndDrag(data); });
        }
    }
}

// ---------------------------------------------------------------- hit testing

// Walks down laying out as it goes (parents before children), carrying the
// point into each element's own space, so each element costs the same
// whatever its depth.
GameObject* UiInput::HitTest(Transform& t, const Vec3& inParent, const RectTransform* parentRect,
                             const Vec2& parentSize) {
    GameObject* g = t.gameObject();
    if (!g->activeSelf() || g->destroying()) return nullptr;
    RectTransform* rt = g->GetComponent<RectTransform>();
    Vec2 size(0.0f);
    if (rt) {
        // Must come before IntoLocal, which reads the position the layout may change.
        rt->ApplyLayoutIn(parentRect, parentSize);
        size = rt->SizeIn(parentRect ? parentSize : Vec2(0.0f));
    }
    Vec3 local;
    if (!IntoLocal(t, inParent, local)) return nullptr;
    bool inside = false;
    // The local origin is the pivot: a 100 by 40 element with pivot (0.5, 0.5) covers x from -50
    // to 50 and y from -20 to 20. Without a RectTransform there is no area, yet the children are
    // still tested.
    if (rt) inside = Rect(-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y).Contains(Vec2(local.x, local.y));
    // Only a clipping element confines its children; under others, a child reaching past its
    // parent's edge can be hit there.
    if (rt && rt->clipChildren && !inside) return nullptr;
    const auto& kids = t.children();
    // The last child is tried first because later siblings lie on top, and the object itself comes
    // after its children because it lies beneath them.
    for (size_t i = kids.size(); i-- > 0;)
        if (GameObject* h = HitTest(*kids[i], local, rt, size)) return h;
    if (inside && HasRaycastTarget(*g)) return g;
    return nullptr;
}

GameObject* UiInput::Raycast(const Vec2& screenPoint) {
    std::vector<Canvas*> canvases = ScreenCanvasesInDrawOrder();
    // From the front canvas to the back; the first hit wins.
    for (size_t i = canvases.size(); i-- > 0;) {
        Transform& root = canvases[i]->transform();
        // The screen point serves as world x and y at the canvas's depth. It is then taken into
        // the parent's space, because HitTest applies the root's own transform itself.
        Vec3 p(screenPoint.x, screenPoint.y, root.position().z);
        if (Transform* up = root.parent()) p = up->InverseTransformPoint(p);
        RectTransform* above = canvases[i]->rectTransform() ? canvases[i]->rectTransform()->parentRect() : nullptr;
        if (GameObject* h = HitTest(root, p, above, above ? above->size() : Vec2(0.0f))) return h;
    }
    return nullptr;
}

std::vector<Canvas*> UiInput::ScreenCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (const auto& h : canvases_) {
        Canvas* c = h.Get();
        if (Live(c) && c->isScreenSpace() && c->isRootCanvas()) out.push_back(c);
    }
    if (out.size() < 2) return out;
    // Sorting needs every root of the world; once a frame is enough.
    if (orderFrame_ == world_.time.frameCount && order_.size() == out.size()) {
        bool same = true;
        for (size_t i = 0; i < order_.size() && same; ++i) {
            Canvas* c = order_[i].Get();
            // Registration admits no duplicates, so equal counts with each cached canvas found in
            // out mean the same set.
            same = c && orderSorting_[i] == c->sortingOrder && std::find(out.begin(), out.end(), c) != out.end();
        }
        if (same) {
            for (size_t i = 0; i < order_.size(); ++i) out[i] = order_[i].Get();
            return out;
        }
    }
    std::vector<GameObject*> roots = world_.RootObjects();
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : out) keyed.emplace_back(HierarchyKey(c->gameObject(), roots), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // sortingOrder decides first and the hierarchy breaks ties: two canvases of order 0 under
        // roots 2 and 5 are drawn in that order, both before one of order 1.
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    order_.clear();
    orderSorting_.clear();
    for (size_t i = 0; i < keyed.size(); ++i) {
        out[i] = keyed[i].second;
        order_.emplace_back(out[i]);
        orderSorting_.push_back(out[i]->sortingOrder);
    }
    orderFrame_ = world_.time.frameCount;
    return out;
}

std::vector<Canvas*> UiInput::WorldCanvases() {
    // In order of registration, without the sorting that screen canvases get.
    std::vector<Canvas*> out;
    for (const auto& h : canvases_) {
        Canvas* c = h.Get();
        if (Live(c) && !c->isScreenSpace() && c->isRootCanvas()) out.push_back(c);
    }
    return out;
}

void UiInput::LayoutNow() {
    DropDead(canvases_);
    // A copy keeps the loop valid if a layout call registers or unregisters a canvas.
    std::vector<Handle<Canvas>> now = canvases_;
    for (const auto& h : now) {
        Canvas* c = h.Get();
        // A nested canvas is laid out by ApplyTree on the way down from its root.
        if (!Live(c) || !c->isRootCanvas()) continue;
        // Must precede the reading of rt->size(), which the whole tree below is laid out against.
        c->UpdateLayout();
        RectTransform* rt = c->rectTransform();
        ApplyTree(c->transform(), rt, rt ? rt->size() : Vec2(0.0f));
    }
}

// ---------------------------------------------------------------- registries

void UiInput::RegisterCanvas(Canvas* canvas) {
    for (const auto& h : canvases_)
        if (h.Get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiInput::UnregisterCanvas(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [canvas](const Handle<Canvas>& h) { return !h.Get() || h.Get() == canvas; }),
                    canvases_.end());
}

void UiInput::RegisterTouchPad(TouchPad* pad) {
    // One pad for each name: a later pad with the same name takes over the entry.
    for (auto& [name, h] : pads_)
        if (name == pad->padName) {
            h.Reset(pad);
            return;
        }
    pads_.emplace_back(pad->padName, Handle<TouchPad>(pad));
}

void UiInput::UnregisterTouchPad(TouchPad* pad) {
    // Matches the pad and not its name, so a pad that was replaced does not remove its successor
    // when it leaves.
    pads_.erase(std::remove_if(pads_.begin(), pads_.end(),
                               [pad](const auto& e) { return !e.second.Get() || e.second.Get() == pad; }),
                pads_.end());
}

TouchPad* UiInput::FindTouchPad(std::string_view name) const {
    // The pad found may be inactive, and the result is null when its handle has died.
    for (const auto& [n, h] : pads_)
        if (n == name) return h.Get();
    return nullptr;
}

void UiInput::RegisterIndicator(TargetIndicator* indicator) {
    for (const auto& h : indicators_)
        if (h.Get() == indicator) return;
    indicators_.emplace_back(indicator);
}

void UiInput::UnregisterIndicator(TargetIndicator* indicator) {
    indicators_.erase(std::remove_if(indicators_.begin(), indicators_.end(),
                                     [indicator](const auto& h) { return !h.Get() || h.Get() == indicator; }),
                      indicators_.end());
}

std::vector<TargetIndicator*> UiInput::Indicators() const {
    std::vector<TargetIndicator*> out;
    // Inactive indicators stay registered and are only left out of the result, so they return once
    // enabled.
    for (const auto& h : indicators_)
        if (TargetIndicator* t = h.Get(); Live(t)) out.push_back(t);
    return out;
}

void UiInput::RegisterViewPlacement(Behaviour* component) {
    for (const auto& h : placements_)
        if (h.Get() == component) return;
    placements_.emplace_back(component);
}

void UiInput::UnregisterViewPlacement(Behaviour* component) {
    placements_.erase(std::remove_if(placements_.begin(), placements_.end(),
                                     [component](const auto& h) { return !h.Get() || h.Get() == component; }),
                      placements_.end());
}

// ---------------------------------------------------------------- frame loop

void UiInput::ProcessTouchPads() {
    // Copied so that a pad may register or unregister while the touches are processed.
    std::vector<Handle<TouchPad>> pads;
    for (const auto& e : pads_) pads.push_back(e.second);
    for (const auto& h : pads)
        if (TouchPad* pad = h.Get(); Live(pad)) pad->ProcessTouches(touches_, world_.time.unscaledDeltaTime);
}

void UiInput::Input(World&) {
    // Comes first so that the receivers and presses of this frame are judged on the present
    // layout.
    LayoutNow();
    // Runs before the events, so an element hidden since the last frame gets its cancel rather
    // than a click from this batch.
    ReleaseInactiveReceivers();

    // Last frame's ended fingers go; the rest rest until a report moves them.
    for (size_t i = 0; i < touches_.size();) {
        TouchPhase ph = touches_[i].phase;
        if (ph == TouchPhase::Ended || ph == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<long>(i));
            touchStates_.erase(touchStates_.begin() + static_cast<long>(i));
            continue;
        }
        touches_[i].deltaPosition = Vec2(0.0f);
        if (touchStates_[i].endPending) {
            // A touch that began and ended within one batch shows Began on the first frame, its
            // end on the second, and is erased on the third.
            touches_[i].phase = touchStates_[i].pendingPhase;
            touchStates_[i].endPending = false;
        } else {
            touches_[i].phase = TouchPhase::Stationary;
        }
        ++i;
    }

    std::vector<TouchEvent> events;
    // Events queued by callbacks during the replay go into the emptied queue and wait for the next
    // Input.
    events.swap(queued_);
    lastQueued_.clear();
    for (const TouchEvent& e : events) {
        // The touch is updated before the callbacks, so a receiver that looks it up finds the
        // position of this event.
        ApplyTouch(e);
        HandlePointer(e);
    }
    // Pads run once, after the whole batch, and see where each finger ended up.
    ProcessTouchPads();
}

void UiInput::Render(World&) {
    // Repeated here because objects may have moved or changed size since Input.
    LayoutNow();
    IViewCamera* camera = world_.mainCamera();
    DropDead(placements_);
    std::vector<Handle<Behaviour>> now = placements_;
    for (const auto& h : now) {
        Behaviour* b = h.Get();
        if (!Live(b)) continue;
        // Registration takes any Behaviour, so one that does not implement the interface is passed
        // over here.
        if (auto* p = dynamic_cast<IViewPlacement*>(b)) {
            GuardedCall([&] { return HookContext(b->name(), "PlaceForView"); }, [&] { p->PlaceForView(camera); });
        }
    }
    std::vector<Handle<Canvas>> canvases = canvases_;
    // Comes after layout and placement, and is called on inactive canvases as well.
    for (const auto& h : canvases)
        if (Canvas* c = h.Get()) c->DeliverSizeChanged();
}

void UiInput::BeforeSceneChange(World&) {
    // No up or end event is sent. Later moves and ends of a finger still down find no pointer and
    // are ignored until it presses again.
    pointers_.clear();  // their receivers go with the scene; the fingers stay down
}

}  // namespace engine
