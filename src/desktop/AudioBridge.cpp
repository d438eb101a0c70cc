/*
 * Turns the engine's playing sources into a flat list of voices for the mixer. Each source gets a
 * loudness and a pan from its place relative to the ear, and each of its clips then becomes one
 * voice with a key that lets the output recognise it next frame.
 */
#include "desktop/AudioBridge.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"

namespace desktop {

std::vector<Voice> AudioBridge::Collect(engine::World& world) const {
    std::vector<Voice> out;
    engine::MediaSystem* media = world.GetSystem<engine::MediaSystem>();
    if (!media) return out;
    // Hear from the listener, else from the camera.
    engine::Vec3 ear(0.0f), right = engine::vec3::right;
    if (engine::AudioListener* l = engine::AudioListener::Active(world)) {
        ear = l->transform().position();
        right = l->transform().right();
    } else if (engine::Camera* c = engine::Camera::Main(world)) {
        ear = c->viewPosition();
        right = engine::Right(c->viewRotation());
    }
    for (engine::AudioSource* s : media->audioSources()) {
        if (!s->isActiveAndEnabled() || s->isPaused()) continue;
        float volume = s->EffectiveVolume();
        float pan = 0.0f;
        float blend = s->spatialBlend();
        if (blend > 0.0f) {
            engine::Vec3 d = s->transform().position() - ear;
            float dist = engine::Length(d);
            // The lower bounds keep both divisions below away from zero.
            float near = std::max(0.01f, s->minDistance), far = std::max(near + 0.01f, s->maxDistance);
            // Full loudness up to near, then a linear fade times near / dist. With near 2, far 10
            // and distance 4 that is 0.75 * 0.5 = 0.375.
            float atten = dist <= near ? 1.0f : std::max(0.0f, 1.0f - (dist - near) / (far - near)) * near / std::max(dist, near);
            volume *= 1.0f - blend + blend * atten;
            // At almost no distance there is no direction to normalise, so the pan stays centred.
            if (dist > 1e-3f) pan = blend * engine::Clamp(engine::Dot(d / dist, right), -1.0f, 1.0f);
        }
        std::vector<engine::AudioSource::Voice> voices = s->voices();
        for (size_t i = 0; i < voices.size(); ++i) {
            const auto& v = voices[i];
            // Skipped voices still count in i, so the keys of the others do not shift.
            if (!v.clip) continue;
            Voice o;
            // A new play of the source is a new voice; its one-shots follow in order.
            o.key = (static_cast<uint64_t>(s->GetInstanceID()) * 1315423911ull) ^ (s->playSerial() << 8) ^ (i + 1);
            o.clip = FindClip(clips_, v.clip->id);
            // Matters only for a new voice; Sync puts the mixer's own position over it for a known
            // one.
            o.position = static_cast<double>(v.time) * kSampleRate;
            o.pitch = s->pitch();
            o.volume = volume * v.volumeScale;
            o.pan = pan;
            o.loop = s->loop && !v.oneShot;
            out.push_back(o);
        }
    }
    return out;
}

}  // namespace desktop
