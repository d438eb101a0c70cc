#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>(false);
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::OnEnable() {
    world().GetOrCreateSystem<MediaSystem>().Register(this);
    if (playOnAwake) PlayOne();
}

void ParticleSystem::OnDisable() {
    state_ = State::Stopped;
    particles_.clear();
    stopActionPending_ = false;
    if (MediaSystem* m = world().GetSystem<MediaSystem>()) m->Unregister(this);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->PlayOne();
}

void ParticleSystem::PlayOne() {
    if (!isActiveAndEnabled() || state_ == State::Playing) return;
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    cycleOver_ = false;
    stopActionPending_ = true;
    random_.Seed(randomSeed != 0 ? randomSeed : world().cosmeticRandom().NextU64());
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) {
        p->state_ = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->particles_.clear();
}

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && !cycleOver_ && emissionEnabled; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (state_ != State::Stopped || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(false))
        if (p != this && (p->state_ != State::Stopped || !p->particles_.empty())) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || startLifetime <= 0.0f) return;
    Transform& t = transform();
    Vec3 origin = t.position();
    Quat rot = t.rotation();
    int room = std::max(0, maxParticles) - particleCount();
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vec3 dir = rot * vec3::forward;
        Vec3 offset(0.0f);
        switch (shape) {
            case ParticleShape::Cone: {
                float angle = Clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad;
                float cosMin = std::cos(angle);
                float z = cosMin + (1.0f - cosMin) * random_.Value();
                float phi = random_.Range(0.0f, 2.0f * kPi);
                float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = rot * Vec3(r * std::cos(phi), r * std::sin(phi), z);
                Vec2 disc = random_.InsideUnitCircle() * shapeRadius;
                offset = rot * Vec3(disc.x, disc.y, 0.0f);
                break;
            }
            case ParticleShape::Sphere:
                dir = random_.OnUnitSphere();
                offset = dir * (shapeRadius * random_.Value());
                break;
            case ParticleShape::Point: break;
        }
        p.position = origin + offset;
        p.velocity = dir * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
        emitted_++;
    }
}

void ParticleSystem::EmitOver(float from, float to) {
    if (!emissionEnabled || to <= from) return;
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
    emitCarry_ += std::max(0.0f, rateOverTime) * (to - from);
    int n = static_cast<int>(std::floor(emitCarry_));
    if (n > 0) {
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    if (state_ == State::Paused) return;
    float dt = (useUnscaledTime ? unscaledDeltaTime : deltaTime) * std::max(0.0f, simulationSpeed);
    if (dt <= 0.0f) return;

    // Age what is there first, so new particles start this frame at age 0.
    Vec3 gravity(0.0f, kGravity * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        p.velocity += gravity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (state_ == State::Playing && !cycleOver_) {
        float cycle = std::max(duration, 1e-3f);
        float left = dt;
        // A long frame may run through several cycles; bounded so a tiny
        // duration cannot spin.
        for (int guard = 0; left > 0.0f && guard < 64; ++guard) {
            float room = cycle - time_;
            float step = std::min(left, room);
            EmitOver(time_, time_ + step);
            time_ += step;
            left -= step;
            if (time_ >= cycle) {
                if (!loop) {
                    time_ = cycle;
                    cycleOver_ = true;
                    break;
                }
                time_ = 0.0f;
            }
        }
    }
    if (state_ == State::Playing && cycleOver_ && particles_.empty()) state_ = State::Stopped;
    if (state_ == State::Stopped && particles_.empty() && stopActionPending_) RunStopAction();
}

void ParticleSystem::RunStopAction() {
    stopActionPending_ = false;
    switch (stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: world().Destroy(gameObject()); break;
        case ParticleSystemStopAction::Callback:
            if (onStopped) onStopped(*this);
            break;
    }
}

}  // namespace engine
