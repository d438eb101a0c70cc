/*
 * Makes the basic pieces of a user interface in code: canvases, panels, images, labels, buttons
 * and bars. Each function creates an object under the given parent and returns the part a caller
 * is likely to adjust. The larger pieces are composed from the smaller ones: MakeBox places the
 * rectangle for images, labels, buttons and bars, while MakePanel fills its parent and also serves
 * as the fill of a bar.
 */
#include "scenes/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quellmarch::Scenes::Ui {

engine::Canvas* MakeCanvas(engine::World& world, const std::string& name, int sortingOrder) {
    engine::Canvas* canvas = engine::Canvas::Create(world, name);
    // Every canvas gets the same reference resolution, so positions and sizes mean the same on all
    // of them.
    canvas->referenceResolution = kReference;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

engine::GameObject* MakePanel(engine::World& world, const std::string& name, engine::Transform& parent,
                              const std::string& sprite, engine::Color color) {
    engine::RectTransform* rt = engine::RectTransform::Create(world, name, &parent);
    rt->Stretch();
    // With no sprite and zero alpha no image is added, and the panel is just a container for
    // layout.
    if (!sprite.empty() || color.a > 0.0f) {
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        image->sprite = sprite;
        // The colour counts only without a sprite; a sprite is drawn in white, so its own colours
        // show untinted.
        image->color = sprite.empty() ? color : engine::Color::White();
    }
    return rt->gameObject();
}

engine::GameObject* MakeBox(engine::World& world, const std::string& name, engine::Transform& parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::RectTransform* rt = engine::RectTransform::Create(world, name, &parent);
    rt->Place(anchor, position, size);
    return rt->gameObject();
}

engine::Image* MakeImage(engine::World& world, const std::string& name, engine::Transform& parent,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, const std::string& sprite) {
    auto* image = MakeBox(world, name, parent, anchor, position, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    // Plain images are decoration: they take no pointer hits, so a picture over a button does not
    // swallow its clicks.
    image->raycastTarget = false;
    return image;
}

engine::Text* MakeLabel(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, const std::string& text,
                        float fontSize) {
    auto* label = MakeBox(world, name, parent, anchor, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAlignment::MiddleCenter;
    return label;
}

engine::Button* MakeButton(engine::World& world, const std::string& name, engine::Transform& parent,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           const std::string& caption, const std::string& sprite) {
    engine::GameObject* box = MakeBox(world, name, parent, anchor, position, size);
    // Unlike MakeImage, this leaves raycastTarget at its default, because the image is the area
    // the button is pressed on.
    box->AddComponent<engine::Image>()->sprite = sprite;
    auto* button = box->AddComponent<engine::Button>();
    // The caption is centred in the box and has the box's full size, so a button of 200 by 60 gets
    // a label of 200 by 60.
    engine::Text* label = MakeLabel(world, "Text", box->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, caption);
    label->color = engine::Color(0.1f, 0.1f, 0.1f, 1.0f);
    return button;
}

engine::Slider* MakeBar(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float maxValue) {
    engine::GameObject* box = MakeBox(world, name, parent, anchor, position, size);
    auto* background = box->AddComponent<engine::Image>();
    background->color = engine::Color(0.15f, 0.15f, 0.15f, 1.0f);
    // An empty sprite with an opaque colour makes MakePanel add a plain red image stretched over
    // the background.
    engine::GameObject* fill = MakePanel(world, "Fill", box->transform(), {}, engine::Color(0.85f, 0.2f, 0.15f, 1.0f));
    auto* slider = box->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    // The bar only displays a value; the player cannot drag it.
    slider->interactable = false;
    slider->SetMaxValue(maxValue);
    return slider;
}

}  // namespace Quellmarch::Scenes::Ui
