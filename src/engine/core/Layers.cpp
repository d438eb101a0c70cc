/*
 * Maps layer names to bit positions and back through one table of 32 strings. Lookups scan upward
 * from index 0, so the lowest slot wins when a name is defined twice.
 */
#include "engine/core/Layers.h"

namespace engine {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void Layers::Define(int index, std::string_view name) {
    if (index < 0 || index >= kCount) return;
    names_[static_cast<size_t>(index)] = std::string(name);
}

int Layers::NameToLayer(std::string_view name) const {
    // Undefined slots hold empty strings, so without this an empty name would match slot 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) const {
    static const std::string empty;
    if (index < 0 || index >= kCount) return empty;
    return names_[static_cast<size_t>(index)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit; "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine
