/*
 * Awake finds the sky and gives it a material, and RefreshSky later reapplies the settings through
 * the same handle.
 */
#include "level/RandomSky.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Quellmarch {

void RandomSky::Awake() {
    sky.Reset(GetComponent<engine::Sky>());
    if (!sky) {
        engine::Log::Warning(gameObject()->name() + ": no sky beside RandomSky");
        return;
    }
    if (skies.empty()) {
        engine::Log::Warning(gameObject()->name() + ": RandomSky has no skies to choose from");
        return;
    }
    // The picked pointer is dereferenced at once, so the check for an empty list has to come
    // first.
    sky->skyMaterial = *world().cosmeticRandom().Pick(skies);
}

void RandomSky::RefreshSky() {
    engine::Sky* s = sky.Get();
    if (!s) return;
    // Lighting updates stay off while the material and time change, and are turned on again last.
    s->updateLighting = false;
    if (s->skyMaterial)
        s->skyMaterial->SetFloat("_EnableCloudsRotation", world().quality.GetQualityLevel() > 2 ? 1.0f : 0.0f);
    s->timeOfDay = 0.0f;
    s->updateLighting = true;
}

}  // namespace Quellmarch
