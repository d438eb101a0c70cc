/*
 * Builds the day's CityTheme and the generator object that uses it. Each theme item ties a marker
 * name to a template, taken from the caller's looks or a fallback, and may add a collider, a
 * placement chance, an offset, and a selector or transform rule. CreateLevelGenerator puts the
 * configuration, builder, generator and path builder on one object, because the path builder finds
 * the others as sibling components.
 */
#include "level/DayCity.h"

#include <memory>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityColliders.h"
#include "engine/citygen/CityNavigation.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "level/EnemySpawnPointObject.h"
#include "level/GamePathBuilder.h"
#include "level/RandomCarRotations.h"
#include "level/RandomDeadBodyLocations.h"
#include "level/WalkSideCorner.h"

namespace Quellmarch {

namespace {

using engine::CityColliderKind;
using engine::ThemeCollider;
using engine::ThemeItem;
using engine::Vec3;

// A look found under the name wins over the fallback. With neither, the item keeps an empty
// template. The name is moved into the item last, since the lookup still needs it.
ThemeItem Item(const DayThemeLooks& looks, std::string name, engine::Template fallback = {}) {
    ThemeItem item;
    auto it = looks.find(name);
    item.tpl = it != looks.end() ? it->second : std::move(fallback);
    item.name = std::move(name);
    return item;
}

// The box is given as a centre and half sizes, so lifting the centre by half the height stands it
// on the ground. A house of 2.4 and 5 gets its centre at y 2.5 and reaches from 0 to 5 m, 4.8 m
// wide.
ThemeItem Building(const DayThemeLooks& looks, const char* name, float halfWidth, float height) {
    ThemeItem item = Item(looks, name);
    item.collider = ThemeCollider{CityColliderKind::Building, Vec3(0.0f, height * 0.5f, 0.0f),
                                  Vec3(halfWidth, height * 0.5f, halfWidth)};
    return item;
}

}  // namespace

engine::CityTheme MakeDayTheme(const DayThemeLooks& looks) {
    engine::CityTheme theme;
    // Lamps and bins share this one selector object, so a change to its rule moves both.
    auto walkSide = std::make_shared<WalkSideCorner>();

    for (const char* shape : {engine::city::kRoadX, engine::city::kRoadT, engine::city::kRoadCorner,
                              engine::city::kRoadS, engine::city::kRoadE})
        theme.Add(shape, Item(looks, shape));

    // Street lamps at the kerb, never by a junction.
    ThemeItem lamp = Item(looks, "StreetLamp");
    lamp.probability = 0.35f;
    lamp.offset = Vec3(2.6f, 0.0f, 0.0f);
    lamp.selector = walkSide;
    lamp.collider = ThemeCollider{CityColliderKind::Prop, Vec3(0.0f, 2.5f, 0.0f), Vec3(0.15f, 2.5f, 0.15f)};
    theme.Add(engine::city::kRoad, std::move(lamp));

    // Buildings face the road along their +z; they fill 5 m or so of a 6 m plot.
    theme.Add(engine::city::kHouse, Building(looks, engine::city::kHouse, 2.4f, 5.0f));
    theme.Add(engine::city::kBuildingLarge, Building(looks, engine::city::kBuildingLarge, 2.8f, 18.0f));
    theme.Add(engine::city::kBuildingMedium, Building(looks, engine::city::kBuildingMedium, 2.7f, 12.0f));
    theme.Add(engine::city::kBuildingSmall, Building(looks, engine::city::kBuildingSmall, 2.6f, 7.0f));
    theme.Add(engine::city::kSmallOffice, Building(looks, engine::city::kSmallOffice, 2.6f, 9.0f));
    // A bin by the front door of some houses, unless a crossing is next door.
    ThemeItem bin = Item(looks, "TrashBin");
    bin.probability = 0.3f;
    // The bin's box reaches 0.3 m either way, from z 2.4 to 3.0: it starts at the house's front
    // face and ends at the edge of the 6 m plot.
    bin.offset = Vec3(1.2f, 0.0f, 2.7f);
    bin.selector = walkSide;
    bin.collider = ThemeCollider{CityColliderKind::Prop, Vec3(0.0f, 0.5f, 0.0f), Vec3(0.3f, 0.5f, 0.3f)};
    theme.Add(engine::city::kHouse, std::move(bin));

    ThemeItem car = Item(looks, engine::city::kCar);
    car.transformRule = std::make_shared<RandomCarRotations>();
    car.collider = ThemeCollider{CityColliderKind::Prop, Vec3(0.0f, 0.75f, 0.0f), Vec3(0.9f, 0.75f, 2.1f)};
    theme.Add(engine::city::kCar, std::move(car));

    // Zombies look for bodies to feed on by this tag.
    ThemeItem body = Item(looks, engine::city::kDeadBody, [](engine::World& w) {
        // Runs only when looks has no body. A supplied template replaces this object whole, so it
        // has to bring its own tag and trigger.
        engine::GameObject* o = w.CreateObject(engine::city::kDeadBody);
        o->SetTag("DeathBody");
        o->SetLayer(engine::Layers::IgnoreRaycast);
        auto* feed = o->AddComponent<engine::BoxCollider>();
        // A trigger reports overlaps without blocking movement. Its box is 0.5 m high with the
        // centre at 0.25, so it rests on the ground.
        feed->SetIsTrigger(true);
        feed->SetSize({0.9f, 0.5f, 2.0f});
        feed->SetCenter({0.0f, 0.25f, 0.4f});
        return o;
    });
    body.transformRule = std::make_shared<RandomDeadBodyLocations>();
    theme.Add(engine::city::kDeadBody, std::move(body));

    theme.Add("GamePath", Item(looks, "GamePath"));
    theme.Add("EnemiesSpawnPoint", Item(looks, "EnemiesSpawnPoint", [](engine::World& w) {
                  engine::GameObject* o = w.CreateObject("EnemiesSpawnPoint");
                  o->AddComponent<EnemySpawnPointObject>();
                  return o;
              }));
    return theme;
}

engine::GameObject* CreateLevelGenerator(engine::World& world, const DayThemeLooks& looks) {
    world.BeginBuild();
    engine::GameObject* o = world.CreateObject("LevelGenerator");
    auto* config = o->AddComponent<engine::CityConfig>();
    // Junctions at least 24 m apart: farther than the 18 m around a path
    // object within which the player wakes its area.
    config->cellSize = 6.0f;
    // Four cells of 6 m make the 24 m between junctions; changing either number changes that
    // distance.
    config->blockSize = 4;
    o->AddComponent<engine::CityBuilder>();
    auto* generator = o->AddComponent<engine::CityGenerator>();
    generator->theme = MakeDayTheme(looks);
    // Solid and walkable before the day begins.
    generator->postPlacement.push_back([](engine::CityGenerator& g) { engine::BuildCityColliders(g); });
    generator->postPlacement.push_back([](engine::CityGenerator& g) { engine::BuildCityNavMesh(g); });
    // Its Awake looks for the CityGenerator on this same object and connects to nothing if there
    // is none, so the generator is added first.
    o->AddComponent<GamePathBuilder>();
    world.EndBuild();
    return o;
}

}  // namespace Quellmarch
