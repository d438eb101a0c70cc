#pragma once
// The solid parts of a placed city as plain boxes in world space: the ground
// under the whole grid, buildings and props. Physics colliders and the
// navigation mesh are built from this after placement.

#include <string>
#include <vector>

#include "engine/citygen/CityTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct CityBox {
    CityColliderKind kind = CityColliderKind::Building;
    Vec3 center{0.0f};  // world space
    Vec3 halfExtents{0.5f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // yaw only for everything the city places
    int32_t cellId = -1;
    std::string name;
    Handle<GameObject> object;  // the placed object; none for the ground
    Vec3 localCenter{0.0f};     // the box in the object's own frame, for a collider on it
    Vec3 localHalfExtents{0.5f};

    // The axis-aligned box around it.
    Vec3 Min() const;
    Vec3 Max() const;
};

struct CityGeometry {
    std::vector<CityBox> boxes;  // the ground first, then in placement order
    Vec3 boundsMin{0.0f};        // around every box
    Vec3 boundsMax{0.0f};

    void Clear();
    void Add(CityBox box);
    size_t Count(CityColliderKind kind) const;
};

}  // namespace engine
