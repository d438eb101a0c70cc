#pragma once
// The rectangle of an interface element, placed relative to its parent's
// rectangle:
//
//   anchorMin / anchorMax  corners of the anchor box, as fractions of the parent's size
//   pivot                  the point of the element that anchoredPosition places (0..1 of its size)
//   anchoredPosition       pivot offset from the anchor box's reference point
//   sizeDelta              size beyond the anchor box (the size itself when the anchors meet)
//   offsetMin / offsetMax  the lower-left and upper-right corners relative to the
//                          anchor box's corners; derived from the two above, so
//                          setting them keeps everything consistent
//
// Units are canvas units: screen pixels divided by the canvas scale factor.
// The object's Transform carries the result: the pivot's local position, so
// on a screen canvas the Transform's world position is the pivot in screen
// pixels (y up, from the bottom-left corner). SetAnchoredPosition moves the
// Transform at once; a move made through the Transform (SetPosition and the
// like) reads back through anchoredPosition(). Changes of anchors, pivot,
// size and of the parent's rectangle reach the Transform at the next layout,
// which runs in UiInput's input and render phases and before every read
// below.

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Transform;
class World;

class RectTransform final : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    // Descendants take pointer input only inside this rectangle (scroll
    // viewports); the renderer clips them to it as well.
    bool clipChildren = false;

    // A new object under parent (none for a root) carrying a RectTransform.
    static RectTransform* Create(World& world, std::string name, Transform* parent = nullptr);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(const Vec2& position);
    Vec2 offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition() + sizeDelta * (Vec2(1.0f) - pivot); }
    void SetOffsetMin(const Vec2& value);
    void SetOffsetMax(const Vec2& value);

    // Anchors spanning the whole parent with zero offsets.
    void Stretch();
    // Anchors at one point of the parent, with the given size, pivot there too.
    void Place(const Vec2& anchor, const Vec2& position, const Vec2& size);

    // Size in canvas units: the anchor box's share of the parent plus sizeDelta.
    Vec2 size() const;
    // In the element's own units, relative to its pivot.
    Rect rect() const;

    // World space corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners();
    // Screen pixels: world corners on a screen canvas, projected through the
    // main camera on a world canvas (empty without one).
    Rect screenRect();
    // The pivot in screen pixels.
    Vec2 screenPosition();
    // Whether the screen point lies on the element's rectangle (rotation and
    // scale included); an element scaled to nothing contains nothing.
    bool ContainsScreenPoint(const Vec2& screenPoint);
    // The screen point in the element's own units, relative to its pivot.
    bool ScreenPointToLocal(const Vec2& screenPoint, Vec2& local);

    // The nearest canvas at or above the element, and the outermost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;
    RectTransform* parentRect() const;

    // Writes the layout of this element and its ancestors into their
    // Transforms (taking Transform moves back first). Cheap; readers above
    // call it themselves.
    void SyncChain();
    // This element only, assuming its ancestors are current.
    void ApplyLayout();
    // The same for passes that walk down the tree and know the parent's
    // rectangle (none and a zero size for a root).
    void ApplyLayoutIn(const RectTransform* parent, const Vec2& parentSize);
    Vec2 SizeIn(const Vec2& parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }

protected:
    void Awake() override;

private:
    // The pivot's local position with a zero anchoredPosition.
    Vec2 AnchorReference(const RectTransform* parent, const Vec2& parentSize) const;

    Vec2 anchored_{0.0f};
    Vec2 pushed_{0.0f};  // local xy last written to the Transform
    bool synced_ = false;
};

}  // namespace engine
