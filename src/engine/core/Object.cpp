#include "engine/core/Object.h"

#include <vector>

#include "engine/core/MainThread.h"

namespace engine {

namespace {

struct Slot {
    uint32_t generation = 1;
    bool alive = false;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 means none
    std::vector<uint32_t> free;
    uint32_t live = 0;
};

// Identities are handed out per process, not per world: a handle may outlive
// the world of its target and must still read as none, which a table owned
// by that world could not tell it.
Registry& Reg() {
    AssertMainThread("The object registry");
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = Reg();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    Slot& s = r.slots[slot_];
    s.alive = true;
    generation_ = s.generation;
    r.live++;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[slot_];
    s.alive = false;
    s.generation++;
    r.free.push_back(slot_);
    r.live--;
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const Registry& r = Reg();
    if (slot == 0 || slot >= r.slots.size()) return false;
    const Slot& s = r.slots[slot];
    return s.alive && s.generation == generation;
}

uint32_t Object::LiveCount() { return Reg().live; }

}  // namespace engine
