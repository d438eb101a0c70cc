#pragma once
// Keeps what the renderer and the audio output read moving with the world's
// clock, at the end of each frame's camera phase (after IK and the rig):
// audio sources on real (unscaled) time, as a listener would hear them;
// particle systems and skies on game (scaled) time. Also holds the master
// volume and the clip catalog.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/media/AudioClipCatalog.h"

namespace engine {

class AudioSource;
class ParticleSystem;
class Sky;

class MediaSystem final : public System {
public:
    int order() const override { return SystemOrder::kMedia; }
    explicit MediaSystem(World&) {}

    void Camera(World& world, float deltaTime) override;

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);  // clamped to [0, 1]
    AudioClipCatalog& clips() { return clips_; }
    const AudioClipCatalog& clips() const { return clips_; }

    // Enabled components, in the order they were enabled; the output reads
    // these lists rather than searching the scene.
    std::vector<AudioSource*> audioSources() const;
    std::vector<ParticleSystem*> particleSystems() const;

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);
    void Register(Sky* sky);
    void Unregister(Sky* sky);

private:
    template <class T>
    static void Add(std::vector<Handle<T>>& list, T* item);
    template <class T>
    static void Remove(std::vector<Handle<T>>& list, T* item);
    template <class T>
    static std::vector<T*> Live(const std::vector<Handle<T>>& list);

    float listenerVolume_ = 1.0f;
    AudioClipCatalog clips_;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<ParticleSystem>> particles_;
    std::vector<Handle<Sky>> skies_;
};

}  // namespace engine
