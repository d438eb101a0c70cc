#pragma once
// Small builders for the authored screens: panels, labels, buttons and bars
// on a 1280x720 reference canvas. Pictures are sprite ids.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
class World;
}  // namespace engine

namespace Quellmarch::Scenes::Ui {

inline const engine::Vec2 kReference{1280.0f, 720.0f};

engine::Canvas* MakeCanvas(engine::World& world, const std::string& name, int sortingOrder = 0);
// Covers its parent.
engine::GameObject* MakePanel(engine::World& world, const std::string& name, engine::Transform& parent,
                              const std::string& sprite = {}, engine::Color color = engine::Color(0, 0, 0, 0));
// Anchored at anchor (fractions of the parent), pivot there too.
engine::GameObject* MakeBox(engine::World& world, const std::string& name, engine::Transform& parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::Image* MakeImage(engine::World& world, const std::string& name, engine::Transform& parent,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, const std::string& sprite);
engine::Text* MakeLabel(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, const std::string& text,
                        float fontSize = 28.0f);
// A button with an image and a centred caption child named "Text".
engine::Button* MakeButton(engine::World& world, const std::string& name, engine::Transform& parent,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           const std::string& caption, const std::string& sprite = "ui/button");
// A horizontal bar with a background and a fill.
engine::Slider* MakeBar(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float maxValue);

}  // namespace Quellmarch::Scenes::Ui
