/*
 * Keeps an object's layer, active state and components in step with the hierarchy and its world.
 * Parent and root are found through the transforms, which hold the links. Changes are stored on
 * the object first and then announced to the world or to the transform's watchers.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    Transform* p = transform_.parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetLayer(int layer) {
    layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    // Compared after clamping, so asking for 40 on layer 31 changes nothing.
    if (layer == layer_) return;
    layer_ = layer;
    // Modules that mirror this object (the physics filters by layer) look again.
    if (transform_.watchCount() > 0) transform_.QueueWatched();
}

bool GameObject::destroying() const {
    for (const GameObject* g = this; g; g = g->parent())
        if (g->destroying_) return true;
    return false;
}

GameObject* GameObject::root() { return transform_.root()->gameObject(); }

bool GameObject::persistent() const {
    const GameObject* g = this;
    while (g->parent()) g = g->parent();
    return g->persistent_;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || dead_) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent activeSelf_ still
    // changes, but false is passed down.
    GameObject* p = parent();
    world_->PropagateActive(this, p ? p->activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
    GameObject* p = parent();
    if (p) persistent_ = false;  // only roots carry the flag
    world_->PropagateActive(this, p ? p->activeInHierarchy_ : true);
}

void GameObject::Attach(std::unique_ptr<Behaviour> component, int order) {
    Behaviour* c = component.get();
    // The owner and order are set before the world hears of the component.
    c->gameObject_ = this;
    c->executionOrder_ = order;
    components_.push_back(std::move(component));
    world_->OnComponentAttached(c);
}

}  // namespace engine
