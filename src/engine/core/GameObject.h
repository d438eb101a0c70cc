#pragma once
// A scene object: name, tag, layer, a place in the hierarchy, a transform,
// an active flag and an ordered list of components. Created and destroyed
// only through its World.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    // A free integer, set by whoever places the object (the city generator
    // keeps a cell id here).
    int userData = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    GameObject* parent() const;
    GameObject* root();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy has been called on it or on an ancestor it still hangs under;
    // it goes at the end of the frame.
    bool destroying() const;
    // The root survives scene changes.
    bool persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        int order = ExecutionOrder::Default;
        if constexpr (requires { T::kExecutionOrder; }) order = T::kExecutionOrder;
        Attach(std::move(owned), order);
        return c;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Itself first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Itself first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    GameObject(World* world, std::string name);

    void Attach(std::unique_ptr<Behaviour> component, int order);
    void OnParentChanged();
    // A component as T, or null. Nothing derives from a final type, so a
    // component is one exactly when its own type is T: one type comparison
    // instead of a walk of the class hierarchy (lookups of a zombie's parts
    // and of UI components run many times a frame).
    template <class T>
    static T* As(Behaviour* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Behaviour, T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_{this};
    std::vector<std::unique_ptr<Behaviour>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;  // set on roots only
    bool dead_ = false;        // callbacks done, waiting for deletion
    uint64_t creationSeq_ = 0; // the world's typed lookups answer in creation order
};

// The transform of a weakly held object, or none once it is gone.
inline Transform* TransformOf(const Handle<GameObject>& object) {
    GameObject* o = object.Get();
    return o ? &o->transform() : nullptr;
}

template <class T>
T* Behaviour::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Behaviour::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Behaviour::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Behaviour::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Behaviour::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
