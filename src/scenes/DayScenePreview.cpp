#include "scenes/DayScenePreview.h"

#include "engine/camera/Camera.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "level/GamePathBuilder.h"
#include "level/RandomSky.h"

namespace Quellmarch::Scenes {

void DayScenePreview::Start() {
    if (!level) {
        engine::Log::Error("Day scene: no day to build");
        return;
    }
    engine::World& w = world();
    // The day begins: its sky follows the graphics quality.
    if (auto* sky = w.FindObjectOfType<RandomSky>()) sky->RefreshSky();
    engine::GameObject* generatorObject = CreateLevelGenerator(w, looks);
    level->Configure(*generatorObject->GetComponent<engine::CityConfig>());
    auto* generator = generatorObject->GetComponent<engine::CityGenerator>();
    if (!generator->Build()) {
        engine::Log::Error("Day scene: the city could not be built");
        return;
    }
    // Ground under the whole city, a little wider than it.
    const engine::CityGeometry& g = generator->geometry();
    engine::Vec3 centre = (g.boundsMin + g.boundsMax) * 0.5f;
    engine::Vec3 size = g.boundsMax - g.boundsMin;
    engine::GameObject* ground = w.CreateObject("Ground");
    ground->transform().SetPosition({centre.x, 0.0f, centre.z});
    ground->transform().SetLocalScale({size.x / 10.0f + 4.0f, 1.0f, size.z / 10.0f + 4.0f});
    auto* r = ground->AddComponent<engine::MeshRenderer>();
    r->shape = engine::PrimitiveShape::Plane;
    r->material()->SetColor(engine::Color(0.33f, 0.36f, 0.3f));
    r->castShadows = false;

    auto* path = generatorObject->GetComponent<GamePathBuilder>();
    engine::Camera* cam = engine::Camera::Main(w);
    if (!cam || path->GetPathLength() < 2) return;
    engine::Vec3 start = path->GetPathNode(0)->marker->position();
    engine::Vec3 next = path->GetPathNode(1)->marker->position();
    engine::Vec3 ahead = engine::Normalized(next - start);
    // Over the player's shoulder: behind and above where the player stands.
    engine::Vec3 eye = start - ahead * 4.0f + engine::Vec3(0.6f, 2.4f, 0.0f);
    cam->transform().SetPosition(eye);
    cam->transform().SetRotation(engine::LookRotation(next + engine::Vec3(0, 1.0f, 0) - eye));
}

}  // namespace Quellmarch::Scenes
