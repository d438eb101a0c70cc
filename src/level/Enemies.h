#pragma once
// One group of one kind of zombie in an area.

#include <cstdint>
#include <string>

namespace Quellmarch {

struct Enemies {
    std::string zombie;  // the kind's id: its file name under assets/zombies, without ".json"
    int32_t numberOfZombiesInArea = 0;

    template <class V>
    void Reflect(V& v) {
        v("zombie", zombie);
        v("numberOfZombiesInArea", numberOfZombiesInArea);
    }
};

}  // namespace Quellmarch
