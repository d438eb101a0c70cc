/*
 * Shared scaffolding for the IK tests: the fixture owns a world with one character root, hangs
 * bones under it, places free target points beside it and advances the world in fixed steps of
 * 0.02 s.
 */
#pragma once
// A character root with a chain of bones, stepped frame by frame.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::testing {

constexpr float kDt = 1.0f / 50.0f;

struct IKFixture {
    World world{3};
    GameObject* root = nullptr;

    IKFixture() { root = world.CreateObject("Character"); }

    Transform* Bone(const std::string& name, Transform* parent, const Vec3& localPosition,
                    const Vec3& localEuler = Vec3(0.0f)) {
        // A bone given no parent hangs from the character root, so it still belongs to the
        // character.
        GameObject* o = world.CreateObject(name, parent ? parent : &root->transform());
        o->transform().SetLocalPosition(localPosition);
        o->transform().SetLocalRotation(Euler(localEuler));
        return &o->transform();
    }
    Transform* Point(const std::string& name, const Vec3& position) {
        // Created without a parent, so the point stays outside the character's hierarchy.
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        return &o->transform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
};

inline std::string Str(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace engine::testing
