// Bullet shapes of our colliders, and the static triangles handed to the
// navigation mesh builder.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "PhysicsInternal.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Turns colliders into Bullet shapes, answers closest-point queries on meshes, and flattens
// non-moving colliders into a triangle soup. BuildShape bakes the absolute world scale into the
// geometry, so the poses used elsewhere carry only rotation and translation. It stores the result
// in the ColliderProxy, and CollectStaticTriangles later reads the shape, mesh arrays and built
// scale back from there. MeshCollider queries skip the proxy and work from the current transform
// and vertices. Box, sphere and capsule triangles get their winding from a geometric test, while
// mesh triangles keep the order they were given in.
constexpr float kMinExtent = 1e-4f;
constexpr float kHullMargin = 0.005f;

float MaxOf(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Scale is multiplied into the points, so the hull itself keeps unit scaling. Passing false to
// addPoint puts off the bounds update, which is why recalcLocalAabb must follow the loop. With no
// points the result is null and callers have to cope with that.
std::unique_ptr<btConvexHullShape> MakeHull(const std::vector<Vec3>& points, const Vec3& scale) {
    if (points.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : points) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace

// Mirroring is dropped: a scale of (-2, 1, 1) builds the same shape as (2, 1, 1).
Vec3 PhysicsWorldImpl::AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

void PhysicsWorldImpl::BuildShape(ColliderProxy* p) {
    Collider* c = p->collider;
    Vec3 s = AbsScale(c->transform());
    // Kept so that CollectStaticTriangles can scale convex mesh vertices exactly as the hull was
    // scaled, even if the transform is read at another time.
    p->builtScale = s;
    p->trigger = c->isTrigger();
    // With a body attached, the old shapes are parked in retiredShapes instead of being destroyed,
    // so raw pointers to them stay valid for now.
    if (p->body) {
        if (p->hull) retiredShapes.push_back(std::move(p->hull));
        if (p->shape) retiredShapes.push_back(std::move(p->shape));
    }
    // Frees the old hull of a proxy without a body; after the move above it is already null. Only
    // a concave mesh with a body gets a new one.
    p->hull.reset();
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    switch (c->kind()) {
        case Collider::Kind::Box: {
            // Negative sizes count as positive and flat ones get a minimum thickness: size (2, 1,
            // 0) at unit scale gives half extents (1, 0.5, 0.0001).
            Vec3 half = glm::max(glm::abs(static_cast<BoxCollider*>(c)->size()) * s * 0.5f, Vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box; thin boxes need a thin one.
            float smallest = std::min(half.x, std::min(half.y, half.z));
            // A quarter of the thinnest half extent, within limits: 0.02 gives a margin of 0.005,
            // while 0.5 would give 0.125 and is capped at 0.04.
            box->setMargin(std::clamp(smallest * 0.25f, kMinExtent, 0.04f));
            shape = std::move(box);
            break;
        }
        case Collider::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1,
            // 3, 2) becomes 1.5.
            float r = std::max(std::fabs(static_cast<SphereCollider*>(c)->radius()) * MaxOf(s), kMinExtent);
            shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case Collider::Kind::Capsule: {
            auto* cap = static_cast<CapsuleCollider*>(c);
            // The clamp keeps axis a valid index into s, here and in the modulo picks of the two
            // side axes.
            int axis = std::clamp(cap->direction(), 0, 2);
            float h = std::fabs(cap->height()) * s[axis];
            float r = std::fabs(cap->radius()) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            r = std::max(r, kMinExtent);
            // The authored height includes both caps, but Bullet wants the distance between cap
            // centres. Height 2 with radius 0.5 leaves 1; height 0.8 with the same radius leaves
            // 0, which is a sphere.
            float cylinder = std::max(0.0f, h - 2.0f * r);
            if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
        case Collider::Kind::Character: {
            Vec3 centre;
            float r, half;
            static_cast<CharacterController*>(c)->WorldCapsule(centre, r, half);
            // half is half the distance between the cap centres, hence the doubling. The capsule
            // stands along y, and the centre is not needed for the shape.
            shape = std::make_unique<btCapsuleShape>(r, 2.0f * half);
            break;
        }
        case Collider::Kind::Mesh: {
            auto* m = static_cast<MeshCollider*>(c);
            if (m->convex()) {
                shape = MakeHull(m->vertices(), s);
                break;
            }
            p->meshVertices.clear();
            p->meshIndices.clear();
            const auto& verts = m->vertices();
            const auto& tris = m->triangles();
            // All vertices are kept, even those no triangle uses, so the authored indices still
            // fit.
            for (const Vec3& v : verts) {
                Vec3 w = v * s;
                p->meshVertices.push_back(w.x);
                p->meshVertices.push_back(w.y);
                p->meshVertices.push_back(w.z);
            }
            int count = static_cast<int>(verts.size());
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                int a = tris[i], b = tris[i + 1], d = tris[i + 2];
                // Triangles with an index outside the vertex array are dropped, as Bullet would
                // read out of bounds through them. The loop bound also ignores one or two leftover
                // indices: 7 indices give at most 2 triangles.
                if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) continue;
                p->meshIndices.push_back(a);
                p->meshIndices.push_back(b);
                p->meshIndices.push_back(d);
            }
            // With no usable triangle, shape stays null and no hull is made.
            if (p->meshIndices.empty()) break;
            // The array does not copy: it points into meshVertices and meshIndices, so neither may
            // be changed or resized while the shape is in use.
            mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(p->meshIndices.size() / 3), p->meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                count, p->meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
            shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // A body needs a convex stand-in to collide with scenery.
            if (p->body) p->hull = MakeHull(m->vertices(), s);
            break;
        }
    }
    // Caches the dimensions of simple shapes. They are read back from the finished shape, not the
    // collider, so the minimum sizes and clamps above are already included.
    p->prim = ColliderProxy::Prim::Other;
    if (shape) {
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                p->prim = ColliderProxy::Prim::Box;
                p->half = static_cast<btBoxShape*>(shape.get())->getHalfExtentsWithMargin();
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                p->prim = ColliderProxy::Prim::Sphere;
                p->radius = static_cast<btSphereShape*>(shape.get())->getRadius();
                break;
            // The x, y and z capsules share this one type value; getUpAxis tells them apart.
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto* cap = static_cast<btCapsuleShape*>(shape.get());
                p->prim = ColliderProxy::Prim::Capsule;
                p->radius = cap->getRadius();
                p->halfHeight = cap->getHalfHeight();
                p->axis = cap->getUpAxis();
                break;
            }
            default:
                break;
        }
    }
    // The object must point at the new shape before the next line destroys the old one it was
    // using.
    p->object.setCollisionShape(shape.get());
    p->shape = std::move(shape);
    ++p->placed;
    // Replaced after the shape, because a triangle mesh shape holds only a bare pointer to its
    // vertex array.
    p->meshInterface = std::move(mesh);
}

// ---------------------------------------------------------------- closest points

Vec3 ClosestPointOnConvex(const btConvexShape& shape, const btTransform& pose, const Vec3& position) {
    // The position becomes a sphere of zero radius, so the distance between the pair is the
    // distance from the position to the shape.
    btSphereShape point(0.0f);
    point.setMargin(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&shape, &point, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = pose;
    input.m_transformB = btTransform(btQuaternion::getIdentity(), ToBt(position));
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // A position inside or touching the shape is its own closest point.
    if (!out.m_hasResult || out.m_distance <= 0.0f) return position;
    // The collected point lies on B, the query position, and the normal points from B towards A.
    // For a surface at x = 1 and a position at x = 4, the normal is -x and the distance 3, giving
    // 4 - 3 = 1.
    return ToVec(out.m_pointInWorld + out.m_normalOnBInWorld * out.m_distance);
}

Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Regions of the triangle's Voronoi diagram: vertices, edges, face.
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    // The tests run from corners to edges to face, and each relies on the earlier ones having
    // failed.
    float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    Vec3 bp = p - b;
    float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // vc at or below zero puts p beyond edge ab. With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p
    // = (1,-2,0), d1 = 4 and d3 = -12, so the factor is 4 / 16 and the result (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face is left, and the three values are barycentric weights. In the same triangle, p
    // = (1,1,5) gives va = 128 and vb = vc = 64, so v = w = 0.25 and the result is (1,1,0).
    float denom = va + vb + vc;
    if (denom == 0.0f) return a;
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

// A convex mesh counts as solid and returns an inside position unchanged; a concave one is only a
// surface, so the answer is always on a triangle if a valid one exists.
Vec3 MeshCollider::ClosestPointImpl(const Vec3& position) const {
    const Transform& t = transform();
    Vec3 s = glm::abs(t.lossyScale());
    btTransform pose = MakeTransform(t.TransformPoint(center()), t.rotation());
    if (convex_) {
        auto hull = MakeHull(vertices_, s);
        return hull ? ClosestPointOnConvex(*hull, pose, position) : position;
    }
    // Stays the answer when no triangle is valid.
    Vec3 best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    int count = static_cast<int>(vertices_.size());
    auto world = [&](int i) { return ToVec(pose * ToBt(vertices_[static_cast<size_t>(i)] * s)); };
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        Vec3 q = ClosestPointOnTriangle(position, world(a), world(b), world(c));
        float d = SqrLength(q - position);
        // On a tie the earlier triangle is kept.
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

// ---------------------------------------------------------------- static triangles

namespace {

// Appends to the caller's flat arrays, three floats per vertex, so a vertex index is the float
// count divided by three.
struct TriangleSink {
    std::vector<float>& vertices;
    std::vector<int>& indices;

    int Add(const btVector3& v) {
        int i = static_cast<int>(vertices.size() / 3);
        vertices.push_back(v.x());
        vertices.push_back(v.y());
        vertices.push_back(v.z());
        return i;
    }
    // A triangle of a convex solid whose centre is centre: wound outward.
    void Outward(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& centre) {
        // The normal is compared with the direction from centre to the triangle's middle. If it
        // points inward, b and c are swapped, which reverses the winding. Each call adds three new
        // vertices and shares none.
        btVector3 n = (b - a).cross(c - a);
        btVector3 mid = (a + b + c) / 3.0f;
        bool flip = n.dot(mid - centre) < 0;
        int ia = Add(a), ib = Add(flip ? c : b), ic = Add(flip ? b : c);
        indices.push_back(ia);
        indices.push_back(ib);
        indices.push_back(ic);
    }
};

// Points on a capsule (or sphere, when half is 0) along local y, by rings.
void EmitRoundShape(TriangleSink& out, const btTransform& pose, float radius, float half, int upAxis) {
    constexpr int kSegments = 12;
    constexpr int kRingsPerCap = 3;
    std::vector<btVector3> rings;  // (kRingsPerCap * 2 + 2) rings of kSegments points, plus poles
    std::vector<float> ringY, ringR;
    // Angles above the equator are 67.5, 45 and 22.5 degrees. The pole is left out, since it is a
    // single point and not a ring.
    for (int i = kRingsPerCap; i >= 1; --i) {  // upper cap, from pole toward equator
        float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(kRingsPerCap + 1);
        ringY.push_back(half + radius * std::sin(a));
        ringR.push_back(radius * std::cos(a));
    }
    ringY.push_back(half);
    ringR.push_back(radius);
    // A sphere has one equator; a second ring at the same height would add a band of zero-area
    // triangles. So a sphere has 7 rings and a capsule 8.
    if (half > 0.0f) {
        ringY.push_back(-half);
        ringR.push_back(radius);
    }
    // Goes from equator to pole, the reverse of the upper cap, so that the list runs from top to
    // bottom and neighbours in it form a band.
    for (int i = 1; i <= kRingsPerCap; ++i) {
        float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(kRingsPerCap + 1);
        ringY.push_back(-half - radius * std::sin(a));
        ringR.push_back(radius * std::cos(a));
    }
    auto place = [&](float x, float y, float z) {
        // Turns local y onto the capsule's axis. The swap for axis 2 mirrors the points, which
        // does not matter because Outward decides the winding from the geometry.
        btVector3 local = upAxis == 0 ? btVector3(y, z, x) : (upAxis == 2 ? btVector3(x, z, y) : btVector3(x, y, z));
        return pose * local;
    };
    btVector3 centre = pose.getOrigin();
    auto ringPoint = [&](size_t ring, int seg) {
        float a = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(kSegments);
        return place(ringR[ring] * std::cos(a), ringY[ring], ringR[ring] * std::sin(a));
    };
    btVector3 top = place(0, half + radius, 0), bottom = place(0, -half - radius, 0);
    // Fans close both poles; the modulo joins the last segment to the first.
    for (int s = 0; s < kSegments; ++s) {
        out.Outward(top, ringPoint(0, s), ringPoint(0, (s + 1) % kSegments), centre);
        out.Outward(bottom, ringPoint(ringY.size() - 1, (s + 1) % kSegments), ringPoint(ringY.size() - 1, s), centre);
    }
    // Two triangles per segment in each band. With the fans this makes 168 triangles for a sphere
    // and 192 for a capsule.
    for (size_t r = 0; r + 1 < ringY.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            btVector3 a = ringPoint(r, s), b = ringPoint(r, (s + 1) % kSegments);
            btVector3 c = ringPoint(r + 1, s), d = ringPoint(r + 1, (s + 1) % kSegments);
            // Centre of the band, so the outward test holds on the cylinder too.
            btVector3 axisPoint = place(0, (ringY[r] + ringY[r + 1]) * 0.5f, 0);
            out.Outward(a, b, d, axisPoint);
            out.Outward(a, d, c, axisPoint);
        }
    }
}

}  // namespace

void PhysicsWorld::CollectStaticTriangles(uint32_t layerMask, std::vector<float>& vertices,
                                          std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    // Must come before the proxies are read, since the filters and poses below use the state it
    // leaves.
    impl_->Sync();
    std::vector<const ColliderProxy*> picked;
    for (const auto& p : impl_->proxies) {
        if (!p->inWorld || p->trigger || p->isCharacter()) continue;
        // Colliders without a body and those on kinematic bodies count as static; other bodies are
        // skipped.
        if (p->body && !p->body->kinematic) continue;
        // The layer is used as a bit number in a 32-bit mask, so it must lie between 0 and 31.
        if (!((layerMask >> p->layer()) & 1u)) continue;
        picked.push_back(p.get());
    }
    // Sorting by id makes the output order independent of the order of the proxies list.
    std::sort(picked.begin(), picked.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    TriangleSink out{vertices, indices};
    for (const ColliderProxy* p : picked) {
        const btTransform& pose = p->object.getWorldTransform();
        const btCollisionShape* shape = p->shape.get();
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                btVector3 corner[8];
                // The bits of i choose the signs of x, y and z: corner 5 is (+x, -y, +z).
                for (int i = 0; i < 8; ++i)
                    corner[i] = pose * btVector3((i & 1) ? h.x() : -h.x(), (i & 2) ? h.y() : -h.y(),
                                                 (i & 4) ? h.z() : -h.z());
                // Corners go round each face, so the diagonal from the first to the third splits
                // it into two triangles. The direction round does not matter, as Outward fixes it.
                static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
                for (const auto& f : kFaces) {
                    out.Outward(corner[f[0]], corner[f[1]], corner[f[2]], pose.getOrigin());
                    out.Outward(corner[f[0]], corner[f[2]], corner[f[3]], pose.getOrigin());
                }
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE:
                EmitRoundShape(out, pose, static_cast<const btSphereShape*>(shape)->getRadius(), 0.0f, 1);
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto* cap = static_cast<const btCapsuleShape*>(shape);
                EmitRoundShape(out, pose, cap->getRadius(), cap->getHalfHeight(), cap->getUpAxis());
                break;
            }
            case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
                const auto& v = p->meshVertices;
                // Taken before any vertex is added, to shift the mesh's own indices: with 24
                // vertices already present, index 5 becomes 29. The stored vertices are already
                // scaled, so only the pose is applied.
                int base = static_cast<int>(vertices.size() / 3);
                for (size_t i = 0; i + 2 < v.size(); i += 3) out.Add(pose * btVector3(v[i], v[i + 1], v[i + 2]));
                for (int idx : p->meshIndices) indices.push_back(base + idx);
                break;
            }
            case CONVEX_HULL_SHAPE_PROXYTYPE: {
                // The authored triangles of a convex mesh, as given.
                auto* m = static_cast<const MeshCollider*>(p->collider);
                const auto& verts = m->vertices();
                int base = static_cast<int>(vertices.size() / 3);
                // The hull holds no triangles, so the collider's own are used. Every vertex is
                // added, even if its triangles are skipped below, to keep base plus index correct.
                for (const Vec3& v : verts) out.Add(pose * ToBt(v * p->builtScale));
                int count = static_cast<int>(verts.size());
                const auto& tris = m->triangles();
                for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                    int a = tris[i], b = tris[i + 1], c = tris[i + 2];
                    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                    indices.push_back(base + a);
                    indices.push_back(base + b);
                    indices.push_back(base + c);
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
