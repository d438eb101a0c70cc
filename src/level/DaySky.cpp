/*
 * Keeps float settings per material name, so values written under one material are still there
 * when it is selected again.
 */
#include "level/DaySky.h"

namespace Quellmarch {

void DaySky::SetDaySkyFloat(std::string_view property, float value) {
    floats_[material_][std::string(property)] = value;
}

void DaySky::SetUpdateLighting(bool on) {
    // Counts only a change from off to on; repeated calls with true add nothing.
    if (on && !updateLighting_) lightingUpdates_++;
    updateLighting_ = on;
}

float DaySky::MaterialFloat(const std::string& material, std::string_view property, float fallback) const {
    auto m = floats_.find(material);
    if (m == floats_.end()) return fallback;
    auto p = m->second.find(property);
    return p == m->second.end() ? fallback : p->second;
}

}  // namespace Quellmarch
