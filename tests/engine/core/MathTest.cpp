/*
 * Checks the engine's rotation and scalar helpers against small tables of known results. Angles
 * are in degrees throughout. Vectors are compared component by component through ExpectNear, while
 * rotations are mostly judged by the angle between them, so their tolerances are in degrees too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(Euler, RoundTripsIntoZeroTo360) {
    struct Case { Vec3 in; Vec3 out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},   {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},     {{45, 370, -30}, {45, 10, 330}}, {{80, 120, 200}, {80, 120, 200}},
        {{0, 180, 0}, {0, 180, 0}},     {{30, 0, 90}, {30, 0, 90}},
    };
    for (const Case& c : cases) {
        // Goes from angles to a quaternion and back, which wraps every component into 0 to 360:
        // (45, 370, -30) returns as (45, 10, 330), from 370 - 360 and -30 + 360.
        Vec3 e = EulerAngles(Euler(c.in));
        std::string what = "(" + std::to_string(c.in.x) + ", " + std::to_string(c.in.y) + ", " + std::to_string(c.in.z) + ")";
        ExpectNear(e, c.out, 2e-3f, what);
        EXPECT_LT(Angle(Euler(e), Euler(c.in)), 0.01f) << what;
    }
}

TEST(Euler, ComposesYawAfterPitchAfterRoll) {
    // Yaw turns +Z towards +X; pitch turns +Z down; roll turns +X up.
    ExpectNear(Euler(0, 90, 0) * vec3::forward, vec3::right, 1e-5f, "yaw");
    ExpectNear(Euler(90, 0, 0) * vec3::forward, vec3::down, 1e-5f, "pitch");
    ExpectNear(Euler(0, 0, 90) * vec3::right, vec3::up, 1e-5f, "roll");
    // In the product below the rightmost factor acts first: 10 of roll, then 30 of pitch, then 60
    // of yaw.
    Quat q = Euler(30, 60, 10);
    Quat manual = AngleAxis(60, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(10, vec3::forward);
    EXPECT_LT(Angle(q, manual), 1e-3f);
}

TEST(Rotations, LookFromToAndTowards) {
    ExpectNear(LookRotation({1, 0, 0}) * vec3::forward, {1, 0, 0}, 1e-5f, "look right");
    ExpectNear(LookRotation({0, 0, -1}) * vec3::up, vec3::up, 1e-5f, "look back keeps up");
    Quat keep = Euler(0, 45, 0);
    EXPECT_LT(Angle(LookRotation(vec3::zero, vec3::up, keep), keep), 1e-4f) << "zero direction keeps rotation";
    ExpectNear(FromToRotation(vec3::forward, vec3::up) * vec3::forward, vec3::up, 1e-5f, "from-to");
    // Opposite vectors have a zero cross product and so no unique turning axis; any half turn that
    // lands on back passes.
    ExpectNear(FromToRotation(vec3::forward, vec3::back) * vec3::forward, vec3::back, 1e-5f, "opposite");
    Quat step = RotateTowards(Identity(), Euler(0, 90, 0), 30.0f);
    EXPECT_NEAR(Angle(Identity(), step), 30.0f, 1e-2f);
    // Only 20 degrees remain and the step allows 30, so the result must stop on the goal and not
    // overshoot.
    EXPECT_LT(Angle(RotateTowards(Identity(), Euler(0, 20, 0), 30.0f), Euler(0, 20, 0)), 1e-3f);
    EXPECT_NEAR(Angle(Slerp(Identity(), Euler(0, 90, 0), 0.5f), Identity()), 45.0f, 1e-2f);
    EXPECT_NEAR(Angle(Nlerp(Identity(), Euler(0, 90, 0), 1.0f), Euler(0, 90, 0)), 0.0f, 1e-2f);
}

TEST(Scalars, RoundHalfToEvenAndSaturatingTruncation) {
    struct Case { float in; float rounded; int truncated; };
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while truncation drops the
    // fraction: -0.7 rounds to -1 but truncates to 0. A plain cast of 1e20 to int is undefined
    // behaviour, hence the clamped limits.
    for (auto c : {Case{2.5f, 2, 2}, Case{3.5f, 4, 3}, Case{-2.5f, -2, -2}, Case{0.49f, 0, 0}, Case{-0.7f, -1, 0},
                   Case{1e20f, 1e20f, 2147483647}, Case{-1e20f, -1e20f, -2147483647 - 1}}) {
        EXPECT_EQ(RoundHalfEven(c.in), c.rounded) << c.in;
        EXPECT_EQ(TruncToInt(c.in), c.truncated) << c.in;
    }
    EXPECT_EQ(TruncToInt(std::nanf("")), 0);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    ExpectNear(MoveTowards(Vec3(0), Vec3(10, 0, 0), 4.0f), {4, 0, 0}, 1e-6f, "move towards");
    // The short way from 350 to 10 crosses the wrap: +20, not -340.
    EXPECT_NEAR(DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
}

}  // namespace
