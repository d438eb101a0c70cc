#pragma once
// A particle effect, simulated on game (scaled) time so it freezes with the
// game; the renderer draws its live particles.
//
// States: playing (emitting until `duration` runs out, unless it loops),
// paused (frozen) and stopped (no emission; live particles still age and
// move). A system that does not loop stops by itself once its duration is
// over and its last particle has died; its stop action then runs once.
// With playOnAwake it plays whenever it becomes enabled; disabling it stops
// it and clears its particles. Play, Stop, Pause and Clear act on the
// system's active descendants too unless told otherwise (itself first, then
// depth first).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/media/Particle.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleShape { Cone, Sphere, Point };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 1;
};

class ParticleSystem final : public Behaviour {
public:
    // Main settings.
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;  // 0 or less: particles die as they are born
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;  // 0: a fresh seed from the world's cosmetic stream on each play
    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape: where particles start and which way they fly.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half-angle, degrees, around the object's forward axis
    float shapeRadius = 1.0f;
    // What happens once it has stopped and its particles are gone.
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    std::function<void(ParticleSystem&)> onStopped;  // for ParticleSystemStopAction::Callback

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Playing or with live particles, here or (withChildren) below.
    bool IsAlive(bool withChildren = true) const;

    float time() const { return time_; }  // seconds into the current cycle
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    uint64_t emittedCount() const { return emitted_; }  // since the system was created

    // One step from the MediaSystem (scaled and unscaled frame time).
    void Advance(float deltaTime, float unscaledDeltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlayOne();
    void Emit(int count);
    void EmitOver(float from, float to);  // within one cycle
    void RunStopAction();

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool cycleOver_ = false;        // a non-looping system ran out of duration
    bool stopActionPending_ = false;
    std::vector<Particle> particles_;
    uint64_t emitted_ = 0;
    Random random_;
};

}  // namespace engine
