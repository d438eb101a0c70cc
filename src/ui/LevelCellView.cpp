/*
 * Fills one list cell in one of two layouts, a single day or an upper and a lower day, using two
 * sets of widgets that sit side by side in the same cell. SetDay and SetDayPair each write their
 * own texts and pictures, then switch the names and backgrounds of both layouts on or off, because
 * the cell may have shown the other layout before. The helpers skip a widget whose handle yields
 * nothing, so the remaining parts are still filled.
 */
#include "ui/LevelCellView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelScriptable.h"

namespace Quellmarch {

namespace {

template <class T>
void Show(const engine::Handle<T>& c, bool shown) {
    if (T* t = c.Get()) t->gameObject()->SetActive(shown);
}
void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}
// The status serves as an array index, so it is checked against 0 to 2 first. Out of range gives
// the static empty string, which outlives the call and keeps the returned reference valid.
const std::string& StatusPicture(const std::array<std::string, 3>& pictures, int status) {
    static const std::string none;
    return status >= 0 && status < 3 ? pictures[static_cast<size_t>(status)] : none;
}
void SetBackground(const engine::Handle<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.Get()) i->sprite = sprite;
}
// A novelty picture pushes the name down under it.
void SetNovelty(const engine::Handle<engine::Image>& image, const engine::Handle<engine::Text>& name,
                const std::string& icon) {
    if (engine::Image* i = image.Get()) {
        i->sprite = icon;
        i->gameObject()->SetActive(!icon.empty());
    }
    // Set in both cases, so a cell that showed a novelty earlier gets its centred name back once
    // the icon is empty.
    if (engine::Text* n = name.Get())
        n->alignment = icon.empty() ? engine::TextAlignment::MiddleCenter : engine::TextAlignment::LowerCenter;
}

}  // namespace

void LevelCellView::SetDay(const LevelScriptable& day, int status, bool showPointer, const std::string& icon,
                           const std::string& text) {
    SetText(nameText, day.name);
    SetBackground(backgroundImage, StatusPicture(backgroundStatus, status));
    Show(nameText, true);
    Show(backgroundImage, true);
    Show(upperNameText, false);
    Show(upperBackgroundImage, false);
    Show(lowerNameText, false);
    Show(lowerBackgroundImage, false);
    if (engine::GameObject* p = tutorialView.Get()) p->SetActive(showPointer);
    SetNovelty(unlockedImage, nameText, icon);
    SetText(unlockedText, text);
}

void LevelCellView::SetDayPair(const LevelScriptable& upper, int upperStatus, const LevelScriptable* lower,
                               int lowerStatus, const std::string& upperIcon, const std::string& lowerIcon,
                               const std::string& upperText, const std::string& lowerText) {
    SetText(upperNameText, upper.name);
    SetBackground(upperBackgroundImage, StatusPicture(backgroundStatus, upperStatus));
    SetText(upperUnlockedText, upperText);
    // With no lower day the old lower name and background picture stay in their widgets; the Show
    // calls below hide them.
    if (lower) {
        SetText(lowerNameText, lower->name);
        SetBackground(lowerBackgroundImage, StatusPicture(backgroundStatus, lowerStatus));
        SetText(lowerUnlockedText, lowerText);
    }
    Show(nameText, false);
    Show(backgroundImage, false);
    Show(upperNameText, true);
    Show(upperBackgroundImage, true);
    Show(lowerNameText, lower != nullptr);
    Show(lowerBackgroundImage, lower != nullptr);
    SetNovelty(upperUnlockedImage, upperNameText, upperIcon);
    SetNovelty(lowerUnlockedImage, lowerNameText, lowerIcon);
}

}  // namespace Quellmarch
