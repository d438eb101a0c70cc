#pragma once
// One stage of a day: the zombies to kill there, what some of them drop and
// what is placed around its path point.

#include <vector>

#include "level/DropItems.h"
#include "level/Enemies.h"
#include "level/Environments.h"

namespace Quellmarch {

struct Area {
    std::vector<Enemies> enemies;
    std::vector<DropItems> dropItems;
    std::vector<Environments> environments;

    template <class V>
    void Reflect(V& v) {
        v("enemies", enemies);
        v("dropItems", dropItems);
        v("environments", environments);
    }
};

}  // namespace Quellmarch
