#pragma once
// The root of an interface tree. A screen canvas covers the screen: its size
// in canvas units is the screen size divided by the scale factor, which
// either is constant or follows the screen's size against a reference
// resolution. A world canvas is an ordinary rectangle placed in the scene
// (bars above heads) and takes no pointer input.
//
// The canvas follows the screen at each layout (UiInput's input and render
// phases). When its size or scale changes, the size-changed listeners run at
// the end of that frame (UiInput's render phase), once however many layouts
// saw the change.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;
class Transform;
class World;

class Canvas final : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    // Expand scales so that the canvas holds at least the reference
    // resolution in both directions: what was laid out for the reference fits
    // any shape of screen, with room to spare along one side.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;  // higher canvases draw over lower ones and take input first

    // A new object carrying a RectTransform and a Canvas.
    static Canvas* Create(World& world, std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                          Transform* parent = nullptr);

    // Screen pixels per canvas unit, as of the last layout: the outermost
    // canvas's (1 on a world canvas).
    float scaleFactor() const;
    // In canvas units.
    Vec2 size() const;
    Vec2 pixelSize() const { return size() * scaleFactor(); }
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;
    bool isScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }

    // owner's listener is dropped with owner. Returns an id for removal.
    int AddSizeChangedListener(Behaviour* owner, std::function<void()> listener);
    void RemoveSizeChangedListener(int id);
    int sizeChangeCount() const { return sizeChanges_; }

    // Follows the screen now (UiInput does this each frame).
    void UpdateLayout();
    // Runs the size-changed listeners when a change is pending.
    void DeliverSizeChanged();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float ComputeScale(const Vec2& pixels) const;

    struct Listener {
        int id;
        Handle<Behaviour> owner;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    float scaleFactor_ = 1.0f;
    Vec2 lastPixels_{-1.0f};
    float lastScale_ = -1.0f;
    bool laidOut_ = false;
    bool changePending_ = false;
    int sizeChanges_ = 0;
};

}  // namespace engine
