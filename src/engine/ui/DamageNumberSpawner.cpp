/*
 * Builds a complete object for each number and then leaves it alone: the DamageNumber on it
 * animates and destroys it. The spawner keeps only handles, which it uses to count those still up.
 */
#include "engine/ui/DamageNumberSpawner.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DamageNumber.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject* DamageNumberSpawner::Spawn(const Vec3& worldPosition, float number) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof(buf), number);
    // to_chars writes no terminating zero, so the string is built from the range it reports.
    return Spawn(worldPosition, std::string(buf, r.ptr));
}

GameObject* DamageNumberSpawner::Spawn(const Vec3& worldPosition, const std::string& text) {
    World& w = world();
    Canvas* canvas = Canvas::Create(w, "DamageNumber", Canvas::RenderMode::WorldSpace);
    GameObject* o = canvas->gameObject();
    w.BeginBuild();
    RectTransform* rt = canvas->rectTransform();
    // At the default size 48 this is 288 by 72 canvas units, which worldScale 0.01 turns into 2.88
    // by 0.72 metres.
    rt->sizeDelta = Vec2(fontSize * 6.0f, fontSize * 1.5f);
    o->transform().SetLocalScale(Vec3(worldScale));
    o->transform().SetPosition(worldPosition);
    Text* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->font = font;
    label->color = color;
    label->alignment = TextAlignment::MiddleCenter;
    DamageNumber* n = o->AddComponent<DamageNumber>();
    // DamageNumber reads these fields as soon as it is enabled, to place and tint itself, so they
    // are filled in before EndBuild.
    n->origin = worldPosition;
    n->lifetime = lifetime;
    n->riseDistance = riseDistance;
    n->baseColor = color;
    w.EndBuild();
    // Drops handles whose object is gone; without this the list would grow with each number shown.
    spawned_.erase(std::remove_if(spawned_.begin(), spawned_.end(), [](const Handle<GameObject>& h) { return !h.Get(); }),
                   spawned_.end());
    spawned_.emplace_back(o);
    return o;
}

int DamageNumberSpawner::liveCount() const {
    int n = 0;
    // An object can be marked for destruction while its handle still resolves, so both are
    // checked.
    for (const auto& h : spawned_)
        if (GameObject* o = h.Get(); o && !o->destroying()) n++;
    return n;
}

}  // namespace engine
