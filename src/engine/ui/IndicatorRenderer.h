#pragma once
// Draws the target indicators on a screen canvas. Put it on a full-screen
// element; each frame, after the camera has moved, it projects every
// indicator's point through the main camera and places one image per mark
// among its children: the indicator's box at the point when it is on screen,
// else its arrow on the screen's edge (margin inside), turned to point at it.
// A point behind the camera counts as off screen, its arrow mirrored so it
// points the way to turn.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/ViewPlacement.h"

namespace engine {

class GameObject;
class TargetIndicator;

class IndicatorRenderer final : public Behaviour, public IViewPlacement {
public:
    float edgeMargin = 50.0f;  // pixels kept between an arrow and the screen's edge
    Vec2 onScreenSize{64.0f, 64.0f};
    Vec2 offScreenSize{48.0f, 48.0f};

    struct Mark {
        Handle<TargetIndicator> target;
        bool onScreen = false;
        Vec2 screenPosition{0.0f};  // pixels
        float angle = 0.0f;         // degrees, 0 pointing right, counter-clockwise
        Handle<GameObject> view;    // the image drawn for it
    };
    const std::vector<Mark>& marks() const { return marks_; }

    // Where a camera-space screen point (z behind the camera when negative)
    // is marked on a screen of the given size.
    static Mark Place(const Vec3& screenPoint, const Vec2& screenSize, float margin);

    void PlaceForView(IViewCamera* camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameObject* ViewFor(size_t index);

    std::vector<Mark> marks_;
    std::vector<Handle<GameObject>> pool_;
};

}  // namespace engine
