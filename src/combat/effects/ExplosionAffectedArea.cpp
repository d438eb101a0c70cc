#include "combat/effects/ExplosionAffectedArea.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IWeaponUser.h"
#include "combat/weapons/IZombieTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Character_Controller {

float ExplosionAffectedArea::AmountAt(float distance) const {
    float amount = effectDamageInSec;
    if (effectDecreaseByRadius) amount /= std::max(distance, kMinDistance);
    if (!std::isfinite(amount) || amount < 0.0f) return 0.0f;
    return amount;
}

void ExplosionAffectedArea::ApplyAreaDamage() {
    const engine::Vec3 p = transform().position();
    const uint32_t mask = world().layers().GetMask({"Enemy", "Player"});
    std::vector<engine::GameObject*> struck;  // each zombie and the player take the blast once
    auto once = [&](engine::GameObject* o) {
        if (std::find(struck.begin(), struck.end(), o) != struck.end()) return false;
        struck.push_back(o);
        return true;
    };
    for (engine::Collider* collider : engine::PhysicsWorld::Of(world()).OverlapSphere(p, radius, mask)) {
        engine::GameObject* object = collider->gameObject();
        engine::GameObject* root = object->root();
        const float amount = AmountAt(engine::Distance(object->transform().position(), p));
        if (auto* zombie = root->GetComponent<IZombieTarget>()) {
            if (!once(root) || zombie->HasEffect(artilleryProjectileEffect)) continue;
            engine::Handle<engine::GameObject> alive(root);
            zombie->TakeHit(amount);
            if (!alive) continue;
            artilleryProjectileEffect.effectDuration = effectDurationInSec;
            artilleryProjectileEffect.damage = engine::TruncToInt(amount);
            artilleryProjectileEffect.radius = radius;
            if (auto* target = root->GetComponent<IDamageable>()) target->ApplyEffect(artilleryProjectileEffect);
        } else if (auto* user = object->GetComponentInParent<IWeaponUser>()) {
            // The player's hit capsule may sit below the object carrying the character.
            auto* holder = dynamic_cast<engine::Behaviour*>(user);
            engine::GameObject* playerObject = holder ? holder->gameObject() : object;
            if (!once(playerObject)) continue;
            if (auto* player = playerObject->GetComponent<IDamageable>())
                player->TakeHit(engine::TruncToInt(amount), collider, p, 1.0f, p);
        }
    }
}

}  // namespace Character_Controller
