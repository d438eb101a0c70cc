/*
 * Rebuilds the list of marks on each PlaceForView call and shows each through a pooled image.
 * Place does the geometry without touching any object, and ViewFor supplies the image for a slot.
 * Images are taken from the front of the pool, and whatever is left over is hidden rather than
 * destroyed.
 */
#include "engine/ui/IndicatorRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/ViewCamera.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TargetIndicator.h"
#include "engine/ui/UiInput.h"

namespace engine {

void IndicatorRenderer::OnEnable() { UiInput::Get(world()).RegisterViewPlacement(this); }

void IndicatorRenderer::OnDisable() {
    if (UiInput* ui = UiInput::Find(world())) ui->UnregisterViewPlacement(this);
    // The images stay in the pool, hidden, to be used again when the component is enabled.
    for (const auto& h : pool_)
        if (GameObject* v = h.Get()) v->SetActive(false);
    marks_.clear();
}

IndicatorRenderer::Mark IndicatorRenderer::Place(const Vec3& screenPoint, const Vec2& screenSize, float margin) {
    Mark m;
    Vec2 p(screenPoint.x, screenPoint.y);
    bool behind = screenPoint.z < 0.0f;
    if (!behind && p.x >= 0.0f && p.x <= screenSize.x && p.y >= 0.0f && p.y <= screenSize.y) {
        m.onScreen = true;
        m.screenPosition = p;
        return m;
    }
    Vec2 centre = screenSize * 0.5f;
    Vec2 d = p - centre;
    // Projection through the camera flips a point that lies behind it, so the offset is turned
    // round.
    if (behind) d = -d;
    if (d.x == 0.0f && d.y == 0.0f) d = Vec2(0.0f, -1.0f);  // straight behind: point down
    // The box that arrows are kept on, as half extents; a margin larger than half the screen
    // collapses it to the centre instead of going negative.
    Vec2 half(std::max(0.0f, centre.x - margin), std::max(0.0f, centre.y - margin));
    float sx = d.x != 0.0f ? half.x / std::fabs(d.x) : std::numeric_limits<float>::infinity();
    float sy = d.y != 0.0f ? half.y / std::fabs(d.y) : std::numeric_limits<float>::infinity();
    // Scales the offset until it meets the nearer side of the box. On a 1920 by 1080 screen with
    // margin 50, half is (910, 490); a point at (2960, 1040) has offset (2000, 500), so s is 0.455
    // and the arrow lands at (1870, 767.5), at about 14 degrees. A zero component gives infinity,
    // which leaves the choice to the other one.
    float s = std::min(sx, sy);
    m.screenPosition = centre + d * s;
    m.angle = std::atan2(d.y, d.x) * kRad2Deg;
    // Negating the offset above can leave y as -0, for which atan2 gives -180 where +0 gives 180.
    if (m.angle <= -180.0f) m.angle += 360.0f;  // (-180, 180], whatever the sign of a zero
    return m;
}

GameObject* IndicatorRenderer::ViewFor(size_t index) {
    while (pool_.size() <= index) {
        RectTransform* rt = RectTransform::Create(world(), "Indicator", &transform());
        Image* img = rt->gameObject()->AddComponent<Image>();
        // Marks must not catch presses meant for the elements beneath them.
        img->raycastTarget = false;
        pool_.emplace_back(rt->gameObject());
    }
    GameObject* v = pool_[index].Get();
    // The pooled object was destroyed elsewhere; its slot is refilled in place so the other
    // indices stay valid.
    if (!v) {
        RectTransform* rt = RectTransform::Create(world(), "Indicator", &transform());
        rt->gameObject()->AddComponent<Image>()->raycastTarget = false;
        pool_[index].Reset(rt->gameObject());
        v = rt->gameObject();
    }
    return v;
}

void IndicatorRenderer::PlaceForView(IViewCamera* camera) {
    marks_.clear();
    size_t used = 0;
    UiInput* ui = UiInput::Find(world());
    if (camera && ui) {
        Vec2 screen(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
        for (TargetIndicator* t : ui->Indicators()) {
            if (!t->ShowsOn(this)) continue;
            Mark m = Place(camera->WorldToScreenPoint(t->markedPoint()), screen, edgeMargin);
            // Skipped before ViewFor is called, so a filtered indicator uses up no image.
            if (m.onScreen ? !t->showOnScreen : !t->showOffScreen) continue;
            m.target.Reset(t);
            GameObject* v = ViewFor(used++);
            if (!v->activeSelf()) v->SetActive(true);
            if (Image* img = v->GetComponent<Image>()) {
                img->sprite = m.onScreen ? t->onScreenSprite : t->offScreenSprite;
                img->color = t->color;
            }
            if (RectTransform* rt = v->GetComponent<RectTransform>()) {
                rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);
                Vec3 scale = transform().lossyScale();
                float sx = scale.x != 0.0f ? scale.x : 1.0f, sy = scale.y != 0.0f ? scale.y : 1.0f;
                Vec2 size = m.onScreen ? onScreenSize : offScreenSize;
                // Dividing by the world scale cancels it: 64 pixels under a scale of 2 becomes 32
                // units. A zero scale is taken as 1 to avoid dividing by it.
                rt->sizeDelta = Vec2(size.x / sx, size.y / sy);  // sizes are in pixels
            }
            // On a screen canvas world positions are pixels.
            v->transform().SetPosition(Vec3(m.screenPosition.x, m.screenPosition.y, transform().position().z));
            // The arrow picture is taken to point up, so a mark at 90 degrees needs no turn and
            // one at 0 is turned by -90.
            v->transform().SetRotation(m.onScreen ? Identity() : Euler(0.0f, 0.0f, m.angle - 90.0f));
            m.view.Reset(v);
            marks_.push_back(m);
        }
    }
    // With no camera or no UiInput, used is still 0 and the whole pool is hidden.
    for (size_t i = used; i < pool_.size(); ++i)
        if (GameObject* v = pool_[i].Get(); v && v->activeSelf()) v->SetActive(false);
}

}  // namespace engine
