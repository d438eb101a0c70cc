#pragma once
// One cell of the zig-zag day list: either one day or an upper and a lower
// day, each with its name, its state as a background picture and what it
// brings new (a zombie kind or an unlocked item). The background images
// carry the buttons that start a day.

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollCell.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quellmarch {

struct LevelScriptable;

// Index into a cell's status pictures.
enum class DayStatus { Uncompleted = 0, Completed = 1, Current = 2 };

class LevelCellView final : public engine::ScrollCell {
public:
    std::array<std::string, 3> backgroundStatus;  // sprite per DayStatus
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Image> backgroundImage;  // carries a Button
    engine::Handle<engine::Image> unlockedImage;
    engine::Handle<engine::Text> unlockedText;
    engine::Handle<engine::Text> upperNameText;
    engine::Handle<engine::Image> upperBackgroundImage;
    engine::Handle<engine::Image> upperUnlockedImage;
    engine::Handle<engine::Text> upperUnlockedText;
    engine::Handle<engine::Text> lowerNameText;
    engine::Handle<engine::Image> lowerBackgroundImage;
    engine::Handle<engine::Image> lowerUnlockedImage;
    engine::Handle<engine::Text> lowerUnlockedText;
    engine::Handle<engine::GameObject> tutorialView;  // pointer to the first day

    void SetDay(const LevelScriptable& day, int status, bool showPointer, const std::string& icon,
                const std::string& text);
    // lower is none when the list ends on the upper day.
    void SetDayPair(const LevelScriptable& upper, int upperStatus, const LevelScriptable* lower, int lowerStatus,
                    const std::string& upperIcon, const std::string& lowerIcon, const std::string& upperText,
                    const std::string& lowerText);
};

}  // namespace Quellmarch
