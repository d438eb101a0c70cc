/*
 * Holds one material reference, shared until material() swaps in a private clone, or a default
 * material when none was set.
 */
#include "engine/media/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialRef m) {
    material_ = std::move(m);
    // Makes the next material() call clone again.
    ownsMaterial_ = false;
}

const MaterialRef& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return material_;
}

Bounds Renderer::bounds() const { return TransformBounds(transform().localToWorldMatrix(), localBounds()); }

}  // namespace engine
