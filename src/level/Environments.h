#pragma once
// An object placed around an area's path point when the area starts.

#include <cstdint>
#include <string>

namespace Quellmarch {

struct Environments {
    std::string item;  // an environment template
    int32_t itemPlacedInArea = 0;

    template <class V>
    void Reflect(V& v) {
        v("item", item);
        v("itemPlacedInArea", itemPlacedInArea);
    }
};

}  // namespace Quellmarch
