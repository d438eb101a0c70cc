#pragma once
// Base of the drawn interface elements (images, text labels): a colour and
// whether the element takes pointer input. Hidden by deactivating its object
// or by disabling the component itself (SetEnabled), which leaves the
// object's children as they are.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour, public IRaycastTarget {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Whether it is drawn: active, enabled and not fully transparent.
    bool IsDrawn() const { return isActiveAndEnabled() && color.a > 0.0f; }
    bool IsRaycastTarget() const override { return raycastTarget && isActiveAndEnabled(); }

protected:
    Graphic() = default;
    void Awake() override;
};

}  // namespace engine
