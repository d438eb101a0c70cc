#include "services/ServiceContext.h"

#include "engine/core/World.h"

namespace services {

ServiceContext& ServiceContext::Of(engine::World& world) { return world.Context<ServiceContext>(); }

Paths& CurrentPaths(engine::World& world) { return ServiceContext::Of(world).paths; }

ServiceSettings& CurrentServiceSettings(engine::World& world) { return ServiceContext::Of(world).settings; }

}  // namespace services
