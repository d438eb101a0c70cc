/*
 * Walks the world once per frame and turns what it finds into GlRenderer calls. Light and sky are
 * settled first, because the sky's time of day dims the light and its colour serves as both clear
 * colour and fog. Then the camera is set, and meshes, skinned characters, lines and particles
 * follow in that order. One quality level fixes the resolution scale, the draw distance and
 * whether blob shadows appear. Finishing the scene and the frame is left to the caller.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/GlRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/media/Light.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/media/Sky.h"

namespace desktop {

using engine::Vec3;
using engine::Vec4;

namespace {

Vec4 ToVec(const engine::Color& c) { return Vec4(c.r, c.g, c.b, c.a); }

// An object without a material still shows, in a light grey.
Vec4 ColorOf(const engine::MaterialRef& m) {
    if (!m) return Vec4(0.7f, 0.7f, 0.72f, 1.0f);
    return ToVec(m->color());
}

Primitive PrimitiveOf(engine::PrimitiveShape s) {
    switch (s) {
        case engine::PrimitiveShape::Sphere: return Primitive::Sphere;
        case engine::PrimitiveShape::Capsule: return Primitive::Capsule;
        case engine::PrimitiveShape::Cylinder: return Primitive::Cylinder;
        case engine::PrimitiveShape::Plane: return Primitive::Plane;
        // Box lands here together with every shape not listed; DrawScene handles Mesh before it
        // calls this.
        default: return Primitive::Box;
    }
}

// The sky's tint: the material's "_SkyTint" (else its main colour), darker at night.
Vec4 SkyColor(engine::World& world, Light& light) {
    // Without a Sky object this colour is returned and the light keeps its full strength.
    Vec4 sky(0.52f, 0.62f, 0.72f, 1.0f);
    engine::Sky* s = world.FindObjectOfType<engine::Sky>();
    if (!s) return sky;
    if (s->skyMaterial) {
        engine::Color c = s->skyMaterial->HasColor("_SkyTint") ? s->skyMaterial->GetColor("_SkyTint")
                                                                : s->skyMaterial->color();
        sky = ToVec(c);
    }
    // A sine over the day that peaks at noon: 12 gives 1.35, clamped to 1; 6 and 18 give 0.15;
    // midnight gives -1.05, clamped to 0.
    float daylight = engine::Clamp01(std::sin((s->timeOfDay - 6.0f) / 12.0f * engine::kPi) * 1.2f + 0.15f);
    // Night keeps a quarter of the sky's colour, and at 6 o'clock the factor is 0.25 + 0.75 * 0.15
    // = 0.36. Alpha is forced to 1.
    sky = Vec4(Vec3(sky) * (0.25f + 0.75f * daylight), 1.0f);
    light.color *= 0.35f + 0.65f * daylight;
    return sky;
}

}  // namespace

QualityCost CostOfQuality(int level) {
    static const QualityCost costs[] = {{0.5f, 60.0f, false},  {0.6f, 90.0f, false}, {0.75f, 130.0f, false},
                                        {0.85f, 180.0f, true}, {1.0f, 250.0f, true}, {1.0f, 400.0f, true}};
    // Levels outside 0 to 5 take the nearest end of the table, so 9 gives the last row.
    return costs[std::clamp(level, 0, 5)];
}

SceneStats DrawScene(GlRenderer& gl, engine::World& world, int width, int height) {
    SceneStats stats;
    QualityCost cost = CostOfQuality(world.quality.GetQualityLevel());
    Light light;
    // The first directional light with a positive intensity wins and the rest are ignored; if
    // there is none, the defaults of Light stay. Intensity is capped at 1.5.
    for (engine::Light* l : world.FindObjectsOfType<engine::Light>()) {
        if (l->type != engine::LightType::Directional || l->EffectiveIntensity() <= 0.0f) continue;
        light.direction = l->transform().forward();
        light.color = Vec3(l->color.r, l->color.g, l->color.b) * std::min(l->EffectiveIntensity(), 1.5f);
        break;
    }
    // Must run before BeginFrame, which needs the colour, and before SetLight, since it also
    // scales light.color.
    Vec4 sky = SkyColor(world, light);
    gl.BeginFrame(width, height, sky, cost.resolutionScale);
    engine::Camera* cam = engine::Camera::Main(world);
    // With no main camera the frame has still been opened with the sky colour, and the counts stay
    // zero.
    if (!cam) return stats;
    Vec3 eye = cam->viewPosition();
    gl.SetCamera(cam->worldToCameraMatrix(), cam->projectionMatrix(), eye);
    gl.SetLight(light);
    // Fog becomes full exactly at the draw distance, which hides objects popping in and out there;
    // at level 0 it runs from 36 to 60.
    gl.SetFog(cost.drawDistance * 0.6f, cost.drawDistance, Vec3(sky));
    float reach = std::min(cost.drawDistance, cam->farClipPlane);

    // Enabled and within the draw distance; counts what distance culls.
    auto shown = [&](engine::Renderer& r, engine::Bounds& b) {
        if (!r.isActiveAndEnabled()) return false;
        b = r.bounds();
        // Treats the bounds as a sphere, so a large object stays while its near side is in reach:
        // centre at 65, radius 6 and reach 60 gives 59, which is drawn. Direction is not tested,
        // so things behind the camera count as drawn too.
        if (engine::Distance(b.center, eye) - engine::Length(b.extents) <= reach) return true;
        stats.culled++;
        return false;
    };

    for (engine::MeshRenderer* r : world.FindObjectsOfType<engine::MeshRenderer>()) {
        engine::Bounds b;
        if (!shown(*r, b)) continue;
        Vec4 color = ColorOf(r->sharedMaterial());
        if (r->shape == engine::PrimitiveShape::Mesh) {
            // Authored meshes show as their bounds.
            engine::Mat4 m = r->transform().localToWorldMatrix() *
                             engine::TRS(r->meshBounds.center, engine::Identity(), r->meshBounds.size());
            gl.DrawPrimitive(Primitive::Box, m, color);
        } else {
            gl.DrawPrimitive(PrimitiveOf(r->shape), r->transform().localToWorldMatrix(), color);
        }
        stats.drawn++;
        // Only objects centred above 0.3 and less than 8 units tall get a blob, which always lies
        // at height 0.02, whatever is beneath the object.
        if (cost.shadows && r->castShadows && b.center.y > 0.3f && b.extents.y < 4.0f) {
            // A soft blob under small things; buildings need none.
            Vec3 s(b.extents.x * 2.2f, 0.02f, b.extents.z * 2.2f);
            gl.DrawPrimitive(Primitive::Sphere, engine::TRS({b.center.x, 0.02f, b.center.z}, engine::Identity(), s),
                             {0.0f, 0.0f, 0.0f, 0.35f}, false);
        }
    }

    // Skinned characters: a limb between each bone and its parent bone.
    for (engine::SkinnedMeshRenderer* r : world.FindObjectsOfType<engine::SkinnedMeshRenderer>()) {
        engine::Bounds b;
        if (!shown(*r, b)) continue;
        Vec4 color = ColorOf(r->sharedMaterial());
        std::vector<engine::Transform*> bones = r->bones();
        int limbs = 0;
        for (engine::Transform* bone : bones) {
            engine::Transform* parent = bone->parent();
            // A root bone, or one whose parent is outside the bone list, starts no limb; it only
            // serves as the end of its children's limbs.
            if (!parent || std::find(bones.begin(), bones.end(), parent) == bones.end()) continue;
            if (!bone->gameObject()->activeInHierarchy()) continue;  // a limb that came off
            Vec3 a = parent->position(), c = bone->position();
            float len = engine::Distance(a, c);
            // Coinciding joints give no direction to turn the capsule towards.
            if (len < 1e-3f) continue;
            // Thickness follows length within limits: 0.4 long gives 0.14, 0.1 gives 0.06 and 1.0
            // gives 0.22.
            float thick = std::clamp(len * 0.35f, 0.06f, 0.22f);
            engine::Quat q = engine::FromToRotation(engine::vec3::up, c - a);
            gl.DrawPrimitive(Primitive::Capsule, engine::TRS((a + c) * 0.5f, q, {thick, len * 0.5f, thick}), color);
            limbs++;
        }
        // A character that yielded no limb is drawn as one upright capsule filling its bounds.
        if (limbs == 0) gl.DrawPrimitive(Primitive::Capsule, engine::TRS(b.center, engine::Identity(), b.size() * Vec3(1, 0.5f, 1)), color);
        stats.drawn++;
    }

    for (engine::LineRenderer* l : world.FindObjectsOfType<engine::LineRenderer>()) {
        // Lines skip the distance test and are not counted in the stats.
        if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
        std::vector<Vec3> pts;
        for (int i = 0; i < l->positionCount(); ++i) pts.push_back(l->GetPosition(i));
        if (!l->useWorldSpace)
            for (Vec3& p : pts) p = l->transform().TransformPoint(p);
        // The width and colour at the start apply to the whole line.
        gl.DrawLine(pts, std::max(0.01f, l->WidthAt(0.0f)), ToVec(l->ColorAt(0.0f)));
    }

    int budget = 3000;  // particles drawn a frame at the most
    for (engine::ParticleSystem* p : world.FindObjectsOfType<engine::ParticleSystem>()) {
        for (const engine::Particle& part : p->particles()) {
            // The break leaves only the current system, but the budget stays used up, so later
            // systems stop at their first particle. Systems found first are therefore served
            // first.
            if (budget-- <= 0) break;
            // Fades linearly with age: 1.5 of a lifetime of 2 leaves 0.25. A lifetime of zero
            // means no fading and avoids the division.
            float fade = part.lifetime > 0 ? 1.0f - part.age / part.lifetime : 1.0f;
            Vec4 c = ToVec(part.color);
            c.w *= engine::Clamp01(fade);
            gl.DrawPrimitive(Primitive::Sphere, engine::TRS(part.position, engine::Identity(), Vec3(part.size * 0.5f)), c,
                             false);
        }
    }
    return stats;
}

}  // namespace desktop
