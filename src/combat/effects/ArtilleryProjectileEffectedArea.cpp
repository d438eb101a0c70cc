#include "combat/effects/ArtilleryProjectileEffectedArea.h"

#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IZombieTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace Character_Controller {

void ArtilleryProjectileEffectedArea::OnTriggerStay(engine::Collider& other) {
    // The zombie on the collider's object, else on its root.
    engine::GameObject* object = other.gameObject();
    if (!object->GetComponent<IZombieTarget>()) object = object->root();
    if (!object->GetComponent<IZombieTarget>()) return;
    if (IDamageable* target = object->GetComponent<IDamageable>()) target->ApplyEffect(projectileEffect);
}

}  // namespace Character_Controller
