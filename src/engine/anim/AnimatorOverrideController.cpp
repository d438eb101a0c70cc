/*
 * Builds override controllers from a file, from JSON text or from clips made in code, and checks
 * them against their base controller. Load reads the file and passes its text to Parse, along with
 * the file's directory for resolving a relative base path. Parse and Create both end in Index,
 * which maps each base clip to its replacement so that OverrideOf is a plain array lookup. Objects
 * leave here only as pointers to const and only once Index has succeeded; on failure the caller
 * gets nullptr and the first error is reported.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/anim/AnimatorControllerCache.h"
#include "engine/anim/AnimatorHash.h"
#include "ControllerJson.h"

namespace engine {

using anim_detail::Field;
using anim_detail::Item;
using anim_detail::JsonReader;

namespace {

// Fills byBaseClip; the first fault goes to error with the field's path.
bool Index(const AnimatorController& base, const std::vector<AnimatorOverrideController::ClipOverride>& clips,
           std::vector<int>& byBaseClip, JsonReader& r, const std::string& clipsPath) {
    // One slot per base clip, where -1 means not replaced. With base clips Idle, Walk and Reload
    // and a single override for Reload, the result is {-1, -1, 0}.
    byBaseClip.assign(base.clips().size(), -1);
    for (size_t i = 0; i < clips.size(); ++i) {
        std::string p = Item(clipsPath, i);
        int index = base.FindClip(clips[i].original);
        if (index < 0)
            return r.Fail(Field(p, "original"),
                          "no clip named \"" + clips[i].original + "\" in " + base.sourceName());
        if (byBaseClip[index] >= 0) return r.Fail(Field(p, "original"), "\"" + clips[i].original + "\" is replaced twice");
        // ReadClipBody has already made this check for clips from JSON; it is repeated for those
        // that come through Create. Written as !(length > 0) it rejects NaN too, which length <= 0
        // would let through.
        if (!(clips[i].clip.length > 0.0f) || !std::isfinite(clips[i].clip.length))
            return r.Fail(Field(p, "length"), "must be a number above 0");
        for (size_t e = 0; e < clips[i].clip.events.size(); ++e) {
            float t = clips[i].clip.events[e].time;
            if (!(t >= 0.0f && t <= 1.0f))
                return r.Fail(Field(Item(Field(p, "events"), e), "time"), "must be between 0 and 1");
        }
        byBaseClip[index] = static_cast<int>(i);
    }
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorOverrideController> AnimatorOverrideController::Parse(std::string_view text,
                                                                                    const std::string& sourceName,
                                                                                    const std::string& baseDirectory,
                                                                                    std::string* error,
                                                                                    AnimatorControllerCache* cache) {
    JsonReader r(sourceName);
    auto fail = [&]() -> std::shared_ptr<const AnimatorOverrideController> {
        anim_detail::Report(r.error(), error);
        return nullptr;
    };
    std::optional<json::Value> root = anim_detail::ParseJson(text, r);
    if (!root) return fail();
    if (!r.RequireObject(*root, "")) return fail();
    if (!r.OnlyMembers(*root, "", {"controller", "clips"})) return fail();
    std::string basePath;
    if (!r.NonEmptyString(*root, "", "controller", basePath, true)) return fail();
    std::filesystem::path resolved(basePath);
    // With baseDirectory "assets/animation", a "controller" of "player.json" resolves to
    // assets/animation/player.json. An absolute path is used as it stands.
    if (resolved.is_relative() && !baseDirectory.empty()) resolved = std::filesystem::path(baseDirectory) / resolved;
    std::string baseError;
    auto base = cache ? cache->Get(resolved.string(), &baseError) : AnimatorController::Load(resolved.string(), &baseError);
    if (!base) {
        // The base's own message is collected in baseError and nested in this one, so a single
        // report names both files.
        r.Fail("controller", "the base controller could not be loaded: " + baseError);
        return fail();
    }
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<AnimatorOverrideController> o(new AnimatorOverrideController());
    o->base_ = base;
    o->sourceName_ = sourceName;
    const json::Value* clips = r.Array(*root, "", "clips", true);
    if (!clips) return fail();
    for (size_t i = 0; i < clips->size(); ++i) {
        const json::Value& cj = (*clips)[i];
        std::string p = Item("clips", i);
        if (!r.RequireObject(cj, p)) return fail();
        if (!r.OnlyMembers(cj, p, {"original", "name", "length", "loop", "rootMotionSpeed", "events"})) return fail();
        ClipOverride co;
        if (!r.NonEmptyString(cj, p, "original", co.original, true)) return fail();
        // Index looks the name up again later, but the base clip is needed already here: its loop
        // flag and root motion speed must be in co.clip before ReadClipBody runs, which leaves
        // them alone when the members are absent. Length is not inherited, as a replacement has to
        // state its own.
        int baseIndex = base->FindClip(co.original);
        if (baseIndex < 0) {
            r.Fail(Field(p, "original"), "no clip named \"" + co.original + "\" in " + base->sourceName());
            return fail();
        }
        const AnimationClip& original = base->clips()[baseIndex];
        co.clip.loop = original.loop;
        co.clip.rootMotionSpeed = original.rootMotionSpeed;
        co.clip.name = co.original;
        if (!r.NonEmptyString(cj, p, "name", co.clip.name, false)) return fail();
        if (!anim_detail::ReadClipBody(r, cj, p, co.clip, /*lengthRequired=*/true)) return fail();
        o->clips_.push_back(std::move(co));
    }
    if (!Index(*base, o->clips_, o->byBaseClip_, r, "clips")) return fail();
    return o;
}

std::shared_ptr<const AnimatorOverrideController> AnimatorOverrideController::Load(const std::string& path,
                                                                                   std::string* error,
                                                                                   AnimatorControllerCache* cache) {
    std::string text, why;
    if (!anim_detail::ReadTextFile(path, text, why)) {
        anim_detail::Report(why, error);
        return nullptr;
    }
    return Parse(text, path, std::filesystem::path(path).parent_path().string(), error, cache);
}

std::shared_ptr<const AnimatorOverrideController> AnimatorOverrideController::Create(
    std::shared_ptr<const AnimatorController> base, std::vector<ClipOverride> clips, std::string* error) {
    JsonReader r("override");
    if (!base) {
        r.Fail("controller", "no base controller");
        anim_detail::Report(r.error(), error);
        return nullptr;
    }
    std::shared_ptr<AnimatorOverrideController> o(new AnimatorOverrideController());
    o->base_ = std::move(base);
    // base has been moved from by now, so its name is read through base_.
    o->sourceName_ = "override of " + o->base_->sourceName();
    o->clips_ = std::move(clips);
    for (auto& co : o->clips_) {
        std::stable_sort(co.clip.events.begin(), co.clip.events.end(),
                         [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
        // ReadClipBody derives this id for clips read from JSON. Here it is derived for clips
        // built in code, overwriting whatever the caller had put there.
        for (auto& e : co.clip.events) e.functionId = AnimatorHash(e.functionName);
    }
    if (!Index(*o->base_, o->clips_, o->byBaseClip_, r, "clips")) {
        anim_detail::Report(r.error(), error);
        return nullptr;
    }
    return o;
}

const AnimationClip* AnimatorOverrideController::OverrideOf(int baseClipIndex) const {
    // An index outside the base's clips gives nullptr, the same answer as for a clip without a
    // replacement. A pointer that is returned leads into clips_, so it must not be used after this
    // object is gone.
    if (baseClipIndex < 0 || baseClipIndex >= static_cast<int>(byBaseClip_.size())) return nullptr;
    int i = byBaseClip_[baseClipIndex];
    return i < 0 ? nullptr : &clips_[i].clip;
}

}  // namespace engine
