/*
 * Lays canvases out and tells listeners when the size changes. A root screen-space canvas is
 * centred on the screen and scaled so that its rect covers the screen in canvas units; other
 * canvases keep a factor of 1 and plain layout. UpdateLayout only marks a change as pending, and
 * DeliverSizeChanged runs the listeners later, in a call of its own.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiInput.h"

namespace engine {

Canvas* Canvas::Create(World& world, std::string name, RenderMode mode, Transform* parent) {
    GameObject* o = world.CreateObject(std::move(name), parent);
    world.BeginBuild();
    // Added before the Canvas, so that Awake finds it and adds none itself.
    o->AddComponent<RectTransform>();
    Canvas* c = o->AddComponent<Canvas>();
    c->renderMode = mode;
    world.EndBuild();
    return c;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    UiInput::Get(world());
    UpdateLayout();
}

void Canvas::OnEnable() { UiInput::Get(world()).RegisterCanvas(this); }

void Canvas::OnDisable() {
    if (UiInput* ui = UiInput::Find(world())) ui->UnregisterCanvas(this);
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

Vec2 Canvas::size() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vec2(0.0f);
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

// Reads the topmost canvas, because UpdateLayout leaves a nested one's own factor at 1.
float Canvas::scaleFactor() const {
    const Canvas* root = this;
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root->scaleFactor_;
}

float Canvas::ComputeScale(const Vec2& pixels) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    // Keeps zero sizes out of the divisions and logarithms below, and a zero scale out of
    // UpdateLayout's division.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || pixels.x <= 0.0f || pixels.y <= 0.0f)
        return 1.0f;
    if (scaleMode == ScaleMode::Expand)
        return std::min(pixels.x / referenceResolution.x, pixels.y / referenceResolution.y);
    float match = Clamp01(matchWidthOrHeight);
    float logW = std::log2(pixels.x / referenceResolution.x);
    float logH = std::log2(pixels.y / referenceResolution.y);
    // Blends in log space so that opposite ratios cancel: 2 in width and 0.5 in height at match
    // 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * match);
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!isScreenSpace() || !isRootCanvas()) {
        scaleFactor_ = 1.0f;
        rt->ApplyLayout();
        return;
    }
    Vec2 pixels(static_cast<float>(std::max(0, world().screen.width)),
                static_cast<float>(std::max(0, world().screen.height)));
    float scale = ComputeScale(pixels);
    rt->ApplyLayout();
    rt->pivot = Vec2(0.5f);
    rt->anchorMin = rt->anchorMax = Vec2(0.5f);
    // 1920x1080 pixels at scale 1.5 make a canvas of 1280x720 units.
    rt->sizeDelta = pixels / scale;
    // The canvas's own Transform maps canvas units to screen pixels.
    Transform& t = transform();
    Vec3 centre(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f);
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != Identity()) t.SetRotation(Identity());
    // The parent's scale is divided out so the canvas ends up at scale in the world: 2 under a
    // parent of 4 needs a local 0.5. On an axis where the parent is 0, scale is used undivided.
    Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1.0f);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    Vec3 local(safeDiv(scale, parentScale.x), safeDiv(scale, parentScale.y), safeDiv(scale, parentScale.z));
    if (t.localScale() != local) t.SetLocalScale(local);
    rt->ApplyLayout();
    scaleFactor_ = scale;
    // The first layout has nothing to compare with, so it never counts as a change.
    if (laidOut_ && (pixels != lastPixels_ || scale != lastScale_)) changePending_ = true;
    lastPixels_ = pixels;
    lastScale_ = scale;
    laidOut_ = true;
}

int Canvas::AddSizeChangedListener(Behaviour* owner, std::function<void()> listener) {
    int id = nextListener_++;
    listeners_.push_back(Listener{id, Handle<Behaviour>(owner), std::move(listener)});
    return id;
}

void Canvas::RemoveSizeChangedListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void Canvas::DeliverSizeChanged() {
    if (!changePending_) return;
    // Cleared before the calls, so a change that a listener causes stays pending for the next
    // delivery.
    changePending_ = false;
    sizeChanges_++;
    // A copy, since a listener may add or remove listeners while the loop runs. One removed during
    // the pass is still called in it; one added waits for the next change.
    std::vector<Listener> now = listeners_;
    for (const auto& l : now) {
        Behaviour* owner = l.owner.Get();
        if (!owner || owner->destroying()) continue;
        detail::CallGuarded("canvas size change", l.fn);
    }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.owner.Get(); }),
                     listeners_.end());
}

}  // namespace engine
