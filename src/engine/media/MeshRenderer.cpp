#include "engine/media/MeshRenderer.h"

namespace engine {

Bounds MeshRenderer::PrimitiveBounds(PrimitiveShape s) {
    switch (s) {
        case PrimitiveShape::Box:
        case PrimitiveShape::Sphere: return Bounds(Vec3(0.0f), Vec3(1.0f));
        case PrimitiveShape::Capsule:
        case PrimitiveShape::Cylinder: return Bounds(Vec3(0.0f), Vec3(1.0f, 2.0f, 1.0f));
        case PrimitiveShape::Plane: return Bounds(Vec3(0.0f), Vec3(10.0f, 0.0f, 10.0f));
        case PrimitiveShape::Mesh: break;
    }
    return Bounds(Vec3(0.0f), Vec3(0.0f));
}

Bounds MeshRenderer::localBounds() const { return shape == PrimitiveShape::Mesh ? meshBounds : PrimitiveBounds(shape); }

}  // namespace engine
