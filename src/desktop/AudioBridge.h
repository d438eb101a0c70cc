#pragma once
// Keeps the audio output in step with the engine's audio sources, once a frame.

#include <map>
#include <string>

#include "desktop/AudioOutput.h"
#include "desktop/Synth.h"

namespace engine {
class World;
}

namespace desktop {

class AudioBridge {
public:
    AudioBridge() : clips_(SynthesizeClips()) {}
    // Builds the voices of every playing source: loudness from the source, the
    // listener and (for spatial sources) the distance to the listener.
    std::vector<Voice> Collect(engine::World& world) const;
    void Update(engine::World& world, AudioOutput& out) const { out.Sync(Collect(world)); }

private:
    std::map<std::string, SynthClip> clips_;
};

}  // namespace desktop
