#pragma once
// A bullet's look and impacts; templates are named by their ids, an empty
// name meaning none.

#include <string>
#include <vector>

namespace Character_Controller {

struct ProjectileScriptable {
    std::string impactParticle;
    std::string projectileObject;
    std::string muzzleParticle;
    float colliderRadius = 1.0f;
    float collideOffset = 0.15f;
    std::vector<std::string> surfaceImpacts;  // templates carrying a SurfaceImpact, searched in order

    template <class V>
    void Reflect(V& v) {
        v("impactParticle", impactParticle);
        v("projectileObject", projectileObject);
        v("muzzleParticle", muzzleParticle);
        v("colliderRadius", colliderRadius);
        v("collideOffset", collideOffset);
        v("surfaceImpacts", surfaceImpacts);
    }
};

}  // namespace Character_Controller
