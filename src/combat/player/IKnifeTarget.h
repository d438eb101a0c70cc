#pragma once
// What the player's knife needs of a zombie beyond IDamageable: whether it
// is still a target, where its impact goes and the knock-back that carries
// the blow's damage. The zombie implements it; tests use a small stand-in.

namespace Character_Controller {

class IKnifeTarget {
public:
    virtual ~IKnifeTarget() = default;
    virtual bool IsDead() const = 0;
    virtual bool IsCrawling() const = 0;
    // A knock-back reaction (unless it crawls), then the damage.
    virtual void KnockBack(float damage) = 0;
};

}  // namespace Character_Controller
