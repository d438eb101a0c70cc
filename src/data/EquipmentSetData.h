#pragma once
// The bought upgrade levels of one equipment item, keyed by the item's name.

#include <string>
#include <vector>

#include "data/UpdateSetData.h"

namespace Quellmarch {

struct EquipmentSetData {
    std::string name;
    std::vector<UpdateSetData> updateData;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("updateData", updateData);
    }
    bool operator==(const EquipmentSetData&) const = default;
};

}  // namespace Quellmarch
