#pragma once
// Puts the service components into the start scene.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Quellmarch {

// The advert service goes on the progress holder's object (which takes it from
// there when it starts); remote configuration, analytics and the automatic
// graphics quality go on one object, "OnlineServices", that lives for the
// whole run and is returned. Call from the start scene's builder.
engine::GameObject* InstallStartServices(engine::World& world, engine::GameObject* progressHolder);

}  // namespace Quellmarch
