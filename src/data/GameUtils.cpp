/*
 * Changes one component of a transform or interface rectangle while keeping the others, finds
 * which side of an object faces a point, and schedules delayed actions. The setters read the
 * current value, replace one part and write the whole back; a null target is ignored.
 */
#include "data/GameUtils.h"

#include <algorithm>
#include <array>

namespace Quellmarch {

using engine::Vec3;

void GameUtils::SetPositionX(engine::GameObject* o, float x) {
    if (!o) return;
    Vec3 p = o->transform().position();
    p.x = x;
    o->transform().SetPosition(p);
}

void GameUtils::SetPositionY(engine::GameObject* o, float y) {
    if (!o) return;
    Vec3 p = o->transform().position();
    p.y = y;
    o->transform().SetPosition(p);
}

void GameUtils::SetLocalPositionX(engine::GameObject* o, float x) {
    if (!o) return;
    Vec3 p = o->transform().localPosition();
    p.x = x;
    o->transform().SetLocalPosition(p);
}

void GameUtils::SetRotationX(engine::GameObject* o, float degrees) {
    if (!o) return;
    Vec3 e = o->transform().eulerAngles();
    o->transform().SetRotation(engine::Euler(degrees, e.y, e.z));
}

void GameUtils::SetRotationY(engine::GameObject* o, float degrees) {
    if (!o) return;
    Vec3 e = o->transform().eulerAngles();
    o->transform().SetRotation(engine::Euler(e.x, degrees, e.z));
}

void GameUtils::SetLocalRotationZ(engine::GameObject* o, float degrees) {
    if (!o) return;
    Vec3 e = o->transform().localEulerAngles();
    o->transform().SetLocalRotation(engine::Euler(e.x, e.y, degrees));
}

void GameUtils::SetLeft(engine::RectTransform* rect, float left) {
    if (rect) rect->SetOffsetMin({left, rect->offsetMin().y});
}

// An inset of 20 is stored as an x offset of -20, so a positive value moves the edge inwards.
void GameUtils::SetRight(engine::RectTransform* rect, float right) {
    if (rect) rect->SetOffsetMax({-right, rect->offsetMax().y});
}

void GameUtils::SetAnchoredY(engine::RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void GameUtils::SetHeight(engine::RectTransform* rect, float height) {
    if (rect) rect->sizeDelta.y = height;
}

// Compares the offset to the point with the four horizontal axes of the object; the dots stand in
// the order of the Side values, so the index converts directly. An offset of 3 forward and 1 right
// gives 3, -1, -3, 1, hence Front. On a tie the lowest index wins, so a point at the object's own
// position is also Front.
Side GameUtils::GetSideTowards(engine::GameObject* o, const Vec3& point) {
    if (!o) return Side::Front;
    const engine::Transform& t = o->transform();
    Vec3 d = point - t.position();
    std::array<float, 4> dots = {engine::Dot(d, t.forward()), engine::Dot(d, -t.right()), engine::Dot(d, -t.forward()),
                                 engine::Dot(d, t.right())};
    float best = *std::max_element(dots.begin(), dots.end());
    for (int i = 0; i < 4; ++i)
        if (dots[static_cast<size_t>(i)] == best) return static_cast<Side>(i);
    // Reached only when best is NaN, which equals nothing, not even itself.
    return Side::Front;
}

// With no behaviour the action is dropped without running and the handle is empty.
engine::DelayHandle GameUtils::Delay(engine::Behaviour* behaviour, std::function<void()> action, float seconds) {
    if (!behaviour) return {};
    return behaviour->world().Delay(behaviour, std::move(action), seconds);
}

}  // namespace Quellmarch
