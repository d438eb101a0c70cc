/*
 * Solves ray, sweep, closest-point and overlap questions in closed form, with no iteration and no
 * shared state. Slabs, RaySphereAt and RayCapsuleAt find entry distances; the public ray and sweep
 * functions around them turn away starts inside the shape, apply maxT and derive the normal. The
 * two round-shape solvers expect an origin outside, so the start check has to come before the
 * call. Directions must be unit length, because the quadratics leave out the d·d factor. Outputs
 * count only after a true return: RaySphere and RayCapsule may write t before finding it beyond
 * maxT.
 */
#include "engine/physics/PrimitiveTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::prim {

namespace {

// Compared with direction components and also with squared lengths, where it corresponds to a
// length of 1e-6.
constexpr btScalar kParallel = 1e-12f;

// Ray against the slabs |x_i| <= half_i. Returns the entry t (negative when
// the origin is inside), the exit t, and the axis and sign of the entry face.
bool Slabs(const btVector3& o, const btVector3& d, const btVector3& half, btScalar& tEnter, btScalar& tExit,
           int& axis, btScalar& sign) {
    // The interval starts unbounded and each axis narrows it. With o = (-3,0,0), d = (1,0,0) and
    // half = 1, the x slab gives 2 and 4, so tEnter = 2, axis = 0, sign = -1.
    tEnter = -std::numeric_limits<btScalar>::infinity();
    tExit = std::numeric_limits<btScalar>::infinity();
    axis = -1;
    sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a slab is either within it all along or never, so it is settled here
        // without dividing by almost zero.
        if (std::fabs(d[i]) < kParallel) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        btScalar inv = 1.0f / d[i];
        btScalar t1 = (-half[i] - o[i]) * inv;  // through the -half face
        btScalar t2 = (half[i] - o[i]) * inv;
        btScalar s = -1.0f;
        // Moving towards negative i, the ray meets the +half face first.
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A negative tExit puts the box behind the origin. A zero direction leaves axis at -1, which
    // callers must not use as an index.
    return tExit >= 0 && axis >= 0;
}

// Ray against a sphere at c; origin outside.
bool RaySphereAt(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
    btVector3 m = o - c;
    btScalar b = m.dot(d);
    btScalar cc = m.length2() - r * r;
    if (cc > 0 && b > 0) return false;
    // Roots of t² + 2bt + cc = 0. For o = (-3,0,0), d = (1,0,0), r = 1 at the origin: b = -3, cc =
    // 8, disc = 1, so t = 3 - 1 = 2.
    btScalar disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max<btScalar>(0, -b - std::sqrt(disc));
    return true;
}

// Ray against the capsule of segment a-b and radius r; origin outside it.
bool RayCapsuleAt(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b, btScalar r,
                  btScalar& t) {
    btScalar best = std::numeric_limits<btScalar>::infinity();
    btVector3 ab = b - a;
    btScalar abab = ab.length2();
    if (abab > 0) {
        // The side: points whose projection falls within the segment.
        btVector3 ao = o - a;
        btScalar abd = ab.dot(d), abao = ab.dot(ao);
        // Quadratic for the infinite cylinder around a-b, scaled by abab to avoid a division. qa
        // nears zero when the ray runs along the axis; then only the caps can be entered first.
        btScalar qa = abab - abd * abd;
        btScalar qb = abab * ao.dot(d) - abao * abd;
        btScalar qc = abab * ao.length2() - abao * abao - r * r * abab;
        btScalar h = qb * qb - qa * qc;
        if (qa > kParallel && h >= 0) {
            btScalar ts = (-qb - std::sqrt(h)) / qa;
            // Projection of the hit on the segment, also scaled by abab; outside 0..abab the hit
            // lies past an end, where the cap spheres decide.
            btScalar y = abao + ts * abd;
            if (ts >= 0 && y >= 0 && y <= abab) best = ts;
        }
    }
    btScalar tc;
    if (RaySphereAt(o, d, a, r, tc)) best = std::min(best, tc);
    if (RaySphereAt(o, d, b, r, tc)) best = std::min(best, tc);
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

}  // namespace

// A point inside the box comes back unchanged, so its distance is zero. The half extents must not
// be negative, as std::clamp needs ordered bounds.
btVector3 ClosestOnBox(const btVector3& p, const btVector3& half) {
    return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                     std::clamp(p.z(), -half.z(), half.z()));
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    btVector3 ab = b - a;
    btScalar len2 = ab.length2();
    // A segment of no length is a point; this avoids 0 / 0.
    if (len2 <= 0) return a;
    btScalar k = std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1));
    return a + ab * k;
}

btScalar SegmentSegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    // Closest points of two segments, clamping the parameters in turn.
    btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, u = 0;
    if (a <= kParallel && e <= kParallel) return r.length2();
    if (a <= kParallel) {
        u = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2), denom = a * e - b * b;
            // Parallel lines have no single closest pair, so s starts at 0 and the clamping of u
            // below corrects it. For (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0), u = -1.5 becomes 0, s
            // becomes 1, and the result is 2.
            s = denom > kParallel ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            u = (b * s + f) / e;
            if (u < 0) {
                u = 0;
                // Once u is pinned to an end, the earlier s no longer fits, so it is solved again
                // against that end point.
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (u > 1) {
                u = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * u)).length2();
}

bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar maxT, btScalar& t, btVector3& n) {
    btScalar tEnter, tExit, sign;
    int axis;
    if (!Slabs(o, d, half, tEnter, tExit, axis, sign)) return false;
    if (tEnter < 0 || tEnter > maxT) return false;  // inside, or too far
    t = tEnter;
    n = AxisVector(axis, sign);
    return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, btScalar radius, btScalar maxT, btScalar& t, btVector3& n) {
    // Needed before RaySphereAt, which would clamp an inside start to t = 0 and report a hit.
    if (o.length2() <= radius * radius) return false;
    if (!RaySphereAt(o, d, btVector3(0, 0, 0), radius, t) || t > maxT) return false;
    n = (o + d * t) / radius;
    return true;
}

bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar halfHeight, btScalar radius, btScalar maxT,
                btScalar& t, btVector3& n) {
    btVector3 a = AxisVector(axis, -halfHeight), b = AxisVector(axis, halfHeight);
    if ((o - ClosestOnSegment(o, a, b)).length2() <= radius * radius) return false;
    if (!RayCapsuleAt(o, d, a, b, radius, t) || t > maxT) return false;
    btVector3 q = o + d * t;
    // The contact is one radius from the nearest axis point, so dividing by radius gives a unit
    // normal.
    n = (q - ClosestOnSegment(q, a, b)) / radius;
    return true;
}

bool SweepSphereBox(const btVector3& o, const btVector3& d, btScalar r, const btVector3& half, btScalar maxT,
                    btScalar& t, btVector3& n, btVector3& point) {
    // Already touching where it starts: not seen.
    if ((o - ClosestOnBox(o, half)).length2() <= r * r) return false;
    // Growing the box by r lets the sphere's centre be traced as a point. This is exact over the
    // flat faces but too large at edges and corners.
    btVector3 grown = half + btVector3(r, r, r);
    btScalar tEnter, tExit, sign;
    int axis;
    if (!Slabs(o, d, grown, tEnter, tExit, axis, sign) || tEnter > maxT) return false;
    btScalar best = std::numeric_limits<btScalar>::infinity();
    btVector3 q = o + d * tEnter;
    bool onFace = true;
    for (int i = 0; i < 3; ++i)
        if (i != axis && std::fabs(q[i]) > half[i]) onFace = false;
    if (onFace) {
        best = tEnter;
    } else {
        // Near an edge or corner the grown box is rounded: the union of the
        // box grown along one axis at a time and the capsules on its edges.
        for (int i = 0; i < 3; ++i) {
            btVector3 h = half;
            h[i] += r;
            btScalar te, tx, sg;
            int ax;
            if (Slabs(o, d, h, te, tx, ax, sg) && te >= 0) best = std::min(best, te);
        }
        // Twelve edges: four along each axis i, at the sign pairs of j and k. With half = 1, r =
        // 0.5, o = (-3,1.3,0) and d = (1,0,0), the grown box is entered at 1.5, but the edge at x
        // = -1, y = 1 is met at 2 - 0.4 = 1.6.
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3, k = (i + 2) % 3;
            for (int sj = -1; sj <= 1; sj += 2)
                for (int sk = -1; sk <= 1; sk += 2) {
                    btVector3 a(0, 0, 0);
                    a[j] = half[j] * static_cast<btScalar>(sj);
                    a[k] = half[k] * static_cast<btScalar>(sk);
                    btVector3 b = a;
                    a[i] = -half[i];
                    b[i] = half[i];
                    btScalar tc;
                    if (RayCapsuleAt(o, d, a, b, r, tc)) best = std::min(best, tc);
                }
        }
    }
    if (!std::isfinite(best) || best > maxT) return false;
    t = best;
    btVector3 centre = o + d * t;
    point = ClosestOnBox(centre, half);
    btVector3 away = centre - point;
    btScalar len = away.length();
    // With the centre on the box itself, as for a zero radius, there is no offset to normalise, so
    // the normal opposes the motion.
    n = len > 0 ? away / len : -d;
    return true;
}

bool BoxesOverlap(const btVector3& ha, const btVector3& hb, const btMatrix3x3& r, const btVector3& t) {
    // Edges nearly parallel make a cross axis of almost no length; the slack
    // keeps those axes from separating what touches.
    constexpr btScalar kSlack = 1e-6f;
    btScalar a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = std::fabs(r[i][j]) + kSlack;
    for (int i = 0; i < 3; ++i) {  // a's faces
        // Reach of b along a's axis i. For unit half extents, no rotation and t = (2.5,0,0), 2.5
        // exceeds about 2 and the boxes are apart; at 2 they touch and count as overlapping.
        const btScalar rb = hb[0] * a[i][0] + hb[1] * a[i][1] + hb[2] * a[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {  // b's faces
        const btScalar ra = ha[0] * a[0][j] + ha[1] * a[1][j] + ha[2] * a[2][j];
        // Column j of r is b's axis j in a's frame, so this projects the offset on it.
        const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {  // edge pairs: a's axis i across b's axis j
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // A box's own axis i or j is perpendicular to the cross product, which leaves two
            // terms per box. The axis is not normalised, as both sides of the comparison scale
            // alike.
            const btScalar ra = ha[i1] * a[i2][j] + ha[i2] * a[i1][j];
            const btScalar rb = hb[j1] * a[i][j2] + hb[j2] * a[i][j1];
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace engine::prim
