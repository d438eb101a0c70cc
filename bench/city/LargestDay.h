#pragma once
// The authored day whose city has the most cells (its layout decides the
// size, so each day's layout is laid out once to find it).

#include <cstdlib>
#include <string>

#include "engine/citygen/CityBuilder.h"
#include "engine/citygen/CityConfig.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "level/DayCity.h"
#include "level/LevelContent.h"

namespace citybench {

struct LargestDay {
    Quellmarch::LevelScriptable day;
    int width = 0, depth = 0;
};

inline const LargestDay& TheLargestDay() {
    static const LargestDay largest = [] {
        Quellmarch::LevelContent content;
        if (!content.Load(QM_ASSET_DIR)) std::abort();
        LargestDay best;
        engine::World world;
        engine::GameObject* o = Quellmarch::CreateLevelGenerator(world);
        auto* config = o->GetComponent<engine::CityConfig>();
        auto* builder = o->GetComponent<engine::CityBuilder>();
        for (const auto& d : content.levels.levels()) {
            d.Configure(*config);
            engine::Random random(config->seed);
            builder->BuildLayout(*config, random);
            int w = builder->model().width(), h = builder->model().depth();
            if (w * h > best.width * best.depth) best = {d, w, h};
        }
        return best;
    }();
    return largest;
}

}  // namespace citybench
