#pragma once
// Exact ray, swept-sphere and distance tests against boxes, spheres and
// capsules in their own frame (centred at the origin). Private to the physics
// module: the queries use them instead of Bullet's iterative casts, which
// are approximate.
//
// A ray or sweep that starts inside (or, for a sweep, overlapping) the shape
// reports no hit: what a query starts in is not seen.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

namespace engine::prim {

// Ray o + d t (d unit), 0 <= t <= maxT. On a hit: t and the outward normal.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar maxT, btScalar& t, btVector3& n);
bool RaySphere(const btVector3& o, const btVector3& d, btScalar radius, btScalar maxT, btScalar& t, btVector3& n);
// Capsule along axis (0 x, 1 y, 2 z) with cap centres at +-halfHeight.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar halfHeight, btScalar radius,
                btScalar maxT, btScalar& t, btVector3& n);
// A sphere of radius r moving along the ray. On a hit also the contact point.
bool SweepSphereBox(const btVector3& o, const btVector3& d, btScalar r, const btVector3& half, btScalar maxT,
                    btScalar& t, btVector3& n, btVector3& point);

btVector3 ClosestOnBox(const btVector3& p, const btVector3& half);
btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b);
// Squared distance between segments p0-p1 and q0-q1.
btScalar SegmentSegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1);
// Whether two boxes (half extents ha, hb; b placed in a's frame by rotation
// r and translation t) overlap or touch: the separating-axis test.
bool BoxesOverlap(const btVector3& ha, const btVector3& hb, const btMatrix3x3& r, const btVector3& t);
inline btVector3 AxisVector(int axis, btScalar length) {
    btVector3 v(0, 0, 0);
    v[axis] = length;
    return v;
}

}  // namespace engine::prim
