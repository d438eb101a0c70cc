#pragma once
// A box of `size` (local units, before the object's scale) around center.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}

    Vec3 size() const { return size_; }
    void SetSize(const Vec3& size);

protected:
    Vec3 ClosestPointImpl(const Vec3& position) const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
