/*
 * Walks the generator's boxes once, giving the ground an object of its own and adding each other
 * collider to the object its box refers to.
 */
#include "engine/citygen/CityColliders.h"

#include "engine/citygen/CityGenerator.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

GameObject* BuildCityColliders(CityGenerator& generator) {
    World& world = generator.world();
    GameObject* ground = nullptr;
    for (const CityBox& box : generator.geometry().boxes) {
        if (box.kind == CityColliderKind::Ground) {
            GameObject* root = generator.levelRoot();
            ground = world.CreateObject("CityGround", root ? &root->transform() : &generator.transform());
            int layer = world.layers().NameToLayer("Ground");
            // Without a layer of that name the ground keeps its default one.
            if (layer >= 0) ground->SetLayer(layer);
            ground->transform().SetPositionAndRotation(box.center, box.rotation);
            ground->AddComponent<BoxCollider>()->SetSize(box.halfExtents * 2.0f);
            continue;
        }
        GameObject* placed = box.object.Get();
        if (!placed) continue;
        auto* collider = placed->AddComponent<BoxCollider>();
        // Local values are needed, as the box's world values already include the object's
        // position, rotation and scale.
        collider->SetCenter(box.localCenter);
        collider->SetSize(box.localHalfExtents * 2.0f);
    }
    return ground;
}

}  // namespace engine
