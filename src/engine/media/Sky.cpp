/*
 * Advances and wraps the clock, then compares material, revision and hour with the last applied
 * set and raises lightingRevision_ on a difference.
 */
#include "engine/media/Sky.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

void Sky::OnEnable() { world().GetOrCreateSystem<MediaSystem>().Register(this); }

void Sky::OnDisable() {
    if (MediaSystem* m = world().GetSystem<MediaSystem>()) m->Unregister(this);
}

void Sky::Advance(float dt) {
    if (timeSpeed != 0.0f && dt > 0.0f) timeOfDay += timeSpeed * dt;
    // NaN would survive fmod and never compare equal.
    if (!std::isfinite(timeOfDay)) timeOfDay = 0.0f;
    timeOfDay = std::fmod(timeOfDay, 24.0f);
    // 25.5 wraps to 1.5; -1 stays -1 after fmod and becomes 23.
    if (timeOfDay < 0.0f) timeOfDay += 24.0f;
    if (!updateLighting) return;
    const Material* m = skyMaterial.get();
    uint64_t rev = m ? m->revision() : 0;
    if (m == appliedMaterial_ && rev == appliedMaterialRevision_ && timeOfDay == appliedTime_) return;
    appliedMaterial_ = m;
    appliedMaterialRevision_ = rev;
    appliedTime_ = timeOfDay;
    lightingRevision_++;
}

}  // namespace engine
