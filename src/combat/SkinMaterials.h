#pragma once
// How a chosen skin gets its material: whether an object carries a skinned
// mesh renderer, and how to set that renderer's material. The renderer lives
// in the media module; whoever builds the characters plugs it in here. With
// nothing plugged in, no object counts as having a renderer.

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace Character_Controller {

struct SkinMaterials {
    std::function<bool(const engine::GameObject&)> hasSkinnedMesh;
    std::function<void(engine::GameObject&, const std::string& material)> setMaterial;

    bool Has(const engine::GameObject& o) const { return hasSkinnedMesh && hasSkinnedMesh(o); }
    void Set(engine::GameObject& o, const std::string& material) const {
        if (setMaterial) setMaterial(o, material);
    }
};

}  // namespace Character_Controller
