#pragma once
// Marks its object for the indicator renderers: a box over it while it is on
// screen, an arrow at the screen's edge pointing to it while it is not. It
// shows while it is active and enabled. With no renderer added it shows on
// every renderer in the world, otherwise only on those added.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class IndicatorRenderer;

class TargetIndicator final : public Behaviour {
public:
    bool showOnScreen = true;
    bool showOffScreen = true;
    Color color = Color::White();
    Vec3 worldOffset{0.0f};  // from the object's position to the marked point
    std::string onScreenSprite = "indicator_box";
    std::string offScreenSprite = "indicator_arrow";

    void AddRenderer(IndicatorRenderer* renderer);
    void RemoveRenderer(IndicatorRenderer* renderer);
    bool ShowsOn(const IndicatorRenderer* renderer) const;
    Vec3 markedPoint() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Handle<IndicatorRenderer>> renderers_;
};

}  // namespace engine
