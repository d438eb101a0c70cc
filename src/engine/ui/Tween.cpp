/*
 * Turns elapsed frame time into a fraction of the run and writes the eased value to the object.
 * Play resets the clock, Update advances it and picks the fraction for the loop type, and both
 * write through Apply. A single run ends in CompleteNow, which also serves outside callers.
 */
#include "engine/ui/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Tween::OnEnable() {
    if (playOnEnable) Play();
}

void Tween::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    Apply(0.0f);
}

void Tween::CompleteNow() {
    // A stopped tween still takes the end value but raises no event. playing_ is cleared before
    // the listeners run, so one of them can call Play again.
    bool was = playing_;
    playing_ = false;
    Apply(1.0f);
    if (was) onComplete.Invoke();
}

void Tween::Update() {
    if (!playing_) return;
    elapsed_ += useUnscaledTime ? world().time.unscaledDeltaTime : world().time.deltaTime;
    float run = elapsed_ - delay;
    if (run < 0.0f) return;
    // Also true for a NaN duration, so t below is never divided by one.
    if (!(duration > 0.0f)) {
        CompleteNow();
        return;
    }
    float t = run / duration;
    switch (loopType) {
        case LoopType::Once:
            if (t >= 1.0f) {
                CompleteNow();
                return;
            }
            Apply(t);
            break;
        case LoopType::Loop:
            Apply(t - std::floor(t));
            break;
        case LoopType::PingPong: {
            // t = 1.25 gives u = 1.25, applied as 0.75 on the way back.
            float u = t - 2.0f * std::floor(t * 0.5f);  // 0..2
            Apply(u <= 1.0f ? u : 2.0f - u);
            break;
        }
    }
}

void Tween::Apply(float fraction) {
    float e = Evaluate(ease == Ease::Immediate ? Ease::Linear : ease, fraction);
    if (fraction >= 1.0f) e = 1.0f;
    Vec3 v = from + (to - from) * e;
    switch (property) {
        case Property::AnchoredPosition:
            if (RectTransform* rt = GetComponent<RectTransform>()) {
                rt->SetAnchoredPosition(Vec2(v.x, v.y));
            } else {
                Vec3 p = transform().localPosition();
                transform().SetLocalPosition(Vec3(v.x, v.y, p.z));
            }
            break;
        case Property::Scale:
            transform().SetLocalScale(v);
            break;
        case Property::Alpha:
            for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) g->color.a = v.x;
            break;
        case Property::RotationZ: {
            Vec3 euler = transform().localEulerAngles();
            transform().SetLocalEulerAngles(Vec3(euler.x, euler.y, v.x));
            break;
        }
    }
}

}  // namespace engine
