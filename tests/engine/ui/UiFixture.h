#pragma once
// The least world an interface test needs: a 1280 x 720 screen with one
// screen canvas at scale 1, so canvas units are pixels, and helpers to place
// boxes by their lower-left corner.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ViewCamera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace uitest {

using engine::Vec2;
using engine::Vec3;

inline constexpr float kFrame = 0.125f;  // exact in binary, so stepped times add up exactly

// A pinhole camera looking along its rotation's +Z.
class TestCamera final : public engine::Behaviour, public engine::IViewCamera {
public:
    float fieldOfView = 60.0f;
    int width = 1280;
    int height = 720;

    float Focal() const { return (static_cast<float>(height) * 0.5f) / std::tan(fieldOfView * 0.5f * engine::kDeg2Rad); }
    Vec3 WorldToScreenPoint(const Vec3& world) const override {
        Vec3 local = engine::Inverse(transform().rotation()) * (world - transform().position());
        float f = Focal();
        return Vec3(width * 0.5f + local.x / local.z * f, height * 0.5f + local.y / local.z * f, local.z);
    }
    Vec3 ScreenToWorldPoint(const Vec3& screen) const override {
        float f = Focal();
        Vec3 local((screen.x - width * 0.5f) / f * screen.z, (screen.y - height * 0.5f) / f * screen.z, screen.z);
        return transform().position() + transform().rotation() * local;
    }
    engine::Ray ScreenPointToRay(const Vec2& screen) const override {
        Vec3 p = ScreenToWorldPoint(Vec3(screen.x, screen.y, 1.0f));
        return engine::Ray(transform().position(), p - transform().position());
    }
    Vec3 viewPosition() const override { return transform().position(); }
    engine::Quat viewRotation() const override { return transform().rotation(); }
    int pixelWidth() const override { return width; }
    int pixelHeight() const override { return height; }
};

class UiFixture : public ::testing::Test {
protected:
    engine::World world{7};
    engine::Canvas* canvas = nullptr;

    UiFixture() {
        world.screen.width = 1280;
        world.screen.height = 720;
        canvas = MakeCanvas("Canvas", 0);
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder, float scale = 1.0f) {
        engine::GameObject* o = world.CreateObject(name);
        world.BeginBuild();
        o->AddComponent<engine::RectTransform>();
        auto* c = o->AddComponent<engine::Canvas>();
        c->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        c->constantScaleFactor = scale;
        c->sortingOrder = sortingOrder;
        world.EndBuild();
        return c;
    }

    // A box with its lower-left corner at `at` in its parent's units; with an
    // image that takes the pointer unless told otherwise.
    engine::RectTransform* Box(const std::string& name, engine::Transform* parent, Vec2 at, Vec2 size,
                               bool image = true) {
        auto* rt = engine::RectTransform::Create(world, name, parent ? parent : &canvas->transform());
        rt->Place(Vec2(0.0f), at, size);
        if (image) rt->gameObject()->AddComponent<engine::Image>();
        return rt;
    }

    engine::UiInput& input() { return engine::UiInput::Get(world); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
};

}  // namespace uitest
