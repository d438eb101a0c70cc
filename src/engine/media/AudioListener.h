#pragma once
// Where the player's ears are (usually on the main camera), and the world's
// master volume, which scales every audio source.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    static float volume(World& world);
    static void SetVolume(World& world, float volume);  // clamped to [0, 1]
    // The enabled listener the output hears through; none when there is none.
    static AudioListener* Active(World& world);
};

}  // namespace engine
