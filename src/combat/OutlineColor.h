#pragma once
// A colour as four floats, stored as {"r","g","b","a"}.

namespace Character_Controller {

struct OutlineColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const OutlineColor&) const = default;

    template <class V>
    void Reflect(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

}  // namespace Character_Controller
