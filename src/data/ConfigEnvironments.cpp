/*
 * Looks up an environment's identifier in the world's service settings, reading them anew on each
 * call.
 */
#include "data/ConfigEnvironments.h"

#include "services/ServiceSettings.h"

namespace Quellmarch {

std::string ConfigEnvironments::EnvironmentId(engine::World& world, ConfigEnvironment environment) {
    const services::ServiceSettings& s = services::CurrentServiceSettings(world);
    switch (environment) {
        case ConfigEnvironment::Production: return s.productionEnvironmentId;
        case ConfigEnvironment::Development: return s.developmentEnvironmentId;
    }
    // Reached only by a value outside the two enumerators, such as a cast integer.
    return "";
}

}  // namespace Quellmarch
