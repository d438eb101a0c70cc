#pragma once
// An RGBA colour in linear floats, as renderers, lights and interface
// elements store it. Values are kept as given (no clamping), so authored data
// outside 0..1 survives a round trip.

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
    constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }

    template <class V>
    void Reflect(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }

    static constexpr Color White() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color Black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color Clear() { return Color(0.0f, 0.0f, 0.0f, 0.0f); }
    static constexpr Color Red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color Green() { return Color(0.0f, 1.0f, 0.0f, 1.0f); }
    static constexpr Color Blue() { return Color(0.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color Yellow() { return Color(1.0f, 0.92156863f, 0.015686275f, 1.0f); }
    static constexpr Color Gray() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
};

// Component-wise blend with t clamped to [0, 1].
constexpr Color LerpColor(const Color& a, const Color& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace engine
