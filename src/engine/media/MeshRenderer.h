#pragma once
// Draws one mesh with one material: a built-in primitive or an authored
// mesh by id. Primitive sizes: box 1×1×1, sphere diameter 1, capsule and
// cylinder diameter 1 and height 2 (along Y), plane 10×10 (in XZ); all
// centred on the object.

#include <string>

#include "engine/media/Renderer.h"

namespace engine {

enum class PrimitiveShape { Mesh, Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer final : public Renderer {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    std::string meshId;                                    // for PrimitiveShape::Mesh
    Bounds meshBounds{Vec3(0.0f), Vec3(1.0f, 1.0f, 1.0f)};  // that mesh's own bounds

    static Bounds PrimitiveBounds(PrimitiveShape shape);
    Bounds localBounds() const override;
};

}  // namespace engine
