/*
 * Builds a day directly from its authored level, without a day controller. Start configures the
 * generator, builds the city at once, lays the ground from the resulting bounds, then reads two
 * neighbouring path points to place and turn the player, and last connects any touch controls in
 * the scene to that player. The order matters, because the bounds and the path's markers come from
 * the finished city. A failed step logs an error and returns, leaving what was already created and
 * no player.
 */
#include "scenes/DayScenePreview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/player/Character.h"
#include "combat/player/PlayerInputs.h"
#include "engine/camera/Camera.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "level/GamePathBuilder.h"
#include "level/RandomSky.h"
#include "ui/UICanvasControllerInput.h"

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
    // The level writes its settings into the generator object's CityConfig, so this has to happen
    // before Build.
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
    // Laid directly at the scene's root, as Build has already returned with the city's bounds.
    engine::GameObject* ground = w.CreateObject("Ground");
    ground->transform().SetPosition({centre.x, 0.0f, centre.z});
    ground->transform().SetLocalScale({size.x / 10.0f + 4.0f, 1.0f, size.z / 10.0f + 4.0f});
    auto* r = ground->AddComponent<engine::MeshRenderer>();
    r->shape = engine::PrimitiveShape::Plane;
    r->material()->SetColor(engine::Color(0.33f, 0.36f, 0.3f));
    r->castShadows = false;

    auto* path = generatorObject->GetComponent<GamePathBuilder>();
    // A negative starting point counts as the first: -1 becomes 0, and the player then faces point
    // 1.
    const int32_t startIndex = std::max<int32_t>(0, level->startingPoint);
    const GamePath* startNode = path->GetPathNode(startIndex);
    const GamePath* nextNode = path->GetPathNode(startIndex + 1);
    if (!startNode || !startNode->marker) {
        engine::Log::Error("Day scene: the path has no starting point " + std::to_string(startIndex));
        return;
    }
    engine::Vec3 start = startNode->marker->position();
    // Kept when there is no next point or it has no marker, as at the end of the path: the player
    // then faces +z.
    float heading = 0.0f;
    if (nextNode && nextNode->marker) {
        engine::Vec3 ahead = nextNode->marker->position() - start;
        // With x first, the angle is measured from +z towards +x: a next point straight along +x
        // gives 90 degrees, one along -z gives 180.
        heading = std::atan2(ahead.x, ahead.z) * engine::kRad2Deg;
    }
    // Raised by 0.05 so that the player starts just above the marker and not level with the
    // ground.
    Character_Controller::Character* character = BuildPlayer(w, player, start + engine::Vec3(0.0f, 0.05f, 0.0f), heading);
    if (auto* controls = w.FindObjectOfType<UICanvasControllerInput>(true)) {
        // The controls were made without this player, so their input record is set now; until then
        // they have nowhere of this player's to write.
        controls->playerInputs.Reset(character->GetComponent<Character_Controller::PlayerInputs>());
        // The equipment buttons the character shows for what it carries.
        auto control = [&](const char* name) -> engine::GameObject* {
            engine::Transform* t = controls->transform().Find(name);
            return t ? t->gameObject() : nullptr;
        };
        character->primaryWeaponButton.Reset(control("PrimaryWeaponButton"));
        character->secondaryWeaponButton.Reset(control("SecondaryWeaponButton"));
        character->meleeWeaponButton.Reset(control("KnifeButton"));
        character->grenadeWeaponButton.Reset(control("GrenadeButton"));
        character->throwGrenadeBackground.Reset(control("ThrowGrenadeButton"));
    }
}

}  // namespace Quellmarch::Scenes
