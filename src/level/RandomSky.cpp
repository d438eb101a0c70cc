#include "level/RandomSky.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Quellmarch {

void RandomSky::Awake() {
    sky.Reset(GetComponent<ISky>());
    if (!sky) {
        engine::Log::Warning(gameObject()->name() + ": no sky component beside RandomSky");
        return;
    }
    if (skies.empty()) {
        engine::Log::Warning(gameObject()->name() + ": RandomSky has no skies to choose from");
        return;
    }
    sky->SetDaySkyMaterial(world().cosmeticRandom().Pick(skies));
}

void RandomSky::RefreshSky() {
    ISky* s = sky.Get();
    if (!s) return;
    s->SetUpdateLighting(false);
    s->SetDaySkyFloat("_EnableCloudsRotation", world().quality.GetQualityLevel() > 2 ? 1.0f : 0.0f);
    s->SetTimeOfDay(0.0f);
    s->SetUpdateLighting(true);
}

}  // namespace Quellmarch
