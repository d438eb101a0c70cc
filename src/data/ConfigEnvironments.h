#pragma once

#include <string>

namespace engine {
class World;
}

namespace Quellmarch {

enum class ConfigEnvironment { Production = 0, Development = 1 };

class ConfigEnvironments {
public:
    // The environment's identifier in the remote configuration service (a
    // service setting of the world); another value gives the empty text.
    static std::string EnvironmentId(engine::World& world, ConfigEnvironment environment);
};

}  // namespace Quellmarch
