/*
 * Turns a limb's stand-alone piece into a loose physics object, once. The body stays kinematic
 * until Cut detaches the piece, frees and pushes it, hides the limb it replaces and schedules its
 * removal.
 */
#include "combat/weapons/BodyPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace Character_Controller {

void BodyPart::Awake() {
    body.Reset(GetComponent<engine::Rigidbody>());
    if (engine::Rigidbody* b = body.Get()) {
        b->SetIsKinematic(true);
        // Has no effect while the body is kinematic; the piece falls as soon as Cut releases it.
        b->SetUseGravity(true);
    }
}

void BodyPart::Cut(const engine::Vec3& direction, float force) {
    if (cut_) return;
    cut_ = true;
    engine::GameObject* limb = parent.Get();
    if (bloodSplash && limb && limb->parent()) {
        // Blood hangs on the limb's parent, because the limb itself is shrunk and deactivated
        // below.
        engine::Transform& stump = limb->parent()->transform();
        engine::GameObject* blood =
            world().Instantiate(bloodSplash, stump.position(), stump.rotation(), &stump);
        if (blood) {
            blood->transform().SetLocalRotation(blood->transform().localRotation() * engine::AngleAxis(-90.0f, engine::vec3::up));
            blood->transform().SetLocalScale(engine::Vec3(0.5f));
        }
    }
    transform().SetParent(nullptr, true);
    gameObject()->SetActive(true);
    if (engine::Rigidbody* b = body.Get()) {
        b->SetIsKinematic(false);
        b->AddForce(direction * force, engine::ForceMode::Force);
    }
    // A dependent part follows with the same push, unless it was cut before or is already active
    // and enabled.
    if (BodyPart* dependent = dependentBodyPart.Get())
        if (!dependent->cut_ && !(dependent->gameObject()->activeSelf() && dependent->enabled()))
            dependent->Cut(direction, force);
    if (limb) {
        limb->transform().SetLocalScale(engine::Vec3(0.01f, 0.01f, 1.0f));
        limb->SetActive(false);
    }
    world().Destroy(gameObject(), kLifetimeAfterCut);
}

}  // namespace Character_Controller
