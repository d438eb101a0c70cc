#pragma once
// Draws the engine's interface canvases over the scene: images (sprites as
// coloured tiles with the item's initials), styled text, the crosshair and
// the simulated advert overlay.

namespace engine {
class World;
}

namespace desktop {

class GlRenderer;

struct CanvasStats {
    int images = 0;
    int texts = 0;
};

CanvasStats DrawCanvases(GlRenderer& gl, engine::World& world);
// The stand-in advert, full screen, while one is showing.
void DrawAdvertOverlay(GlRenderer& gl, engine::World& world, int width, int height);

}  // namespace desktop
