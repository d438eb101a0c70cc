#pragma once
// A sound emitter the audio output plays. Its clock is real (unscaled)
// time, as a listener hears it: pausing the game's time scale does not
// pause sounds; callers pause the sources they want silent.
//
// The main voice plays `clip` (Play, Pause, UnPause, Stop; looping or once).
// PlayOneShot adds a voice that plays a clip once without touching `clip`;
// several overlap. isPlaying is true while any voice plays and is not
// paused. Disabling the source stops it; with playOnStart it plays when it
// starts and each time it is enabled again.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/media/AudioClip.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnStart = true;
    bool mute = false;
    float minDistance = 1.0f;    // full volume within, for 3D sound
    float maxDistance = 500.0f;  // quiet beyond

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to [-3, 3]; negative plays at the same speed
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b);  // 0 flat, 1 fully 3D

    void Play();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const { return time_; }  // position of the main voice, seconds
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    // Counts calls of Play, so the output can tell a restart from a continuation.
    uint64_t playSerial() const { return playSerial_; }

    // Loudness for the output: 0 when muted, else volume × the listener volume.
    float EffectiveVolume() const;

    struct Voice {
        AudioClipRef clip;
        float time;
        float volumeScale;
        bool oneShot;
    };
    // Voices now sounding (main first), for the audio output.
    std::vector<Voice> voices() const;

    // One step of real time from the MediaSystem.
    void Advance(float unscaledDeltaTime);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioClipRef clip;
        float time;
        float volumeScale;
    };

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    bool playing_ = false;  // the main voice
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<OneShot> oneShots_;
    uint64_t playSerial_ = 0;
};

}  // namespace engine
