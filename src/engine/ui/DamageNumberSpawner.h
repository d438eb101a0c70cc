#pragma once
// Shows damage numbers and short words ("Head shoot") at points in the world.
// Each one is its own small world canvas with a label and a DamageNumber, not
// a child of the spawner, so it outlives the zombie that showed it.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class DamageNumberSpawner final : public Behaviour {
public:
    Color color = Color(1.0f, 0.85f, 0.2f, 1.0f);
    float fontSize = 48.0f;
    std::string font;
    float lifetime = 1.0f;
    float riseDistance = 1.0f;
    float worldScale = 0.01f;  // metres per canvas unit

    // The number as the shortest text that reads back as it (12, 12.5).
    GameObject* Spawn(const Vec3& worldPosition, float number);
    GameObject* Spawn(const Vec3& worldPosition, const std::string& text);

    // Numbers shown by this spawner that are still up.
    int liveCount() const;

private:
    std::vector<Handle<GameObject>> spawned_;
};

}  // namespace engine
