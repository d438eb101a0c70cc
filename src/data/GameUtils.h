#pragma once
// Small helpers shared across the game: placement, sides, delays, copies and
// component collection. None keeps state.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"

namespace Quellmarch {

enum class Side { Front = 0, Left = 1, Back = 2, Right = 3 };

class GameUtils {
public:
    static void SetPositionX(engine::GameObject* object, float x);
    static void SetPositionY(engine::GameObject* object, float y);
    static void SetLocalPositionX(engine::GameObject* object, float x);
    static void SetRotationX(engine::GameObject* object, float degrees);
    static void SetRotationY(engine::GameObject* object, float degrees);
    static void SetLocalRotationZ(engine::GameObject* object, float degrees);

    // Interface rectangles: the edge insets from the anchors, the vertical
    // position relative to them, and the height relative to them.
    static void SetLeft(engine::RectTransform* rect, float left);
    static void SetRight(engine::RectTransform* rect, float right);  // stored as the negated upper-right offset
    static void SetAnchoredY(engine::RectTransform* rect, float y);
    static void SetHeight(engine::RectTransform* rect, float height);

    static Side GetSideTowards(engine::GameObject* object, const engine::Vec3& point);

    // Runs action after seconds of game time unless the behaviour's object is
    // deactivated or destroyed first. The handle can cancel it.
    static engine::DelayHandle Delay(engine::Behaviour* behaviour, std::function<void()> action, float seconds);

    static bool IntToBool(int value) { return value != 0; }
    static int BoolToInt(bool value) { return value ? 1 : 0; }

    // A new, independent record equal to the argument, through its JSON form.
    template <class T>
    static T DeepClone(const T& record) {
        T copy{};
        engine::json::FromJson(engine::json::ToJson(record), copy);
        return copy;
    }

    // Components of the wanted type below object (not on it), depth first,
    // each object before its children, none listed twice.
    template <class T>
    static std::vector<T*> GetComponentsInDescendants(engine::GameObject* object) {
        std::vector<T*> out;
        if (object) Collect(object, out);
        return out;
    }

    // Components of the wanted type on the objects of every collider, on any
    // layer, that overlaps the sphere, in the order physics reports them; an
    // object with several such colliders is listed once per collider.
    template <class T>
    static std::vector<T*> OverlapSphereComponents(engine::World& world, const engine::Vec3& centre, float radius) {
        std::vector<T*> out;
        for (engine::Collider* c : engine::PhysicsWorld::Of(world).OverlapSphere(centre, radius, engine::Layers::kAll))
            if (T* t = c->gameObject()->GetComponent<T>()) out.push_back(t);
        return out;
    }

private:
    template <class T>
    static void Collect(engine::GameObject* object, std::vector<T*>& out) {
        for (engine::Transform* child : object->transform().children()) {
            for (T* c : child->gameObject()->GetComponents<T>())
                if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            Collect(child->gameObject(), out);
        }
    }
};

}  // namespace Quellmarch
