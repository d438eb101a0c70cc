#pragma once
// Vector and rotation conventions shared by the whole engine and game:
// left-handed, Y up, +Z forward, +X right; lengths in metres; Euler angles
// in degrees, composed as q = Ry * Rx * Rz (roll first, then pitch, then yaw)
// and read back in [0, 360).

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace vec3 {
inline constexpr Vec3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 left{-1.0f, 0.0f, 0.0f};
}  // namespace vec3

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees (x pitch, y yaw, z roll).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
inline Quat AngleAxis(float degrees, const Vec3& axis);

// Rotation whose +Z looks along forward with +Y as close to up as possible.
// A zero forward gives the identity; callers that must keep their current
// rotation use the overload taking it.
Quat LookRotation(const Vec3& forward, const Vec3& up = vec3::up);
Quat LookRotation(const Vec3& forward, const Vec3& up, const Quat& fallback);
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped to [0, 1]
Quat Nlerp(const Quat& a, const Quat& b, float t);  // normalised lerp, t clamped
float Angle(const Quat& a, const Quat& b);          // degrees
inline float Dot(const Quat& a, const Quat& b);
Quat Inverse(const Quat& q);
inline Quat Normalize(const Quat& q);

inline Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }
inline Vec3 Forward(const Quat& q) { return q * vec3::forward; }
inline Vec3 Right(const Quat& q) { return q * vec3::right; }
inline Vec3 Up(const Quat& q) { return q * vec3::up; }

inline float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
inline float Length(const Vec3& v);
inline float SqrLength(const Vec3& v);
inline float Distance(const Vec3& a, const Vec3& b);
inline Vec3 Normalized(const Vec3& v);  // zero for vectors shorter than 1e-5
float Length(const Vec2& v);
Vec2 Normalized(const Vec2& v);
float Angle(const Vec3& from, const Vec3& to);                           // degrees, [0, 180]
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);  // degrees, (-180, 180]
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
Vec3 ClampMagnitude(const Vec3& v, float maxLength);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Lerp(float a, float b, float t);  // t clamped
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // shortest difference, degrees
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
bool Approximately(float a, float b);
float Sign(float v);  // 1 for zero and positive values

// Round half to even, as the game's arithmetic expects (2.5 -> 2, 3.5 -> 4).
float RoundHalfEven(float v);
int RoundToInt(float v);
// Truncation toward zero that saturates instead of overflowing.
int TruncToInt(float v);
int TruncToInt(double v);
int FloorToInt(float v);
int CeilToInt(float v);

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Ray() = default;
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(Normalized(d)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Transform helpers used by transforms and cameras.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

// The small ones every frame calls thousands of times, inline.
inline float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline Quat Normalize(const Quat& q) {
    float len = std::sqrt(Dot(q, q));
    if (len < 1e-12f) return Identity();
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float SqrLength(const Vec3& v) { return Dot(v, v); }
inline float Length(const Vec3& v) { return std::sqrt(SqrLength(v)); }
inline float Distance(const Vec3& a, const Vec3& b) { return Length(a - b); }
inline Vec3 Normalized(const Vec3& v) {
    float len = Length(v);
    return len > kEpsilon ? v / len : vec3::zero;
}
inline Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (SqrLength(n) == 0.0f) return Identity();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return Quat(std::cos(half), n.x * s, n.y * s, n.z * s);
}

}  // namespace engine
