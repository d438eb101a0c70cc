#include "engine/media/MediaSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sky.h"

namespace engine {

template <class T>
void MediaSystem::Add(std::vector<Handle<T>>& list, T* item) {
    Remove(list, item);
    list.emplace_back(item);
}

template <class T>
void MediaSystem::Remove(std::vector<Handle<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Handle<T>& h) { return !h || h.Get() == item; }),
               list.end());
}

template <class T>
std::vector<T*> MediaSystem::Live(const std::vector<Handle<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& h : list)
        if (T* t = h.Get()) out.push_back(t);
    return out;
}

void MediaSystem::Register(AudioSource* s) { Add(sources_, s); }
void MediaSystem::Unregister(AudioSource* s) { Remove(sources_, s); }
void MediaSystem::Register(ParticleSystem* p) { Add(particles_, p); }
void MediaSystem::Unregister(ParticleSystem* p) { Remove(particles_, p); }
void MediaSystem::Register(Sky* s) { Add(skies_, s); }
void MediaSystem::Unregister(Sky* s) { Remove(skies_, s); }

std::vector<AudioSource*> MediaSystem::audioSources() const { return Live(sources_); }
std::vector<ParticleSystem*> MediaSystem::particleSystems() const { return Live(particles_); }

void MediaSystem::SetListenerVolume(float v) { listenerVolume_ = std::isfinite(v) ? Clamp01(v) : 0.0f; }

void MediaSystem::Camera(World& world, float deltaTime) {
    float real = world.time.unscaledDeltaTime;
    // Handles copied: a stop action may switch objects off or destroy them.
    std::vector<Handle<AudioSource>> sources = sources_;
    for (const auto& h : sources)
        if (AudioSource* s = h.Get(); s && s->isActiveAndEnabled()) s->Advance(real);
    std::vector<Handle<ParticleSystem>> particles = particles_;
    for (const auto& h : particles)
        if (ParticleSystem* p = h.Get(); p && p->isActiveAndEnabled()) p->Advance(deltaTime, real);
    std::vector<Handle<Sky>> skies = skies_;
    for (const auto& h : skies)
        if (Sky* s = h.Get(); s && s->isActiveAndEnabled()) s->Advance(deltaTime);
}

}  // namespace engine
