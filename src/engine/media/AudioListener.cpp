#include "engine/media/AudioListener.h"

#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

float AudioListener::volume(World& world) {
    MediaSystem* m = world.GetSystem<MediaSystem>();
    return m ? m->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(World& world, float v) { world.GetOrCreateSystem<MediaSystem>().SetListenerVolume(v); }

AudioListener* AudioListener::Active(World& world) {
    for (AudioListener* l : world.FindObjectsOfType<AudioListener>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
