#pragma once
// A colour as four floats, stored as {"r","g","b","a"}.

#include "engine/core/Color.h"

namespace Character_Controller {

struct ColorRGBA {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const ColorRGBA&) const = default;
    engine::Color ToColor() const { return engine::Color(r, g, b, a); }

    template <class V>
    void Reflect(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

}  // namespace Character_Controller
