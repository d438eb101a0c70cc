/*
 * Keeps the indicator registered with the world's UiInput while it is enabled, and answers which
 * renderers it shows on and which point it marks.
 */
#include "engine/ui/TargetIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/IndicatorRenderer.h"
#include "engine/ui/UiInput.h"

namespace engine {

void TargetIndicator::OnEnable() { UiInput::Get(world()).RegisterIndicator(this); }

void TargetIndicator::OnDisable() {
    // Find may return null, and then there is nothing to unregister from.
    if (UiInput* ui = UiInput::Find(world())) ui->UnregisterIndicator(this);
}

void TargetIndicator::AddRenderer(IndicatorRenderer* renderer) {
    if (!renderer) return;
    for (const auto& h : renderers_)
        if (h.Get() == renderer) return;
    renderers_.emplace_back(renderer);
}

void TargetIndicator::RemoveRenderer(IndicatorRenderer* renderer) {
    renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(),
                                    [renderer](const Handle<IndicatorRenderer>& h) { return h.Get() == renderer; }),
                     renderers_.end());
}

bool TargetIndicator::ShowsOn(const IndicatorRenderer* renderer) const {
    bool any = false;
    for (const auto& h : renderers_) {
        if (!h.Get()) continue;
        any = true;
        if (h.Get() == renderer) return true;
    }
    // Handles that no longer resolve do not count, so once every added renderer is gone the
    // indicator shows on all of them again.
    return !any;
}

Vec3 TargetIndicator::markedPoint() const { return transform().position() + worldOffset; }

}  // namespace engine
