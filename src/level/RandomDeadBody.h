#pragma once
// Makes every dead body in the city look different: a random body and
// colour, a random heading and a random blood pool, chosen when it starts.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "level/Skin.h"

namespace Quellmarch {

class RandomDeadBody final : public engine::Behaviour {
public:
    bool randomRotation = true;
    std::vector<Skin> skins;
    int32_t selectedBlood = -1;  // -1: a random one, remembered here once chosen
    std::vector<engine::Handle<engine::GameObject>> bloods;

protected:
    void Start() override;

private:
    engine::Routine Dress();
    void ShowSkin(const Skin& skin, engine::Random& random);
};

}  // namespace Quellmarch
