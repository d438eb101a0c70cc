#pragma once
// The physics of one World, on Bullet: colliders, rigid bodies, queries,
// the layer collision matrix and the fixed-step simulation.
//
// FixedStep (frame loop phase 2, after every FixedUpdate of the step):
//   1. transforms changed since the last look are pushed to Bullet; kinematic
//      bodies take their objects' poses;
//   2. one stepSimulation(fixedDt, 0);
//   3. dynamic bodies write their poses to their objects' transforms;
//   4. events, in pair order (by collider creation): OnTriggerEnter, Stay and
//      Exit for pairs with a trigger, then OnCollisionEnter for solid pairs
//      that began touching. Each goes to the enabled components of the
//      collider's object and of its body's object (when that is another).
//
// Queries see every enabled collider where its transform stands when the
// query is made (created, moved or enabled in this frame included). Results
// hold one entry per collider, in ascending distance, then creation order.
// Trigger colliders are included unless told (QueryTriggerInteraction).
// A negative radius finds nothing.
//
// Trigger pairs are any two colliders, at least one a trigger, whose layers
// collide and that do not share a body. Solid pairs need at least one
// non-kinematic body. Disabling or destroying a collider ends its pairs
// without OnTriggerExit.

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct PhysicsWorldImpl;

enum class QueryTriggerInteraction {
    UseGlobal,  // as PhysicsWorld::queriesHitTriggers says
    Ignore,
    Collide,
};

class PhysicsWorld final : public System {
public:
    int order() const override { return SystemOrder::kPhysics; }
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    using QTI = QueryTriggerInteraction;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of a world, made on first use.
    static PhysicsWorld& Of(World& world);
    World& world() const { return world_; }

    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);
    bool queriesHitTriggers = true;

    // ---- Layer collision matrix (symmetric; all layers collide at first) ----
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    // By layer names; false (and an error logged) when a name is unknown.
    bool IgnoreLayerCollision(std::string_view layer1, std::string_view layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // The layers that collide with layer, as a mask.
    uint32_t GetLayerCollisionMask(int layer) const;

    // ---- Queries ----
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                 uint32_t layerMask = Layers::kDefaultRaycast, QTI triggers = QTI::UseGlobal);
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = Layers::kDefaultRaycast, QTI triggers = QTI::UseGlobal);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = Layers::kDefaultRaycast, QTI triggers = QTI::UseGlobal);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       uint32_t layerMask = Layers::kDefaultRaycast, QTI triggers = QTI::UseGlobal);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                       uint32_t layerMask = Layers::kDefaultRaycast, QTI triggers = QTI::UseGlobal);
    // As RaycastAll, into results (cleared first); returns the count.
    int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                        uint32_t layerMask = Layers::kDefaultRaycast, QTI triggers = QTI::UseGlobal);

    // The first collider a sphere meets moving from origin along direction.
    // Colliders the sphere overlaps at its start are ignored, and so are the
    // colliders of ignore and its descendants.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = kInfinity, uint32_t layerMask = Layers::kDefaultRaycast,
                    QTI triggers = QTI::UseGlobal, const GameObject* ignore = nullptr);
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                    uint32_t layerMask = Layers::kDefaultRaycast, QTI triggers = QTI::UseGlobal,
                    const GameObject* ignore = nullptr);

    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = Layers::kAll,
                                         QTI triggers = QTI::UseGlobal);
    int OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results,
                              uint32_t layerMask = Layers::kAll, QTI triggers = QTI::UseGlobal);
    // A capsule whose cap centres are point0 and point1.
    std::vector<Collider*> OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                          uint32_t layerMask = Layers::kAll, QTI triggers = QTI::UseGlobal);
    bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = Layers::kAll,
                     QTI triggers = QTI::UseGlobal);

    // Pushes transform and shape changes to Bullet now; queries and the
    // fixed step do it themselves.
    void SyncTransforms();

    // World-space triangles of the static colliders (enabled, not triggers,
    // without a body or on a kinematic one, character controllers left out)
    // on the layers of layerMask, in collider creation order. vertices holds
    // x, y, z per vertex; indices three per triangle, wound so that
    // cross(b - a, c - a) points out of the solid (up for floors). Both are
    // cleared first.
    void CollectStaticTriangles(uint32_t layerMask, std::vector<float>& vertices, std::vector<int>& indices) const;

    size_t colliderCount() const;
    size_t bodyCount() const;

    void FixedStep(World& world, float fixedDeltaTime) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    World& world_;
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
