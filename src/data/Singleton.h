#pragma once
// Single-instance component bases. The slot is per world and per type, and
// weak: a holder destroyed any other way than at quit leaves no dangling slot.

#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Quellmarch {

template <class T>
class StaticInstance : public engine::Behaviour {
public:
    // The world's live instance, or none before the first is created and after quit.
    static T* Instance(engine::World& world) {
        engine::Behaviour* b = world.InstanceSlot(std::type_index(typeid(T))).Get();
        return b ? static_cast<T*>(b) : nullptr;
    }

protected:
    void Awake() override { Slot().Reset(static_cast<T*>(this)); }

    void OnApplicationQuit() override {
        Slot().Reset();
        world().Destroy(gameObject());
    }

    engine::Handle<engine::Behaviour>& Slot() { return world().InstanceSlot(std::type_index(typeid(T))); }
    bool removedAsDuplicate_ = false;
};

template <class T>
class Singleton : public StaticInstance<T> {
protected:
    void Awake() override {
        engine::Behaviour* live = this->Slot().Get();
        if (live && live != this && !live->destroying()) {
            // Only the component goes; its object and the object's other components stay.
            this->removedAsDuplicate_ = true;
            this->world().Destroy(this);
            return;
        }
        StaticInstance<T>::Awake();
    }
};

template <class T>
class PersistentSingleton : public Singleton<T> {
protected:
    void Awake() override {
        Singleton<T>::Awake();
        if (engine::Behaviour* live = this->Slot().Get()) this->world().DontDestroyOnLoad(live->gameObject());
    }
};

}  // namespace Quellmarch
