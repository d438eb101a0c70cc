#pragma once
// Marks the object the city places at each "EnemiesSpawnPoint" marker.

#include "engine/core/Behaviour.h"

namespace Quellmarch {

class EnemySpawnPointObject final : public engine::Behaviour {};

}  // namespace Quellmarch
