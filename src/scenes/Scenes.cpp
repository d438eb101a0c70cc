#include "scenes/Scenes.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "services/KeyValueStore.h"

namespace Quellmarch::Scenes {

namespace {

void DefineLayers() {
    engine::Layers::Define(8, "Player");
    engine::Layers::Define(9, "Enemy");
    engine::Layers::Define(10, "EffectedArea");
    engine::Layers::Define(11, "Ground");
    engine::Layers::Define(12, "Obstacle");
}

void BuildStart(engine::World& world) {
    // Lives for the whole run: keeps the device settings flushed at quit and
    // on focus loss.
    engine::GameObject* services = world.CreateObject("Services");
    services->AddComponent<services::KeyValueStoreFlusher>();
    world.DontDestroyOnLoad(services);
}

void BuildHome(engine::World& world) { world.CreateObject("Home"); }

void BuildDay(engine::World& world) { world.CreateObject("Day"); }

}  // namespace

void RegisterAll(engine::World& world) {
    DefineLayers();
    world.RegisterScene(kStart, "Start", BuildStart);
    world.RegisterScene(kHome, "Home", BuildHome);
    world.RegisterScene(kDay, "Day", BuildDay);
}

}  // namespace Quellmarch::Scenes
