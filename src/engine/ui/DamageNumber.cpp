/*
 * Animates a label from its age: Update adds the frame's time, then Apply recomputes position and
 * alpha from origin and baseColor, so no error builds up between frames. Facing is handled apart,
 * in PlaceForView, for which the component is registered while enabled.
 */
#include "engine/ui/DamageNumber.h"

#include "engine/core/GameObject.h"
#include "engine/core/ViewCamera.h"
#include "engine/core/World.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace engine {

// A lifetime of zero or less counts as finished, which also avoids dividing by zero.
float DamageNumber::progress() const { return lifetime > 0.0f ? Clamp01(age_ / lifetime) : 1.0f; }

void DamageNumber::OnEnable() {
    UiInput::Get(world()).RegisterViewPlacement(this);
    Apply();
}

void DamageNumber::OnDisable() {
    if (UiInput* ui = UiInput::Find(world())) ui->UnregisterViewPlacement(this);
}

void DamageNumber::Apply() {
    float t = progress();
    // The rise slows down while the fade is linear: at half the lifetime the text has risen 0.75
    // of riseDistance and keeps half its alpha.
    transform().SetPosition(origin + vec3::up * (riseDistance * Evaluate(Ease::OutQuad, t)));
    if (Text* text = GetComponent<Text>()) text->color = Color(baseColor.r, baseColor.g, baseColor.b, baseColor.a * (1.0f - t));
}

void DamageNumber::Update() {
    age_ += world().time.deltaTime;
    Apply();
    if (age_ >= lifetime) world().Destroy(gameObject());
}

void DamageNumber::PlaceForView(IViewCamera* camera) {
    if (camera) transform().SetRotation(LookRotation(Forward(camera->viewRotation())));
}

}  // namespace engine
