/*
 * Registers the bar with UiInput while it is enabled, so that the render phase moves it to its
 * target plus the offset and turns it along the camera's view.
 */
#include "engine/ui/WorldSpaceBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/ViewCamera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"

namespace engine {

Slider* WorldSpaceBar::slider() const { return GetComponentInChildren<Slider>(true); }

void WorldSpaceBar::OnEnable() { UiInput::Get(world()).RegisterViewPlacement(this); }

void WorldSpaceBar::OnDisable() {
    // Find, not Get, so disabling a bar never creates the input system.
    if (UiInput* ui = UiInput::Find(world())) ui->UnregisterViewPlacement(this);
}

void WorldSpaceBar::PlaceForView(IViewCamera* camera) {
    if (GameObject* t = target.Get()) transform().SetPosition(t->transform().position() + offset);
    if (faceCamera && camera) transform().SetRotation(LookRotation(Forward(camera->viewRotation())));
}

}  // namespace engine
