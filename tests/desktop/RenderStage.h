/*
 * Builds a whole scene for a render test with one call to Open, in the order the parts depend on
 * each other: window, renderer, content, templates, then the world's layers and objects. The
 * constructor fixes the picture size and the world's seed. A test calls Open once, checks the
 * result, and then uses the public members directly to add objects, step and draw.
 */
#pragma once
// The stage the combat render tests draw on: a hidden window and its
// renderer, the authored content with its templates, and a world with the
// combat layers, a sun, a ground plane and a main camera.

#include <cstdint>
#include <memory>
#include <string>

#include "combat/weapons/CombatLayers.h"
#include "desktop/GlRenderer.h"
#include "desktop/Window.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/Light.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/LevelContent.h"
#include "scenes/TemplateLibrary.h"

namespace qmtest {

struct RenderStage {
    RenderStage(int width, int height, uint64_t seed) : kW(width), kH(height), w(seed) {}

    // False, with the reason, when there is no window, renderer or content.
    bool Open(const engine::Vec3& cameraAt, const engine::Vec3& lookAt, std::string* error) {
        desktop::WindowConfig config;
        config.width = kW;
        config.height = kH;
        config.hidden = true;
        config.vsync = false;
        // The short circuit matters: the renderer is not set up unless the window has opened.
        if (!window.Open(config, error) || !gl.Init(error)) return false;
        content = std::make_shared<Quellmarch::LevelContent>();
        // Load is given no place for a reason, so the message is written here; error must
        // therefore not be null.
        if (!content->Load(QM_ASSET_DIR)) {
            *error = "the authored content did not load";
            return false;
        }
        library = std::make_unique<Quellmarch::Scenes::TemplateLibrary>(content);

        w.screen.width = kW;
        w.screen.height = kH;
        w.quality.SetQualityLevel(5);
        // The layers are defined before the collision rules that use them and before the ground is
        // put on one.
        Character_Controller::CombatLayers::Define(w.layers());
        Character_Controller::CombatLayers::SetUpCollisions(engine::PhysicsWorld::Of(w));
        engine::GameObject* sun = w.CreateObject("Sun");
        sun->transform().SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
        sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
        engine::GameObject* ground = w.CreateObject("Ground");
        ground->SetLayer(Character_Controller::CombatLayers::Ground);
        // A slab one unit thick centred at -0.5 has its top at y = 0; it reaches 30 units each
        // way.
        ground->transform().SetPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
        ground->transform().SetLocalScale(engine::Vec3(60.0f, 1.0f, 60.0f));
        ground->AddComponent<engine::BoxCollider>();
        ground->AddComponent<engine::MeshRenderer>()->material()->SetColor(engine::Material::kMainColor,
                                                                           engine::Color(0.35f, 0.36f, 0.33f));
        engine::GameObject* cam = w.CreateObject("Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->transform().SetPosition(cameraAt);
        cam->transform().LookAt(lookAt);
        cam->AddComponent<engine::Camera>();
        return true;
    }

    // Members are destroyed in reverse order, so the world goes first and the renderer goes before
    // its window.
    const int kW, kH;
    desktop::Window window;
    desktop::GlRenderer gl;
    std::shared_ptr<Quellmarch::LevelContent> content;
    std::unique_ptr<Quellmarch::Scenes::TemplateLibrary> library;
    engine::World w;
};

}  // namespace qmtest
