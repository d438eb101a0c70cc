#include "engine/citygen/Marker.h"

namespace engine {

Quat Marker::rotation() const {
    glm::mat3 m(transform);
    // Markers carry no scale of their own, but tolerate one.
    for (int c = 0; c < 3; ++c) {
        float len = glm::length(m[c]);
        if (len > 1e-6f) m[c] /= len;
    }
    return Normalize(glm::quat_cast(m));
}

}  // namespace engine
