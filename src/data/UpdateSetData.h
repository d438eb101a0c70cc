#pragma once
// One bought upgrade track of one item: its name and the level reached.

#include <optional>
#include <string>

namespace Quellmarch {

struct UpdateSetData {
    std::optional<std::string> name;
    int level = 1;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("level", level);
    }
    bool operator==(const UpdateSetData&) const = default;
};

}  // namespace Quellmarch
