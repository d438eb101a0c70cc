#pragma once
// Elements that follow the camera (world-space bars, floating numbers, target
// indicators). UiInput calls them in its render phase, after the camera rig
// has moved the camera for this frame, so they never lag it.

namespace engine {

class IViewCamera;

class IViewPlacement {
public:
    virtual ~IViewPlacement() = default;
    // camera is the world's main camera, or none.
    virtual void PlaceForView(IViewCamera* camera) = 0;
};

}  // namespace engine
