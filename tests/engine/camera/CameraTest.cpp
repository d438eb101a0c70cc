/*
 * Checks the camera's mappings between world, screen and viewport, and which camera counts as the
 * main one. The mapping tests place a CameraFixture, project a point and compare it with a known
 * result, the way back or the projection matrix. Screen points carry the depth in front of the
 * camera in z, which lets them be turned back into world points. The tests read the camera
 * straight after changing it, without stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A camera at a placed pose on an 800×600 screen.
struct CameraFixture {
    World world{1};
    Camera* camera = nullptr;

    explicit CameraFixture(const Vec3& position = Vec3(0.0f), const Vec3& euler = Vec3(0.0f)) {
        world.screen.width = 800;
        world.screen.height = 600;
        GameObject* o = world.CreateObject("Main Camera");
        // The tag goes on before the camera is added, so it is already there when the camera is
        // enabled and main is chosen.
        o->SetTag("MainCamera");
        o->transform().SetPositionAndRotation(position, Euler(euler));
        camera = o->AddComponent<Camera>();
    }
};

// Takes away the part of v that runs along the ray and measures the rest, which needs a direction
// of length 1. The ray counts as an endless line, so a point behind its origin can also give 0;
// callers check the side themselves.
float DistanceToRay(const Ray& ray, const Vec3& p) {
    Vec3 v = p - ray.origin;
    return Length(v - ray.direction * Dot(v, ray.direction));
}

TEST(Camera, RayThroughScreenPointHitsTheWorldPointMappedThere) {
    struct Case {
        Vec3 cameraPosition, cameraEuler, world;
    };
    // The poses cover no turn, yaw, pitch, roll and positions off the origin. In the last one the
    // camera looks along +X, and the point lies 38 units ahead and 2 up.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}},
        {{0, 0, 0}, {0, 0, 0}, {3, -2, 7}},
        {{1, 2, 3}, {10, 45, 0}, {5, 1, 12}},
        {{-4, 1.5f, 8}, {-20, 200, 0}, {-9, 0, -3}},
        {{0, 5, 0}, {60, 0, 5}, {0.5f, 0, 2}},
        {{2, 1, -1}, {0, 90, 0}, {40, 3, -1}},
    };
    for (const Case& c : cases) {
        CameraFixture f(c.cameraPosition, c.cameraEuler);
        Vec3 s = f.camera->WorldToScreenPoint(c.world);
        // Only a point in front of the camera can lie on the ray through its pixel, so the rest of
        // the case makes no sense without this.
        ASSERT_GT(s.z, 0.0f) << "point " << c.world.x << "," << c.world.y << "," << c.world.z;
        Ray ray = f.camera->ScreenPointToRay(Vec2(s.x, s.y));
        float along = Dot(c.world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f) << "point " << c.world.x << "," << c.world.y << "," << c.world.z;
        // The allowed error grows with distance, because a small error in direction spreads along
        // the ray: at 9 units it is 0.01.
        EXPECT_NEAR(DistanceToRay(ray, c.world), 0.0f, 1e-3f * (1.0f + along))
            << "point " << c.world.x << "," << c.world.y << "," << c.world.z;
        Vec3 back = f.camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(Distance(back, c.world), 0.0f, 1e-3f * (1.0f + s.z))
            << "point " << c.world.x << "," << c.world.y << "," << c.world.z;
    }
}

TEST(Camera, ScreenCornersSpanTheFieldOfView) {
    CameraFixture f;
    f.camera->fieldOfView = 90.0f;  // half-height at depth d is d
    struct Case {
        Vec3 screen, world;
    };
    // Screen y grows upwards from the bottom edge, so y = 600 maps to +5 at depth 5. The
    // half-width is the half-height times 800 / 600, which is 6.67 at depth 5 and 2.67 at depth 2.
    const Case cases[] = {
        {{400, 300, 5}, {0, 0, 5}},
        {{400, 600, 5}, {0, 5, 5}},
        {{400, 0, 5}, {0, -5, 5}},
        {{800, 300, 5}, {5 * 800.0f / 600.0f, 0, 5}},
        {{0, 0, 2}, {-2 * 800.0f / 600.0f, -2, 2}},
    };
    for (const Case& c : cases) {
        Vec3 w = f.camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(Distance(w, c.world), 0.0f, 1e-4f) << "screen " << c.screen.x << "," << c.screen.y;
        Vec3 s = f.camera->WorldToScreenPoint(c.world);
        // Pixels get a wider tolerance than world units: at depth 5 one unit covers 300 / 5 = 60
        // pixels, so an error of 1e-4 units is already 0.006 pixels.
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << "screen " << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << "screen " << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << "screen " << c.screen.x << "," << c.screen.y;
    }
}

TEST(Camera, RayStartsOnTheNearPlaneAndPointsAway) {
    CameraFixture f(Vec3(1, 2, 3), Vec3(0, 90, 0));  // looks along +X
    Ray centre = f.camera->ScreenPointToRay(Vec2(400, 300));
    EXPECT_NEAR(Distance(centre.direction, Vec3(1, 0, 0)), 0.0f, 1e-5f);
    // The ray starts 0.3 in front of the camera at x = 1, the near plane distance, and not at the
    // camera itself.
    EXPECT_NEAR(Distance(centre.origin, Vec3(1.3f, 2, 3)), 0.0f, 1e-5f);
    EXPECT_LT(f.camera->WorldToScreenPoint(Vec3(-5, 2, 3)).z, 0.0f);  // behind
}

TEST(Camera, PixelSizeFollowsTheScreenUnlessSet) {
    CameraFixture f;
    EXPECT_EQ(f.camera->pixelWidth(), 800);
    // The new width must show without a frame in between, so the camera may not hold on to the
    // size it had when it was created.
    f.world.screen.width = 1024;
    EXPECT_EQ(f.camera->pixelWidth(), 1024);
    f.camera->SetPixelSize(320, 240);
    EXPECT_EQ(f.camera->pixelWidth(), 320);
    EXPECT_EQ(f.camera->pixelHeight(), 240);
    // A point straight ahead falls on the middle of the picture, 320 / 2 = 160, so the projection
    // has to use the set size too and not the 1024 of the screen.
    EXPECT_NEAR(f.camera->WorldToScreenPoint(Vec3(0, 0, 4)).x, 160.0f, 1e-3f);
}

TEST(Camera, ProjectionMatrixAgreesWithViewportMapping) {
    CameraFixture f(Vec3(0, 1, -2), Vec3(15, 30, 0));
    Vec3 p(1.0f, 0.5f, 6.0f);
    Vec4 clip = f.camera->projectionMatrix() * f.camera->worldToCameraMatrix() * Vec4(p, 1.0f);
    Vec3 vp = f.camera->WorldToViewportPoint(p);
    // Dividing by w gives -1 to 1 across the view, while the viewport runs from 0 to 1: -1 becomes
    // 0 and 0 becomes 0.5. The depth of the clip point is not compared, so this test does not pin
    // down the matrix's depth range.
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, vp.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, vp.y, 1e-4f);
    // The w of the clip point is the distance along the view direction, the same value that the
    // viewport point carries in z.
    EXPECT_NEAR(clip.w, vp.z, 1e-4f);
}

TEST(Camera, TaggedCameraBecomesMainAndAnotherTakesOverWhenItIsDisabled) {
    CameraFixture f;
    EXPECT_EQ(Camera::Main(f.world), f.camera);
    EXPECT_EQ(f.world.mainCamera(), static_cast<IViewCamera*>(f.camera));

    GameObject* second = f.world.CreateObject("Second");
    second->SetTag("MainCamera");
    Camera* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(f.world), other);  // the one enabled last

    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(f.world), f.camera);

    GameObject* untagged = f.world.CreateObject("Untagged");
    Camera* plain = untagged->AddComponent<Camera>();
    // Being enabled last is not enough without the tag; an untagged camera becomes main only when
    // asked to with MakeMain.
    EXPECT_EQ(Camera::Main(f.world), f.camera);
    plain->MakeMain();
    EXPECT_TRUE(plain->isMain());
}

}  // namespace
}  // namespace engine
