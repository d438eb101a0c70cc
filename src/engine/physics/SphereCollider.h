#pragma once
// A sphere around center; the object's largest absolute scale axis scales it.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    Vec3 ClosestPointImpl(const Vec3& position) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
