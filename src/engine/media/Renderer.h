#pragma once
// Base of everything the renderer draws from a material: mesh and skinned
// mesh renderers. enabled switches drawing apart from the object's active
// state.

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/media/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;

    const MaterialRef& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialRef material);
    // This renderer's own material: a copy of the shared one made on first
    // use, so changing it leaves other renderers of the material alone.
    const MaterialRef& material();
    // Uses the given material as it is (shared), until material() is asked for.
    void SetMaterial(MaterialRef material) { SetSharedMaterial(std::move(material)); }

    // Bounds of what is drawn, in the renderer's own space and in the world.
    virtual Bounds localBounds() const = 0;
    virtual Bounds bounds() const;

protected:
    Renderer() = default;

private:
    MaterialRef material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
