#pragma once
// One floating number or word: it rises from where it was shown, fades out
// over its lifetime (game time) and then removes its object. It keeps
// facing the camera.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/ViewPlacement.h"

namespace engine {

class DamageNumber final : public Behaviour, public IViewPlacement {
public:
    Vec3 origin{0.0f};
    float lifetime = 1.0f;
    float riseDistance = 1.0f;  // metres risen by the end
    Color baseColor = Color::White();

    float age() const { return age_; }
    // 0 when shown, 1 at the end.
    float progress() const;

    void PlaceForView(IViewCamera* camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();

    float age_ = 0.0f;
};

}  // namespace engine
