/*
 * Draws the 3D scene into an off-screen target that may be smaller than the window, stretches it
 * over the window, then draws 2D shapes and text on top at full size. A frame has to run in that
 * order: BeginFrame, camera and fog, the primitives, FinishScene, the 2D calls, EndFrame.
 * Primitives are drawn at once, while 2D shapes collect in one vertex list that is sent when the
 * texture or the clip changes or the frame ends. Init must succeed first, and everything here
 * needs the window's GL context to be current.
 */
#include "desktop/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "desktop/FontFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace desktop {

namespace {

// Locations 0 and 1 must match the attributes set up in BuildMeshes. The world position is passed
// on because the fog is measured from the eye in world space.
const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel, uView, uProj;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormal * aNormal;
    gl_Position = uProj * uView * w;
})";

const char* kLitFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir, uLightColor, uEye, uFogColor;
uniform float uAmbient, uFogStart, uFogEnd;
uniform int uLit;
out vec4 frag;
void main() {
    vec3 c = uColor.rgb;
    if (uLit == 1) {
        float d = max(dot(normalize(vNormal), -normalize(uLightDir)), 0.0);
        c = c * (uAmbient + (1.0 - uAmbient) * d * uLightColor);
    }
    float dist = length(vWorld - uEye);
    float f = clamp((dist - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    frag = vec4(mix(c, uFogColor, f), uColor.a);
})";

// Takes window pixels with the origin at the bottom left and maps them to clip space: x = 640 on a
// screen 1280 wide becomes 0, the middle.
const char* kOverlayVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// The font atlas has a single channel that holds coverage, so it only scales the alpha. Plain
// shapes multiply their colour by the white texel, which leaves it unchanged.
const char* kOverlayFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
out vec4 frag;
void main() {
    vec4 t = texture(uTex, vUv);
    frag = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

// Returns 0 on failure, a name GL does not give to a shader, so callers can test the result
// directly.
unsigned Compile(GLenum type, const char* src, std::string* error) {
    unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned Link(const char* vs, const char* fs, std::string* error) {
    // Both stages are compiled before either result is tested; if both fail, the fragment shader's
    // message is the one left in *error.
    unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
    unsigned f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!v || !f) return 0;
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and live on as long as the program holds
    // them.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("program: ") + log;
        return 0;
    }
    return p;
}

// Geometry on its way to the GPU: six floats per vertex, the layout that the stride in BuildMeshes
// counts on.
struct MeshData {
    std::vector<float> v;  // pos, normal
    std::vector<unsigned> i;
    void Vertex(const engine::Vec3& p, const engine::Vec3& n) {
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // Also serves as the index of the next vertex, since the builders read it before adding a
    // group.
    unsigned count() const { return static_cast<unsigned>(v.size() / 6); }
};

// A cube of side 1 around the origin. Each face has four vertices of its own, 24 in all, because a
// corner shared by three faces could carry only one normal.
MeshData BoxData() {
    MeshData m;
    const engine::Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : normals) {
        // The helper axis must not be parallel to the normal or the cross product would be zero,
        // so the top and bottom faces use x instead of y.
        engine::Vec3 a = std::fabs(n.y) > 0.5f ? engine::Vec3(1, 0, 0) : engine::Vec3(0, 1, 0);
        engine::Vec3 b = engine::Cross(n, a);
        unsigned base = m.count();
        for (int k = 0; k < 4; ++k) {
            // k walks round the face: (-,-), (+,-), (+,+), (-,+). The two triangles below depend
            // on that order.
            float s = (k == 0 || k == 3) ? -0.5f : 0.5f;
            float t = (k < 2) ? -0.5f : 0.5f;
            m.Vertex(n * 0.5f + a * s + b * t, n);
        }
        m.i.insert(m.i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

// A sphere of radius r whose upper and lower halves are pushed apart by
// stretch: a capsule when stretch > 0.
MeshData RoundData(float r, float stretch, int slices = 20, int stacks = 12) {
    MeshData m;
    for (int s = 0; s <= stacks; ++s) {
        float phi = engine::kPi * static_cast<float>(s) / static_cast<float>(stacks);
        float y = std::cos(phi), ring = std::sin(phi);
        // For the capsule, r and stretch are both 0.5, so its top is at y = 1 and its bottom at
        // -1. The triangles between the two shifted halves become the straight side. The normals
        // stay those of the sphere.
        float offset = y > 0 ? stretch : (y < 0 ? -stretch : 0.0f);
        // The last column repeats the first, so the index a + 1 needs no wrapping at the seam.
        for (int k = 0; k <= slices; ++k) {
            float th = 2 * engine::kPi * static_cast<float>(k) / static_cast<float>(slices);
            engine::Vec3 n(ring * std::cos(th), y, ring * std::sin(th));
            m.Vertex(n * r + engine::Vec3(0, offset, 0), n);
        }
    }
    for (int s = 0; s < stacks; ++s)
        for (int k = 0; k < slices; ++k) {
            // a is on ring s and b directly below it on the next ring. With 20 slices a ring has
            // 21 vertices, so s = 1, k = 3 gives a = 24 and b = 45.
            unsigned a = static_cast<unsigned>(s * (slices + 1) + k), b = a + static_cast<unsigned>(slices + 1);
            m.i.insert(m.i.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

// Radius 0.5 and height 2, from y = -1 to 1, the same extent as the capsule.
MeshData CylinderData(int slices = 20) {
    MeshData m;
    for (int k = 0; k <= slices; ++k) {
        float th = 2 * engine::kPi * static_cast<float>(k) / static_cast<float>(slices);
        engine::Vec3 n(std::cos(th), 0, std::sin(th));
        m.Vertex(n * 0.5f + engine::Vec3(0, -1, 0), n);
        m.Vertex(n * 0.5f + engine::Vec3(0, 1, 0), n);
    }
    for (int k = 0; k < slices; ++k) {
        // Side vertices come in pairs, bottom then top, so a and a + 1 are one edge and a + 2 and
        // a + 3 the next.
        unsigned a = static_cast<unsigned>(2 * k);
        m.i.insert(m.i.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // The caps need vertices of their own because their normals point along y and not outwards.
    // Both use the same index order, so seen from outside they wind opposite ways; this relies on
    // DrawPrimitive turning face culling off.
    for (float y : {-1.0f, 1.0f}) {
        unsigned centre = m.count();
        m.Vertex({0, y, 0}, {0, y, 0});
        for (int k = 0; k <= slices; ++k) {
            float th = 2 * engine::kPi * static_cast<float>(k) / static_cast<float>(slices);
            m.Vertex({0.5f * std::cos(th), y, 0.5f * std::sin(th)}, {0, y, 0});
        }
        for (int k = 0; k < slices; ++k)
            m.i.insert(m.i.end(), {centre, centre + 1 + static_cast<unsigned>(k), centre + 2 + static_cast<unsigned>(k)});
    }
    return m;
}

// A square in the y = 0 plane facing up, with sides of twice half: 5 gives 10 by 10, and 0.5 gives
// 1 by 1.
MeshData PlaneData(float half) {
    MeshData m;
    engine::Vec3 n(0, 1, 0);
    m.Vertex({-half, 0, -half}, n);
    m.Vertex({half, 0, -half}, n);
    m.Vertex({half, 0, half}, n);
    m.Vertex({-half, 0, half}, n);
    m.i = {0, 2, 1, 0, 3, 2};
    return m;
}

// Reads one code point and moves i past it; i must be below s.size() on entry. The bytes C3 A9
// give (3 << 6) | 0x29 = 233. A stray continuation byte or a sequence cut off by the end of the
// text gives '?'. At least one byte is consumed on each call, so the loops over a text come to an
// end.
int DecodeUtf8(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    int cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    if (extra == 0) return '?';
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Glyph tables are indexed by code point minus this, so they cover 32 to 255. Text outside that
// range is drawn as '?'.
constexpr int kFirstGlyph = 32;
constexpr int kGlyphCount = 224;  // Latin-1
constexpr int kAtlas = 512;

}  // namespace

// Deleting needs the GL context. RunWindowed declares the renderer after the window, so it is
// destroyed before the window.
GlRenderer::~GlRenderer() {
    if (!litProgram_) return;
    glDeleteProgram(litProgram_);
    glDeleteProgram(overlayProgram_);
    for (auto& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteTextures(1, &fontTexture_);
    glDeleteTextures(1, &whiteTexture_);
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &fboColor_);
        glDeleteRenderbuffers(1, &fboDepth_);
    }
}

// On failure returns false at once, with the reason in *error if a string was given. The glyph
// table is filled only after the font has been baked.
bool GlRenderer::Init(std::string* error) {
    litProgram_ = Link(kLitVs, kLitFs, error);
    overlayProgram_ = Link(kOverlayVs, kOverlayFs, error);
    if (!litProgram_ || !overlayProgram_) return false;
    auto loc = [&](const char* n) { return glGetUniformLocation(litProgram_, n); };
    // Filled by position, so this list must stay in the order in which the fields of lit_ are
    // declared.
    lit_ = {loc("uModel"), loc("uView"),    loc("uProj"),     loc("uColor"),    loc("uLightDir"), loc("uLightColor"),
            loc("uEye"),   loc("uFogColor"), loc("uAmbient"), loc("uFogStart"), loc("uFogEnd"),   loc("uLit"),
            loc("uNormal")};
    BuildMeshes();

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    // Eight floats per vertex: position at 0, texture coordinates at 2 and colour at 4. These
    // calls also record the buffer bound at the time, which is why overlayVbo_ is bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps. With only level 0 uploaded, leaving it would
    // make the texture incomplete and plain shapes would not show their colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    std::string tried;
    std::string fontPath = FindInterfaceFont(&tried);
    std::ifstream in(fontPath, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened leaves ttf empty.
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> atlas(kAtlas * kAtlas, 0);
    std::vector<stbtt_bakedchar> baked(kGlyphCount);
    // The empty test comes first, so the baker is not handed a buffer without data.
    if (ttf.empty() || stbtt_BakeFontBitmap(ttf.data(), 0, fontPixelHeight_, atlas.data(), kAtlas, kAtlas, kFirstGlyph,
                                            kGlyphCount, baked.data()) == 0) {
        if (error)
            *error = fontPath.empty() ? "no TrueType font found (looked at " + tried + "; install fonts-dejavu-core or set QM_FONT)"
                                      : "cannot load the font " + fontPath;
        return false;
    }
    stbtt_fontinfo info;
    stbtt_InitFont(&info, ttf.data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Converts the ascent from font units to pixels at the baked height; DrawText places its
    // baseline with it.
    fontAscent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, fontPixelHeight_);
    glyphs_.resize(kGlyphCount);
    for (int k = 0; k < kGlyphCount; ++k) {
        const auto& b = baked[static_cast<size_t>(k)];
        // Corners become fractions of the atlas, so x0 = 128 is stored as 0.25. Offsets and
        // advance stay in pixels at the baked height and are scaled when text is drawn.
        glyphs_[static_cast<size_t>(k)] = {static_cast<float>(b.x0) / kAtlas, static_cast<float>(b.y0) / kAtlas,
                                           static_cast<float>(b.x1) / kAtlas, static_cast<float>(b.y1) / kAtlas,
                                           b.xoff, b.yoff, b.xadvance};
    }
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Rows are one byte per texel, so GL must not assume they are padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

void GlRenderer::BuildMeshes() {
    // The order must match the values of Primitive, because DrawPrimitive uses them as the index
    // into meshes_.
    MeshData data[6] = {BoxData(), RoundData(0.5f, 0.0f), RoundData(0.5f, 0.5f), CylinderData(), PlaneData(5.0f),
                        PlaneData(0.5f)};
    for (int k = 0; k < 6; ++k) {
        Mesh& m = meshes_[k];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[k].v.size() * sizeof(float)), data[k].v.data(),
                     GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so it has to be bound while
        // m.vao is.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[k].i.size() * sizeof(unsigned)),
                     data[k].i.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        m.count = static_cast<int>(data[k].i.size());
    }
    // Unbound so that a later index buffer binding cannot change the last mesh.
    glBindVertexArray(0);
}

// Makes the scene target fit, doing nothing when the size is unchanged. On a resize the GL names
// are kept and only their storage is replaced.
void GlRenderer::EnsureTarget(int w, int h) {
    if (fbo_ && fboW_ == w && fboH_ == h) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &fboColor_);
        glGenRenderbuffers(1, &fboDepth_);
    }
    fboW_ = w;
    fboH_ = h;
    glBindTexture(GL_TEXTURE_2D, fboColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, fboDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth_);
}

void GlRenderer::BeginFrame(int width, int height, const engine::Vec4& clear, float resolutionScale) {
    width_ = width;
    height_ = height;
    drawCalls_ = 0;
    frameUniformsSet_ = false;
    // The scale is held between 0.25 and 1: a 1280 by 720 window at 0.5 renders at 640 by 360, and
    // a request for 0.1 renders at 320 by 180. The max with 1 below keeps the target valid when a
    // window side is 0.
    float s = engine::Clamp(resolutionScale, 0.25f, 1.0f);
    int w = std::max(1, static_cast<int>(static_cast<float>(width) * s));
    int h = std::max(1, static_cast<int>(static_cast<float>(height) * s));
    EnsureTarget(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w, h);
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
}

// Takes effect from the next primitive on; clearing the flag makes that draw send the shared
// uniforms again. The camera can therefore change within a frame.
void GlRenderer::SetCamera(const engine::Mat4& view, const engine::Mat4& projection, const engine::Vec3& eye) {
    frameUniformsSet_ = false;
    view_ = view;
    proj_ = projection;
    eye_ = eye;
}

void GlRenderer::SetFog(float start, float end, const engine::Vec3& color) {
    frameUniformsSet_ = false;
    fogStart_ = start;
    fogEnd_ = end;
    fogColor_ = color;
}

// Draws at once into the bound target. Translucent colours blend with what is already there, so
// things behind them have to be drawn first.
void GlRenderer::DrawPrimitive(Primitive p, const engine::Mat4& model, const engine::Vec4& color, bool lit) {
    const Mesh& m = meshes_[static_cast<int>(p)];
    glUseProgram(litProgram_);
    if (!frameUniformsSet_) {
        // Camera, light and fog are the same for every draw of a frame.
        glUniformMatrix4fv(lit_.view, 1, GL_FALSE, &view_[0][0]);
        glUniformMatrix4fv(lit_.proj, 1, GL_FALSE, &proj_[0][0]);
        glUniform3f(lit_.lightDir, light_.direction.x, light_.direction.y, light_.direction.z);
        glUniform3f(lit_.lightColor, light_.color.x, light_.color.y, light_.color.z);
        glUniform3f(lit_.eye, eye_.x, eye_.y, eye_.z);
        glUniform3f(lit_.fogColor, fogColor_.x, fogColor_.y, fogColor_.z);
        glUniform1f(lit_.ambient, light_.ambient);
        glUniform1f(lit_.fogStart, fogStart_);
        glUniform1f(lit_.fogEnd, fogEnd_);
        glDisable(GL_CULL_FACE);  // the engine's frame is left-handed: mirrored winding
        frameUniformsSet_ = true;
    }
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, &model[0][0]);
    // Per draw on the CPU rather than per vertex in the shader.
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    // The inverse transpose keeps normals upright under uneven scaling: a scale of 2 along x
    // shrinks their x part by half, and the shader normalises the rest. The model must not have a
    // zero scale on an axis, as it would have no inverse.
    glUniformMatrix3fv(lit_.normal, 1, GL_FALSE, &normal[0][0]);
    glUniform4f(lit_.color, color.x, color.y, color.z, color.w);
    glUniform1i(lit_.lit, lit ? 1 : 0);
    if (color.w < 1.0f) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
    // Blending is switched off again so that the next opaque draw does not inherit it.
    glDisable(GL_BLEND);
    drawCalls_++;
}

// Fewer than two points draw nothing. Each segment is a draw call of its own.
void GlRenderer::DrawLine(const std::vector<engine::Vec3>& points, float width, const engine::Vec4& color) {
    // Thin boxes between consecutive points: no line-width support in core profile.
    for (size_t k = 1; k < points.size(); ++k) {
        engine::Vec3 a = points[k - 1], b = points[k];
        engine::Vec3 d = b - a;
        float len = engine::Length(d);
        // Coinciding points give no direction to turn the box to.
        if (len < 1e-5f) continue;
        engine::Quat q = engine::LookRotation(d);
        // The unit box is centred on the midpoint and its z side takes the length: from z = 0 to z
        // = 4 it sits at 2, is scaled by 4 and so ends on both points.
        engine::Mat4 model = engine::TRS((a + b) * 0.5f, q, {width, width, len});
        DrawPrimitive(Primitive::Box, model, color, false);
    }
}

// Call it after the last primitive and before the first 2D shape. It leaves the window as the
// target with depth testing off, so later 2D shapes cover earlier ones.
void GlRenderer::FinishScene() {
    // Scale the scene target up to the window; the canvas then draws at full size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fboW_, fboH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    overlayTexture_ = whiteTexture_;
}

// Sends the queued 2D vertices in one draw call and empties the list. They all share
// overlayTexture_, so callers must flush before changing it.
void GlRenderer::FlushOverlay() {
    if (overlay_.empty()) return;
    glUseProgram(overlayProgram_);
    glUniform2f(glGetUniformLocation(overlayProgram_, "uScreen"), static_cast<float>(width_), static_cast<float>(height_));
    // The texture decides how the shader reads it, so no separate mode has to be kept in step.
    glUniform1i(glGetUniformLocation(overlayProgram_, "uAlphaOnly"), overlayTexture_ == fontTexture_ ? 1 : 0);
    glUniform1i(glGetUniformLocation(overlayProgram_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, overlayTexture_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay_.size() * sizeof(float)), overlay_.data(),
                 GL_STREAM_DRAW);
    // Eight floats make a vertex: a single rectangle is 48 floats and so 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(overlay_.size() / 8));
    overlay_.clear();
    drawCalls_++;
}

// x and y are the bottom left corner in window pixels.
void GlRenderer::DrawRect(float x, float y, float w, float h, const engine::Vec4& c) {
    // What is queued for the font texture goes out first, which also keeps shapes and text in the
    // order they were asked for.
    if (overlayTexture_ != whiteTexture_) {
        FlushOverlay();
        overlayTexture_ = whiteTexture_;
    }
    const float q[6][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y}, {x + w, y + h}, {x, y + h}};
    // The texture coordinates point at the middle of the single white texel.
    for (const auto& p : q) overlay_.insert(overlay_.end(), {p[0], p[1], 0.5f, 0.5f, c.x, c.y, c.z, c.w});
}

// The four strips lie inside the rectangle, so an outline of thickness t does not grow past w by
// h.
void GlRenderer::DrawRectOutline(float x, float y, float w, float h, float t, const engine::Vec4& c) {
    DrawRect(x, y, w, t, c);
    DrawRect(x, y + h - t, w, t, c);
    DrawRect(x, y, t, h, c);
    DrawRect(x + w - t, y, t, h, c);
}

void GlRenderer::DrawDisc(float cx, float cy, float r, const engine::Vec4& c) {
    if (overlayTexture_ != whiteTexture_) {
        FlushOverlay();
        overlayTexture_ = whiteTexture_;
    }
    // A fan of 24 triangles, 15 degrees each, queued as separate triangles so that it can share a
    // draw call with rectangles.
    const int n = 24;
    for (int k = 0; k < n; ++k) {
        float a0 = 2 * engine::kPi * static_cast<float>(k) / n, a1 = 2 * engine::kPi * static_cast<float>(k + 1) / n;
        const float q[3][2] = {{cx, cy}, {cx + r * std::cos(a0), cy + r * std::sin(a0)},
                               {cx + r * std::cos(a1), cy + r * std::sin(a1)}};
        for (const auto& p : q) overlay_.insert(overlay_.end(), {p[0], p[1], 0.5f, 0.5f, c.x, c.y, c.z, c.w});
    }
}

void GlRenderer::DrawQuad(const engine::Vec2 c[4], const engine::Vec4& col) {
    if (overlayTexture_ != whiteTexture_) {
        FlushOverlay();
        overlayTexture_ = whiteTexture_;
    }
    // Cuts the quad from corner 0 to corner 2, so the corners must be given in order round the
    // edge, in either direction.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) overlay_.insert(overlay_.end(), {c[k].x, c[k].y, 0.5f, 0.5f, col.x, col.y, col.z, col.w});
}

void GlRenderer::SetClip(bool on, float x, float y, float w, float h) {
    // The scissor applies when vertices are drawn, not when they are queued, so earlier shapes
    // must go out under the old clip.
    FlushOverlay();
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes. Clamped to 0 they give an empty clip that hides everything. The
    // box is in window pixels from the bottom left, like the shapes.
    glScissor(static_cast<int>(x), static_cast<int>(y), std::max(0, static_cast<int>(w)), std::max(0, static_cast<int>(h)));
}

// Steps through the text as DrawText does, with the same '?' fallback, so the result equals the
// width that DrawText returns. It reads the glyph table directly and so needs Init to have
// succeeded.
float GlRenderer::MeasureText(std::string_view text, float size) const {
    float scale = size / fontPixelHeight_;
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        int cp = DecodeUtf8(text, i);
        if (cp < kFirstGlyph || cp >= kFirstGlyph + kGlyphCount) cp = '?';
        w += glyphs_[static_cast<size_t>(cp - kFirstGlyph)].advance * scale;
    }
    return w;
}

// Returns how far the pen moved, so a caller can place something after the text. Before the font
// is loaded it draws nothing and returns 0.
float GlRenderer::DrawText(float x, float y, std::string_view text, float size, const engine::Vec4& c) {
    if (glyphs_.empty()) return 0;
    if (overlayTexture_ != fontTexture_) {
        FlushOverlay();
        overlayTexture_ = fontTexture_;
    }
    float scale = size / fontPixelHeight_;
    // y is the bottom of the line; glyph offsets are from the baseline, y down.
    float baseline = y + (fontPixelHeight_ - fontAscent_) * scale * 0.8f;
    float pen = x;
    for (size_t i = 0; i < text.size();) {
        int cp = DecodeUtf8(text, i);
        if (cp < kFirstGlyph || cp >= kFirstGlyph + kGlyphCount) cp = '?';
        const Glyph& g = glyphs_[static_cast<size_t>(cp - kFirstGlyph)];
        // Turns atlas fractions back into pixels at the baked height, then scales them to the
        // requested size.
        float gw = (g.x1 - g.x0) * kAtlas * scale, gh = (g.y1 - g.y0) * kAtlas * scale;
        float x0 = pen + g.xoff * scale;
        float top = baseline - g.yoff * scale;  // yoff is negative above the baseline
        // With a baseline of 100, a scale of 0.5, yoff = -20 and a baked height of 24, the top is
        // 110 and the bottom 98, so the glyph hangs 2 pixels below the line.
        float y0 = top - gh;
        // Atlas rows run downwards and the screen upwards, so the lower edge takes g.y1 and the
        // upper edge g.y0.
        const float q[6][4] = {{x0, y0, g.x0, g.y1},      {x0 + gw, y0, g.x1, g.y1}, {x0 + gw, top, g.x1, g.y0},
                               {x0, y0, g.x0, g.y1},      {x0 + gw, top, g.x1, g.y0}, {x0, top, g.x0, g.y0}};
        for (const auto& p : q) overlay_.insert(overlay_.end(), {p[0], p[1], p[2], p[3], c.x, c.y, c.z, c.w});
        pen += g.advance * scale;
    }
    return pen - x;
}

void GlRenderer::EndFrame() {
    FlushOverlay();
    // A clip left on would also cut the next frame's clear and blit, since the scissor test
    // applies to both.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Reads the window's back buffer, so it belongs after EndFrame has sent the last shapes and before
// the swap, after which the contents are undefined. The result is RGBA, top row first: 1280 by 720
// gives 3,686,400 bytes.
std::vector<uint8_t> GlRenderer::ReadPixels(int& width, int& height) const {
    width = width_;
    height = height_;
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL gives the bottom row first.
    std::vector<uint8_t> flipped(rows.size());
    size_t stride = static_cast<size_t>(width_) * 4;
    // Row r goes to row height_ - 1 - r, so with 720 rows the first one read becomes the last.
    for (int r = 0; r < height_; ++r)
        std::copy_n(rows.data() + static_cast<size_t>(r) * stride, stride,
                    flipped.data() + static_cast<size_t>(height_ - 1 - r) * stride);
    return flipped;
}

}  // namespace desktop
