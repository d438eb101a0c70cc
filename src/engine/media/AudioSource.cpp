#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void AudioSource::SetVolume(float v) { volume_ = Clamp01(Finite(v, 0.0f)); }
void AudioSource::SetPitch(float p) { pitch_ = Clamp(Finite(p, 1.0f), -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float b) { spatialBlend_ = Clamp01(Finite(b, 0.0f)); }

void AudioSource::Start() {
    if (playOnStart && clip) Play();
}

void AudioSource::OnEnable() {
    world().GetOrCreateSystem<MediaSystem>().Register(this);
    if (started() && playOnStart && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (MediaSystem* m = world().GetSystem<MediaSystem>()) m->Unregister(this);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source: " + name());
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    playSerial_++;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("PlayOneShot was called with no audio clip on " + name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source: " + name());
        return;
    }
    oneShots_.push_back({oneShot, 0.0f, std::max(0.0f, Finite(volumeScale, 0.0f))});
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
    float length = clip ? clip->length : 0.0f;
    time_ = Clamp(Finite(seconds, 0.0f), 0.0f, std::max(0.0f, length));
}

float AudioSource::EffectiveVolume() const {
    if (mute) return 0.0f;
    MediaSystem* m = world().GetSystem<MediaSystem>();
    return volume_ * (m ? m->listenerVolume() : 1.0f);
}

std::vector<AudioSource::Voice> AudioSource::voices() const {
    std::vector<Voice> out;
    if (paused_) return out;
    if (playing_ && clip) out.push_back({clip, time_, 1.0f, false});
    for (const OneShot& s : oneShots_) out.push_back({s.clip, s.time, s.volumeScale, true});
    return out;
}

void AudioSource::Advance(float dt) {
    if (paused_ || dt <= 0.0f) return;
    float step = dt * std::fabs(pitch_);
    if (playing_) {
        float length = clip ? clip->length : 0.0f;
        time_ += step;
        if (length <= 0.0f) {
            playing_ = loop && clip;  // a looping empty clip keeps its place
            time_ = 0.0f;
        } else if (time_ >= length) {
            if (loop) {
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    for (OneShot& s : oneShots_) s.time += step;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [](const OneShot& s) { return s.time >= s.clip->length; }),
                    oneShots_.end());
}

}  // namespace engine
