#include "engine/physics/MeshCollider.h"

namespace engine {

// ClosestPointImpl lives with the Bullet shapes, in PhysicsShapes.cpp.

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    ShapeChanged();
}

}  // namespace engine
