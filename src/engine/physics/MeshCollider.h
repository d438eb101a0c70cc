#pragma once
// A collider made of triangles in the object's local space, offset by center.
// Not convex: an exact triangle mesh, for static scenery; rays hit only the
// faces whose vertices run so that cross(b - a, c - a) points toward the ray.
// Convex: the convex hull of the vertices. On a rigid body a triangle mesh
// collides as its hull (queries still see the triangles).

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}

    // Triangles are index triples into vertices; a bad index drops its triangle.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    Vec3 ClosestPointImpl(const Vec3& position) const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace engine
