/*
 * Draws the user interface with the quad, text and clip calls of GlRenderer. DrawCanvases walks
 * the object tree of each screen canvas in draw order, and DrawTree hands images to DrawImage and
 * texts to DrawLabel, counting both in the stats. Sprites are not loaded: a colour and initials
 * derived from the id take their place. The advert overlay is a separate pass that reads its state
 * from the service hub.
 */
#include "desktop/CanvasRenderer.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "desktop/GlRenderer.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Crosshair.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "services/ServiceHub.h"

namespace desktop {

using engine::Vec2;
using engine::Vec4;

namespace {

Vec4 ToVec(const engine::Color& c) { return Vec4(c.r, c.g, c.b, c.a); }

// A steady colour per sprite id, so each item keeps its look.
Vec4 SpriteColor(const std::string& id) {
    // A 32-bit FNV-1a hash: the same id gives the same colour in every run. Its three low bytes
    // become the channels, each scaled to 0.35 to 0.85 so that no colour is near black or white.
    uint32_t h = 2166136261u;
    for (unsigned char c : id) h = (h ^ c) * 16777619u;
    float r = 0.35f + 0.5f * static_cast<float>(h & 0xFF) / 255.0f;
    float g = 0.35f + 0.5f * static_cast<float>((h >> 8) & 0xFF) / 255.0f;
    float b = 0.35f + 0.5f * static_cast<float>((h >> 16) & 0xFF) / 255.0f;
    return Vec4(r, g, b, 1.0f);
}

// "sprites/equipment/Assault Rifle" -> "AR"; "icon_coin" -> "IC".
std::string Initials(const std::string& id) {
    // Only the part after the last slash counts, so the folder adds no initials.
    size_t slash = id.find_last_of('/');
    std::string name = slash == std::string::npos ? id : id.substr(slash + 1);
    std::string out;
    bool start = true;
    for (char c : name) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // Takes the first letter or digit of each word, two at most; any other character ends a
        // word. Subtracting 32 makes an ASCII letter upper case.
        if (letter && start && out.size() < 2) out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        start = !letter;
    }
    // A single word gives its second character too: "coin" becomes "CO".
    if (out.size() == 1 && name.size() > 1) out += static_cast<char>(name[1] >= 'a' && name[1] <= 'z' ? name[1] - 32 : name[1]);
    return out;
}

Vec4 Tinted(engine::GameObject* o, Vec4 c) {
    if (engine::Button* b = o->GetComponent<engine::Button>()) {
        engine::Color t = b->tint();
        c *= Vec4(t.r, t.g, t.b, t.a);
    }
    return c;
}

void DrawImage(GlRenderer& gl, engine::Image& img, engine::RectTransform& rt, CanvasStats& stats) {
    auto corners = rt.GetWorldCorners();
    // The corners run lower left, upper left, upper right, lower right, and the fill code below
    // depends on that order.
    Vec2 c[4] = {Vec2(corners[0]), Vec2(corners[1]), Vec2(corners[2]), Vec2(corners[3])};
    Vec4 color = Tinted(img.gameObject(), ToVec(img.color));
    engine::Rect r = rt.screenRect();
    // Pictures stand in as a steady colour per sprite; backgrounds and panels
    // stay dark so what lies on them reads.
    bool large = r.width * r.height > 150000.0f;  // about a sixth of a 1280 x 720 screen
    if (!img.sprite.empty()) color *= SpriteColor(img.sprite) * (large ? Vec4(0.35f, 0.35f, 0.4f, 1.0f) : Vec4(1.0f));
    // A partial fill pulls two corners towards the opposite, fixed edge: a bar 200 wide at 0.25 is
    // drawn 50 wide. Origin 0 keeps the left or the bottom edge.
    if (img.type == engine::Image::Type::Filled && img.fillAmount() < 1.0f) {
        float f = img.fillAmount();
        if (img.fillMethod == engine::Image::FillMethod::Horizontal) {
            if (img.fillOrigin == 0) {
                c[2] = c[1] + (c[2] - c[1]) * f;
                c[3] = c[0] + (c[3] - c[0]) * f;
            } else {
                c[1] = c[2] + (c[1] - c[2]) * f;
                c[0] = c[3] + (c[0] - c[3]) * f;
            }
        } else {
            // Vertical, and radial drawn as rising.
            if (img.fillOrigin == 0 || img.fillMethod == engine::Image::FillMethod::Radial360) {
                c[1] = c[0] + (c[1] - c[0]) * f;
                c[2] = c[3] + (c[2] - c[3]) * f;
            } else {
                c[0] = c[1] + (c[0] - c[1]) * f;
                c[3] = c[2] + (c[3] - c[2]) * f;
            }
        }
    }
    gl.DrawQuad(c, color);
    stats.images++;
    // Initials name small pictures (item icons) that carry no label of their own.
    // Buttons are named by their captions, which may lie beside them.
    engine::Transform* up = img.transform().parent();
    // The last case covers a picture that fills its parent button exactly and so counts as the
    // button's face.
    bool labelled = img.gameObject()->GetComponentInChildren<engine::Text>() != nullptr ||
                    img.gameObject()->GetComponent<engine::Button>() != nullptr ||
                    (up && up->gameObject()->GetComponent<engine::Button>() &&
                     up->gameObject()->GetComponent<engine::RectTransform>()->size() == rt.size());
    if (!img.sprite.empty() && !large && !labelled && r.width <= 200.0f && r.height <= 200.0f) {
        std::string label = Initials(img.sprite);
        // A 100 x 100 icon gets size 40. Below 8 the initials are left out as too small to read.
        float size = std::min(r.height * 0.45f, r.width * 0.4f);
        if (size >= 8.0f && !label.empty()) {
            float w = gl.MeasureText(label, size);
            // The letters take 80% of the picture's alpha and so fade along with it.
            gl.DrawText(r.center().x - w * 0.5f, r.center().y - size * 0.4f, label, size, {0.05f, 0.05f, 0.06f, color.w * 0.8f});
        }
    }
}

// Works in three passes: split the runs at line breaks, wrap the lines if asked, then measure
// everything before drawing, since vertical alignment needs the total height first.
void DrawLabel(GlRenderer& gl, engine::Text& text, engine::RectTransform& rt, float scale, CanvasStats& stats) {
    engine::Rect r = rt.screenRect();
    // Lines of runs; each run keeps its own size and colour.
    std::vector<std::vector<engine::TextRun>> lines(1);
    for (engine::TextRun run : text.Runs()) {
        size_t start = 0;
        for (;;) {
            size_t nl = run.text.find('\n', start);
            engine::TextRun piece = run;
            piece.text = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Empty pieces are dropped, but a break still opens a line, so "a\n\nb" keeps its
            // blank line.
            if (!piece.text.empty()) lines.back().push_back(piece);
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    // Wrapped labels break between words where a line would leave the rectangle.
    if (text.wordWrap && r.width > 0.0f) {
        std::vector<std::vector<engine::TextRun>> wrapped;
        for (const auto& line : lines) {
            wrapped.emplace_back();
            float x = 0.0f;
            for (const auto& run : line) {
                size_t start = 0;
                while (start < run.text.size()) {
                    size_t end = run.text.find(' ', start);
                    end = end == std::string::npos ? run.text.size() : end + 1;  // the word and its space
                    engine::TextRun word = run;
                    word.text = run.text.substr(start, end - start);
                    const float size = run.fontSize * scale;
                    const float wordWidth = gl.MeasureText(word.text, size);
                    std::string trimmed = word.text;
                    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                    // The word is measured without its trailing space, so a space alone does not
                    // cause a break. Requiring x > 0 lets a word wider than the rectangle stay on
                    // a line of its own without an empty line before it.
                    if (x > 0.0f && x + gl.MeasureText(trimmed, size) > r.width) {
                        wrapped.emplace_back();
                        x = 0.0f;
                    }
                    wrapped.back().push_back(word);
                    x += wordWidth;
                    start = end;
                }
            }
        }
        lines = std::move(wrapped);
    }
    std::vector<float> widths, heights;
    float total = 0;
    for (const auto& line : lines) {
        // Starting from the label's own font size gives a line without runs its height.
        float w = 0, h = text.fontSize * scale;
        for (const auto& run : line) {
            w += gl.MeasureText(run.text, run.fontSize * scale);
            h = std::max(h, run.fontSize * scale);
        }
        widths.push_back(w);
        heights.push_back(h * 1.15f);
        total += h * 1.15f;
    }
    // Alignment values count row by row in threes: 5 is column 2, row 1, so middle right.
    int align = static_cast<int>(text.alignment);
    int col = align % 3, row = align / 3;  // row 0 upper, 1 middle, 2 lower
    // y grows upwards and starts at the top of the text block. In a rectangle from 0 to 100 with
    // 46 of text that is 100 for upper, 73 for middle and 46 for lower.
    float y = row == 0 ? r.yMax() : (row == 1 ? r.center().y + total * 0.5f : r.yMin() + total);
    for (size_t i = 0; i < lines.size(); ++i) {
        y -= heights[i];
        float x = col == 0 ? r.xMin() : (col == 1 ? r.center().x - widths[i] * 0.5f : r.xMax() - widths[i]);
        for (const auto& run : lines[i]) {
            Vec4 c = Tinted(text.gameObject(), ToVec(run.color));
            // DrawText's result moves x on, so the next run starts where this one ends.
            x += gl.DrawText(x, y, run.text, run.fontSize * scale, c);
        }
    }
    stats.texts++;
}

// Draws an object before its children, so children lie on top. An inactive object ends its whole
// branch.
void DrawTree(GlRenderer& gl, engine::GameObject* o, float scale, CanvasStats& stats, bool& clipped) {
    if (!o->activeInHierarchy()) return;
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (rt) {
        if (auto* img = o->GetComponent<engine::Image>(); img && img->IsDrawn()) DrawImage(gl, *img, *rt, stats);
        if (auto* text = o->GetComponent<engine::Text>(); text && text->IsDrawn()) DrawLabel(gl, *text, *rt, scale, stats);
    }
    if (auto* cross = o->GetComponent<engine::Crosshair>(); cross && cross->isActiveAndEnabled()) {
        for (const engine::Rect& line : cross->Lines()) gl.DrawRect(line.x, line.y, line.width, line.height, {1, 1, 1, 0.9f});
        cross->MarkDrawn();
    }
    // Only the outermost clipping rectangle takes effect. A nested one must not touch the clip,
    // because switching it off would also end the outer one for the siblings still to be drawn.
    bool clip = rt && rt->clipChildren && !clipped;
    if (clip) {
        engine::Rect r = rt->screenRect();
        gl.SetClip(true, r.x, r.y, r.width, r.height);
        clipped = true;
    }
    for (engine::Transform* child : o->transform().children()) DrawTree(gl, child->gameObject(), scale, stats, clipped);
    // Only the call that switched clipping on switches it off, so later siblings are drawn
    // unclipped.
    if (clip) {
        gl.SetClip(false);
        clipped = false;
    }
}

}  // namespace

CanvasStats DrawCanvases(GlRenderer& gl, engine::World& world) {
    CanvasStats stats;
    engine::UiInput* input = engine::UiInput::Find(world);
    // Without UI input there is no canvas list, so nothing is drawn and the stats come back
    // untouched.
    if (!input) return stats;
    for (engine::Canvas* canvas : input->ScreenCanvasesInDrawOrder()) {
        bool clipped = false;
        // The scale factor is used for font sizes alone; the rectangles are already in screen
        // units.
        DrawTree(gl, canvas->gameObject(), canvas->scaleFactor(), stats, clipped);
    }
    return stats;
}

void DrawAdvertOverlay(GlRenderer& gl, engine::World& world, int width, int height) {
    // Only a world that runs the services shows adverts.
    services::ServiceHub* hub = world.GetSystem<services::ServiceHub>();
    if (!hub) return;
    services::AdOverlay ad = hub->ads().overlay();
    float w = static_cast<float>(width), h = static_cast<float>(height);
    if (ad.bannerShown) {
        // The banner is centred: on a screen 1280 wide it starts at 256 and is 768 wide.
        gl.DrawRect(w * 0.2f, (ad.bannerPosition == services::BannerPosition::Top) ? h - 60 : 0, w * 0.6f, 60, {0.12f, 0.12f, 0.16f, 0.95f});
        gl.DrawText(w * 0.2f + 16, (ad.bannerPosition == services::BannerPosition::Top) ? h - 44 : 16, "Advert", 24, {0.9f, 0.9f, 0.9f, 1});
    }
    if (!ad.showing) return;
    gl.DrawRect(0, 0, w, h, {0.05f, 0.05f, 0.08f, 0.96f});
    std::string title = ad.format == services::AdFormat::RewardedVideo ? "Rewarded advert" : "Advert";
    gl.DrawText(w * 0.5f - gl.MeasureText(title, 48) * 0.5f, h * 0.55f, title, 48, {1, 1, 1, 1});
    char line[64];
    // Rounded up, so 4.2 seconds left shows 5 and 0 appears only once the time has run out.
    std::snprintf(line, sizeof line, "%.0f", std::ceil(ad.remainingSeconds));
    gl.DrawText(w * 0.5f - gl.MeasureText(line, 36) * 0.5f, h * 0.42f, line, 36, {0.9f, 0.8f, 0.4f, 1});
}

}  // namespace desktop
