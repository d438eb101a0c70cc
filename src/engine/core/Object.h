#pragma once
// Identity of engine objects and weak handles to them.
//
// Every scene object and component is an Object with a slot in one registry
// and a generation. A Handle remembers both and reads as none once its target
// is destroyed, even if the slot has been reused since.

#include <cstdint>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // Unique among the live objects of the process, whichever world holds them.
    int64_t GetInstanceID() const { return (static_cast<int64_t>(generation_) << 32) | slot_; }

    static bool IsAlive(uint32_t slot, uint32_t generation);
    static uint32_t LiveCount();  // of every world

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        slot_ = 0;
        generation_ = 0;
        if (!target) return;
        const Object* obj = AsObject(target);
        if (!obj) {
            ptr_ = nullptr;
            return;
        }
        slot_ = obj->slot();
        generation_ = obj->generation();
    }

    T* Get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    static const Object* AsObject(T* target) {
        if constexpr (requires { static_cast<const Object*>(target); }) {
            return static_cast<const Object*>(target);
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
