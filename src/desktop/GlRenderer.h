#pragma once
// OpenGL 3.3 drawing: lit primitives for the 3D scene, coloured and textured
// quads and text for the canvas. Knows nothing of the game; SceneRenderer
// turns the engine's state into calls here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace desktop {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct Light {
    engine::Vec3 direction{0.3f, -1.0f, 0.4f};  // towards which the light shines
    engine::Vec3 color{1.0f, 0.96f, 0.9f};
    float ambient = 0.35f;
};

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Init(std::string* error);

    // resolutionScale < 1 renders the scene into a smaller target (cheaper
    // quality levels); the canvas is always drawn at full size.
    void BeginFrame(int width, int height, const engine::Vec4& clearColor, float resolutionScale);
    void SetCamera(const engine::Mat4& view, const engine::Mat4& projection, const engine::Vec3& eye);
    void SetLight(const Light& light) { light_ = light; }
    void SetFog(float start, float end, const engine::Vec3& color);
    void DrawPrimitive(Primitive p, const engine::Mat4& model, const engine::Vec4& color, bool lit = true);
    void DrawLine(const std::vector<engine::Vec3>& points, float width, const engine::Vec4& color);
    void FinishScene();

    // Canvas, in pixels from the bottom-left corner.
    void DrawRect(float x, float y, float w, float h, const engine::Vec4& color);
    void DrawRectOutline(float x, float y, float w, float h, float thickness, const engine::Vec4& color);
    void DrawDisc(float cx, float cy, float radius, const engine::Vec4& color);
    // Corners lower-left, upper-left, upper-right, lower-right (turned rectangles).
    void DrawQuad(const engine::Vec2 corners[4], const engine::Vec4& color);
    // Limits canvas drawing to a rectangle; none lifts the limit.
    void SetClip(bool on, float x = 0, float y = 0, float w = 0, float h = 0);
    // Returns the width of the text in pixels.
    float DrawText(float x, float y, std::string_view text, float size, const engine::Vec4& color);
    float MeasureText(std::string_view text, float size) const;
    void EndFrame();

    // The last finished frame as tightly packed RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;

    int drawCalls() const { return drawCalls_; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    void BuildMeshes();
    void FlushOverlay();
    void EnsureTarget(int w, int h);

    unsigned litProgram_ = 0, overlayProgram_ = 0;
    Mesh meshes_[6];
    unsigned overlayVao_ = 0, overlayVbo_ = 0;
    unsigned fontTexture_ = 0, whiteTexture_ = 0;
    unsigned fbo_ = 0, fboColor_ = 0, fboDepth_ = 0;
    int fboW_ = 0, fboH_ = 0;
    int width_ = 0, height_ = 0;
    engine::Mat4 view_{1.0f}, proj_{1.0f};
    engine::Vec3 eye_{0.0f};
    Light light_;
    float fogStart_ = 1e6f, fogEnd_ = 2e6f;
    engine::Vec3 fogColor_{0.6f, 0.7f, 0.8f};
    std::vector<float> overlay_;  // x, y, u, v, r, g, b, a
    unsigned overlayTexture_ = 0;
    struct Glyph {
        float x0, y0, x1, y1, xoff, yoff, advance;
    };
    std::vector<Glyph> glyphs_;
    float fontPixelHeight_ = 32.0f;
    float fontAscent_ = 0.0f;
    int drawCalls_ = 0;
};

}  // namespace desktop
