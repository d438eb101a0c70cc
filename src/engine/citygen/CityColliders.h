#pragma once
// Solid colliders for the placed city: a box on every building and prop from
// the city's geometry, and one object carrying the ground.

namespace engine {

class CityGenerator;
class GameObject;

// Returns the ground object it made (none when the city has no ground).
GameObject* BuildCityColliders(CityGenerator& generator);

}  // namespace engine
