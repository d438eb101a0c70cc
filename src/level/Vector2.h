#pragma once
// Two floats, stored as {"x","y"}.

namespace Quellmarch {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("x", x);
        v("y", y);
    }
};

}  // namespace Quellmarch
