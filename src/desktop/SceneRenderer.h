#pragma once
// Draws what the engine's scene holds: the main camera's view of mesh and
// skinned renderers, lines and particles, lit by the scene's directional
// light under the sky's colour. Quality levels set the cost.

namespace engine {
class World;
}

namespace desktop {

class GlRenderer;

struct QualityCost {
    float resolutionScale;
    float drawDistance;
    bool shadows;
};
QualityCost CostOfQuality(int level);

struct SceneStats {
    int drawn = 0;
    int culled = 0;
};

// Draws into the frame GlRenderer::BeginFrame opened; returns what it drew.
SceneStats DrawScene(GlRenderer& gl, engine::World& world, int width, int height);

}  // namespace desktop
