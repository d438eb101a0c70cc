#pragma once
// A pick-up that some of an area's zombies leave behind when they die.

#include <cstdint>
#include <string>

namespace Quellmarch {

struct DropItems {
    std::string item;  // a pick-up template
    int32_t itemDropInArea = 0;

    template <class V>
    void Reflect(V& v) {
        v("item", item);
        v("itemDropInArea", itemDropInArea);
    }
};

}  // namespace Quellmarch
