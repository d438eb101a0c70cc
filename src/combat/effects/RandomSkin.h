#pragma once
// Makes copies of one template look different: one random skin material on
// every static mesh of the object, and a random handful of blood decals.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/media/Material.h"

namespace Quellmarch {

class RandomSkin final : public engine::Behaviour {
public:
    std::vector<engine::MaterialRef> skins;              // authored
    std::vector<engine::Handle<engine::GameObject>> bloods;  // authored inactive; some get switched on

protected:
    void Start() override;

private:
    engine::Routine Dress();
    void ApplySkin();
    void ShowBlood();
};

}  // namespace Quellmarch
