/*
 * Does the engine's rotation, vector and scalar arithmetic as free functions that keep no state
 * between calls. Rotations are composed from AngleAxis quaternions or from a basis and
 * renormalised before they are returned. The interpolations pass t through Clamp01, and the
 * float-to-int conversions all end in the saturating TruncToInt(double). SmoothDamp is the one
 * function that writes back through an argument, so its caller has to carry the velocity from step
 * to step.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float NormalizeDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // fmod can leave -0 or values that round to 360
    if (r == 0.0f) r = 0.0f;
    return r;
}

}  // namespace


Quat Euler(const Vec3& d) {
    Quat qy = AngleAxis(d.y, vec3::up);
    Quat qx = AngleAxis(d.x, vec3::right);
    Quat qz = AngleAxis(d.z, vec3::forward);
    return Normalize(qy * qx * qz);
}

Vec3 EulerAngles(const Quat& qIn) {
    Quat q = Normalize(qIn);
    // Rotation matrix of q; with q = Ry Rx Rz the element m21 (row 1, col 2)
    // is -sin(x).
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1 - 2 * (yy + zz);
    float m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz);
    float m11 = 1 - 2 * (xx + zz);
    float m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy);
    float m22 = 1 - 2 * (xx + yy);
    // Rounding can push -m12 just past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x, y, z;
    // The four elements read by atan2 below are all scaled by cos(x). Close to 90 degrees of pitch
    // they shrink to rounding noise, and yaw and roll can no longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put all the remaining turn into y.
        x = sx > 0 ? kPi * 0.5f : -kPi * 0.5f;
        // With z fixed at 0, m20 is -sin(y) and m00 is cos(y), so this recovers y without the
        // vanished terms.
        y = std::atan2(-m20, m00);
        z = 0.0f;
    }
    return Vec3(NormalizeDegrees(x * kRad2Deg), NormalizeDegrees(y * kRad2Deg),
                NormalizeDegrees(z * kRad2Deg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) { return LookRotation(forward, up, Identity()); }

Quat LookRotation(const Vec3& forward, const Vec3& up, const Quat& fallback) {
    Vec3 f = Normalized(forward);
    // Normalized returns exactly zero for too short a vector, so the exact comparison is reliable.
    if (SqrLength(f) == 0.0f) return fallback;
    // The operand order sets the handedness: up = +Y and f = +Z give r = +X, and Cross(f, r) then
    // gives +Y again. Swapping either pair would mirror the basis, which no quaternion can
    // represent.
    Vec3 r = Cross(up, f);
    if (SqrLength(r) < 1e-12f) {
        // Looking straight along up: pick any perpendicular right.
        r = Cross(std::fabs(f.y) < 0.9f ? vec3::up : vec3::forward, f);
    }
    r = Normalized(r);
    Vec3 u = Cross(f, r);
    glm::mat3 m(r, u, f);  // columns
    return Normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (SqrLength(a) == 0.0f || SqrLength(b) == 0.0f) return Identity();
    float d = Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite vectors the cross product vanishes and gives no axis, so any axis perpendicular
    // to a will do. The one built from right fails when a itself lies along X, hence the second
    // try with up.
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = Cross(vec3::right, a);
        if (SqrLength(axis) < 1e-6f) axis = Cross(vec3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Cross(a, b);
    // The parts (1 + cos, sin * axis) are proportional to the half-angle quaternion, so
    // normalising replaces any trigonometry. At 90 degrees, (1, axis) becomes (0.707, 0.707 *
    // axis).
    Quat q(1.0f + d, c.x, c.y, c.z);
    return Normalize(q);
}


float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation; the absolute value measures the shorter way round, and the
    // min keeps acos within its domain.
    float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    // Differences under about 0.16 degrees read as 0, which makes RotateTowards land exactly on
    // its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }


Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The step becomes a fraction of the whole turn: 30 degrees of a 90 degree gap gives t = 1/3.
    // A negative step is clamped to 0 by Slerp, so it never turns away from the target.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat bb = b;
    float d = Dot(a, b);
    if (d < 0.0f) {
        // Negating b keeps its rotation but puts it on the same side as a, so the blend takes the
        // short arc.
        bb = -b;
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the weights below would divide by it.
    // The inputs are expected to be unit length, as d is taken for a cosine.
    if (d > 0.9995f) return Nlerp(a, bb, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize(Quat(a.w * wa + bb.w * wb, a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat bb = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                          a.z + (bb.z - a.z) * t));
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 Normalized(const Vec2& v) {
    float len = Length(v);
    return len > kEpsilon ? v / len : Vec2(0.0f);
}

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(SqrLength(from) * SqrLength(to));
    if (denom < 1e-15f) return 0.0f;
    float d = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    float s = Dot(axis, Cross(from, to));
    // Going from +Z to +X about +Y has a cross product along +Y and gives +90; the reverse gives
    // -90.
    return s < 0.0f ? -a : a;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float sq = SqrLength(normal);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets normal have any length.
    return v - normal * (Dot(v, normal) / sq);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = Length(d);
    // The zero test matters when maxDelta is negative, which moves away from the target:
    // coincident points would otherwise divide 0 by 0.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float sq = SqrLength(v);
    if (sq > maxLength * maxLength) return Normalized(v) * maxLength;
    return v;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// floor rather than truncation wraps negatives upward: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp absorbs rounding at both ends, so the result can equal length.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aiming at current + delta takes the short way but does not wrap the result: from 350 towards
    // 10 with a step of 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 2, t = 3 is one past the peak and gives 2 - 1 = 1.
    return length - std::fabs(t - length);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x), the decay of a critically damped spring over this step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The target is moved to match the clamped change, which limits the speed; the real one stays
    // in original for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides agree when the step reached or crossed the target from either direction, so the
    // result is pinned there instead of oscillating.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}

bool Approximately(float a, float b) {
    // The tolerance scales with the larger value; the tiny absolute floor is what lets two zeros
    // pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-38f * 8.0f);
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float RoundHalfEven(float v) { return std::nearbyint(v); }  // default rounding mode is to nearest even

int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    // Casting NaN or an out-of-range value to int is undefined, so these cases return first. The
    // comparison is done in double because a float cannot hold 2147483647 exactly.
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
int TruncToInt(float v) { return TruncToInt(static_cast<double>(v)); }
int RoundToInt(float v) { return TruncToInt(RoundHalfEven(v)); }
int FloorToInt(float v) { return TruncToInt(std::floor(v)); }
int CeilToInt(float v) { return TruncToInt(std::ceil(v)); }

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 r = glm::mat4_cast(rotation);
    Mat4 m(1.0f);
    // Scaling the rotation's columns means a point is scaled first, then rotated, then moved by
    // the last column.
    m[0] = r[0] * scale.x;
    m[1] = r[1] * scale.y;
    m[2] = r[2] * scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace engine
