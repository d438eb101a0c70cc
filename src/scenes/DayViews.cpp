/*
 * Builds the buttons and views that lie over the running day and stores references to them in the
 * LevelController's fields. Four builders cover the tutorial, the end of the day, the pause menu
 * with its settings, and the offers with their notices. They share small helpers for cards,
 * overlays, titles, sliders and switches. Control flows back through listeners that call the
 * controller's methods, while the controller reaches the views through the stored references. The
 * views that cover the day are built hidden, so nothing blocks play at the start.
 */
#include "scenes/DayViews.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "level/LevelController.h"
#include "scenes/UiBuild.h"

namespace Quellmarch::Scenes {

namespace {

using Controllers::LevelController;
using engine::Color;
using engine::Vec2;

const Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
const Color kCard{0.12f, 0.14f, 0.17f, 0.96f};
const Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
// The parent's middle as anchor: positions given with it count from there, x to the right and y
// upwards. A title at {0, 210} in a card 520 high is 50 below the top edge.
const Vec2 kCentre{0.5f, 0.5f};

// An almost opaque box placed from its parent's middle. Views that sit at the bottom edge build
// their own box instead, because the anchor is fixed here.
engine::GameObject* Card(engine::World& w, const char* name, engine::Transform& parent, Vec2 position, Vec2 size) {
    engine::GameObject* box = Ui::MakeBox(w, name, parent, kCentre, position, size);
    box->AddComponent<engine::Image>()->color = kCard;
    return box;
}

// A full-screen view: a shade that takes the pointer, so nothing under it is pressed.
engine::GameObject* Overlay(engine::World& w, const char* name, engine::Transform& parent) {
    engine::GameObject* view = Ui::MakePanel(w, name, parent, {}, kShade);
    // Children can still be added to the hidden view; they appear with it when it is activated.
    view->SetActive(false);
    return view;
}

// Makes a button and attaches its action. The button is returned so that callers can hide it or
// store its object; many callers need neither.
engine::Button* Press(engine::World& w, const char* name, engine::Transform& parent, Vec2 anchor, Vec2 position,
                      Vec2 size, const char* caption, std::function<void()> action) {
    engine::Button* b = Ui::MakeButton(w, name, parent, anchor, position, size, caption);
    b->onClick.AddListener(std::move(action));
    return b;
}

// A gold label on the parent's centre line. Callers that want another colour, such as the defeat
// view, overwrite it on the returned text.
engine::Text* Title(engine::World& w, const char* name, engine::Transform& parent, Vec2 position, const char* text,
                    float size = 44.0f) {
    engine::Text* t = Ui::MakeLabel(w, name, parent, kCentre, position, {560.0f, 60.0f}, text, size);
    t->color = kGold;
    return t;
}

// A slider the player drags, with its caption on the left.
engine::Slider* Setting(engine::World& w, const char* name, const char* caption, engine::Transform& parent, float y,
                        float maxValue, bool wholeNumbers, std::function<void(float)> changed) {
    // The caption and the bar share the same y. Centred at -230 and 200 wide, the caption ends at
    // -130; the bar, centred at 40 and 300 wide, starts at -110. The joined name is a temporary
    // that lasts until the call ends, which is long enough for c_str().
    engine::Text* label = Ui::MakeLabel(w, (std::string(name) + "Label").c_str(), parent, kCentre, {-230.0f, y},
                                        {200.0f, 40.0f}, caption, 26.0f);
    label->alignment = engine::TextAlignment::MiddleLeft;
    engine::GameObject* box = Ui::MakeBox(w, name, parent, kCentre, {40.0f, y}, {300.0f, 26.0f});
    box->AddComponent<engine::Image>()->color = Color(0.25f, 0.27f, 0.3f, 1.0f);
    engine::GameObject* fill = Ui::MakePanel(w, "Fill", box->transform(), {}, Color(0.3f, 0.65f, 1.0f, 1.0f));
    // The fill and the knob ignore the pointer so that a drag starting on either reaches the box,
    // which carries the slider.
    fill->GetComponent<engine::Image>()->raycastTarget = false;
        // The slider stretches its handle over the bar's height; this is the extra.
    engine::GameObject* handle = Ui::MakeBox(w, "Handle", box->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {24.0f, 12.0f});
    auto* knob = handle->AddComponent<engine::Image>();
    knob->color = Color::White();
    knob->raycastTarget = false;
    auto* slider = box->AddComponent<engine::Slider>();
    // The slider works on these two rectangles, so both have to exist before it is set up.
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    slider->SetMaxValue(maxValue);
    slider->SetWholeNumbers(wholeNumbers);
    // Added after the range is set, so that an adjustment of the value made by the setters above
    // is not reported to the controller as the player's choice.
    slider->onValueChanged.AddListener(std::move(changed));
    return slider;
}

// An on/off switch: a button with the two named children, one shown.
engine::Button* Toggle(engine::World& w, const char* name, const char* caption, engine::Transform& parent, Vec2 position,
                       std::function<void()> action) {
    // Placed 38 above the switch: half of the switch's 44 plus half of the caption's 32, so the
    // two just touch.
    engine::Text* label = Ui::MakeLabel(w, (std::string(name) + "Label").c_str(), parent, kCentre,
                                        {position.x, position.y + 38.0f}, {200.0f, 32.0f}, caption, 22.0f);
    label->color = Color(0.85f, 0.85f, 0.85f, 1.0f);
    engine::GameObject* box = Ui::MakeBox(w, name, parent, kCentre, position, {120.0f, 44.0f});
    box->AddComponent<engine::Image>()->color = Color(0.25f, 0.27f, 0.3f, 1.0f);
    auto* button = box->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(action));
    // Both states are built over the same area and lie on top of each other, so code that flips
    // the switch has to show one and hide the other.
    engine::GameObject* on = Ui::MakePanel(w, "Toggle_Switch_On", box->transform(), {}, Color(0.2f, 0.65f, 0.3f, 1.0f));
    Ui::MakeLabel(w, "Text", on->transform(), kCentre, {0.0f, 0.0f}, {120.0f, 44.0f}, "ON", 24.0f);
    engine::GameObject* off = Ui::MakePanel(w, "Toggle_Switch_Off", box->transform(), {}, Color(0.45f, 0.2f, 0.2f, 1.0f));
    Ui::MakeLabel(w, "Text", off->transform(), kCentre, {0.0f, 0.0f}, {120.0f, 44.0f}, "OFF", 24.0f);
    // Both panels cover the box, which holds the button, so they must let the pointer through.
    on->GetComponent<engine::Image>()->raycastTarget = false;
    off->GetComponent<engine::Image>()->raycastTarget = false;
    // Starts as OFF. This is only the starting picture; no setting is read here.
    on->SetActive(false);
    return button;
}

// Builds the three ways a day can end: victory with its reward panels, the view for when no day is
// left to open, and defeat. Each is a separate overlay with its own reference, so the controller
// can show one without touching the others.
void BuildEndViews(engine::World& w, LevelController& day, engine::Transform& root) {
    // The button actions copy this plain pointer and do not keep the controller alive, so it has
    // to exist for as long as the buttons can be pressed.
    LevelController* d = &day;
    // Victory, while a day is still locked.
    engine::GameObject* victory = Overlay(w, "VictoryView", root);
    engine::GameObject* card = Card(w, "Card", victory->transform(), {0.0f, 0.0f}, {640.0f, 520.0f});
    engine::Transform& v = card->transform();
    Title(w, "Title", v, {0.0f, 210.0f}, "DAY SURVIVED");
    // The day's name and the two totals below are made with starting text; the stored references
    // let the controller put in the real figures.
    day.victoryDayText.Reset(Ui::MakeLabel(w, "DayName", v, kCentre, {0.0f, 160.0f}, {560.0f, 40.0f}, "", 28.0f));
    Ui::MakeLabel(w, "CoinsCaption", v, kCentre, {-120.0f, 95.0f}, {220.0f, 40.0f}, "Coins", 28.0f);
    day.collectedCoinsText.Reset(Ui::MakeLabel(w, "CollectedCoins", v, kCentre, {120.0f, 95.0f}, {220.0f, 40.0f}, "0", 30.0f));
    Ui::MakeLabel(w, "XpCaption", v, kCentre, {-120.0f, 45.0f}, {220.0f, 40.0f}, "Experience", 28.0f);
    day.collectedXpText.Reset(Ui::MakeLabel(w, "CollectedXp", v, kCentre, {120.0f, 45.0f}, {220.0f, 40.0f}, "0 XP", 30.0f));
    // The button's object is stored, not the button, so the whole offer can be shown or hidden at
    // once.
    day.GetMoreCoinsButton.Reset(
        Press(w, "GetMoreCoinsButton", v, kCentre, {-90.0f, -25.0f}, {240.0f, 56.0f}, "Coins x3 (advert)", [d] { d->GetMoreCoins(); })
            ->gameObject());
    engine::GameObject* triple = Ui::MakeBox(w, "Collected3XCoins", v, kCentre, {140.0f, -25.0f}, {180.0f, 56.0f});
    triple->AddComponent<engine::Image>()->color = Color(0.3f, 0.25f, 0.05f, 1.0f);
    day.collected3XCoinsText.Reset(Ui::MakeLabel(w, "Text", triple->transform(), kCentre, {0.0f, 0.0f}, {180.0f, 56.0f}, "", 28.0f));
    day.collected3XCoinsText.Get()->color = kGold;
    // The tripled amount has its own box to the right of the offer button and stays hidden until
    // there is a tripled amount to show.
    triple->SetActive(false);
    day.collected3XCoinsImage.Reset(triple);
    // The flag tells the controller how the day ended: the Home buttons of the victory and
    // finished views pass true, the one on the defeat view passes false.
    Press(w, "HomeButton", v, kCentre, {-190.0f, -200.0f}, {170.0f, 64.0f}, "Home", [d] { d->ExitGame(true); });
    Press(w, "ReplayButton", v, kCentre, {0.0f, -200.0f}, {170.0f, 64.0f}, "Replay", [d] { d->RestartTheGame(); });
    Press(w, "NextDayButton", v, kCentre, {190.0f, -200.0f}, {170.0f, 64.0f}, "Next Day", [d] { d->NextDay(); });
    // The hints sit above the button they point at.
    engine::Text* goNext = Ui::MakeLabel(w, "GoNextLevelTutorial", v, kCentre, {190.0f, -130.0f}, {220.0f, 60.0f},
                                         "Tap to go on!", 24.0f);
    // The hint shares x 190 with Next Day. Its centre is 70 above the button's, and half of 60
    // plus half of 64 is 62, so 8 units stay free between them.
    goNext->color = kGold;
    day.goNextLevelTutorial.Reset(goNext->gameObject());
    engine::Text* goHome = Ui::MakeLabel(w, "GoHomeTutorial", v, kCentre, {-190.0f, -130.0f}, {220.0f, 60.0f},
                                         "New gear at home!", 24.0f);
    goHome->color = kGold;
    // Placed over the Home button in the same way, at x -190.
    day.goHomeTutorial.Reset(goHome->gameObject());
    day.victoryView.Reset(victory);

    // A new item and a new level show beside the victory card.
    engine::GameObject* item = Card(w, "UnlockNewItemView", victory->transform(), {-470.0f, 60.0f}, {260.0f, 260.0f});
    Ui::MakeLabel(w, "Caption", item->transform(), kCentre, {0.0f, 100.0f}, {240.0f, 40.0f}, "New item!", 28.0f)->color = kGold;
    // The icon and the name are stored separately, because both change with the item that was
    // unlocked.
    day.unlockNewItemIconView.Reset(Ui::MakeImage(w, "Icon", item->transform(), kCentre, {0.0f, 5.0f}, {140.0f, 140.0f}, ""));
    day.unlockNewItemNameText.Reset(Ui::MakeLabel(w, "Name", item->transform(), kCentre, {0.0f, -100.0f}, {240.0f, 40.0f}, "", 24.0f));
    item->SetActive(false);
    day.unlockNewItemView.Reset(item);

    // The mirror image of the item panel, on the right. The two do not overlap, so one victory can
    // show both.
    engine::GameObject* level = Card(w, "UnlockNewLevelView", victory->transform(), {470.0f, 60.0f}, {260.0f, 260.0f});
    Ui::MakeLabel(w, "Caption", level->transform(), kCentre, {0.0f, 90.0f}, {240.0f, 40.0f}, "Level up!", 28.0f)->color = kGold;
    day.unlockNewLevelText.Reset(Ui::MakeLabel(w, "Level", level->transform(), kCentre, {0.0f, 15.0f}, {240.0f, 80.0f}, "", 64.0f));
    // Closes this panel alone through the controller; the victory card stays as it is.
    Press(w, "OkButton", level->transform(), kCentre, {0.0f, -85.0f}, {140.0f, 56.0f}, "OK", [d] { d->HideUnlockNewLevelView(); });
    level->SetActive(false);
    day.unlockNewLevelView.Reset(level);

    // Every day already open.
    engine::GameObject* finished = Overlay(w, "FinishedView", root);
    engine::GameObject* fcard = Card(w, "Card", finished->transform(), {0.0f, 0.0f}, {640.0f, 360.0f});
    Title(w, "Title", fcard->transform(), {0.0f, 120.0f}, "EVERY DAY SURVIVED");
    Ui::MakeLabel(w, "Text", fcard->transform(), kCentre, {0.0f, 30.0f}, {560.0f, 80.0f},
                  "The cure is ready. Replay any day from home.", 26.0f);
    Press(w, "HomeButton", fcard->transform(), kCentre, {-110.0f, -110.0f}, {180.0f, 64.0f}, "Home", [d] { d->ExitGame(true); });
    Press(w, "ReplayButton", fcard->transform(), kCentre, {110.0f, -110.0f}, {180.0f, 64.0f}, "Replay", [d] { d->RestartTheGame(); });
    day.finishedView.Reset(finished);

    // Defeat.
    engine::GameObject* failed = Overlay(w, "FailedView", root);
    engine::GameObject* lcard = Card(w, "Card", failed->transform(), {0.0f, 0.0f}, {640.0f, 360.0f});
    // Replaces the gold that Title sets with red.
    Title(w, "Title", lcard->transform(), {0.0f, 120.0f}, "YOU DIED")->color = Color(1.0f, 0.35f, 0.3f, 1.0f);
    Ui::MakeLabel(w, "Text", lcard->transform(), kCentre, {0.0f, 40.0f}, {560.0f, 60.0f},
                  "The coins you picked up go home with you.", 24.0f);
    Press(w, "HomeButton", lcard->transform(), kCentre, {-200.0f, -100.0f}, {170.0f, 64.0f}, "Home", [d] { d->ExitGame(false); });
    Press(w, "ReplayButton", lcard->transform(), kCentre, {0.0f, -100.0f}, {170.0f, 64.0f}, "Replay", [d] { d->RestartTheGame(); });
    // Home and Give up are different calls on the controller, so changing what one of them does
    // leaves the other as it was.
    Press(w, "GiveUpButton", lcard->transform(), kCentre, {200.0f, -100.0f}, {170.0f, 64.0f}, "Give up", [d] { d->Giveup(); });
    day.failedView.Reset(failed);
}

// Builds the pause menu and the settings. They are separate overlays under the same root, not one
// inside the other, so either can be shown without the other.
void BuildMenu(engine::World& w, LevelController& day, engine::Transform& root) {
    LevelController* d = &day;
    engine::GameObject* menu = Overlay(w, "MenuView", root);
    engine::GameObject* card = Card(w, "Card", menu->transform(), {0.0f, 0.0f}, {420.0f, 520.0f});
    engine::Transform& m = card->transform();
    Title(w, "Title", m, {0.0f, 205.0f}, "PAUSED");
    // The captions and the actions run in parallel: the entry at one index in both makes one
    // button. Adding an entry means extending both arrays and the loop's bound of 5.
    const char* captions[] = {"Resume", "Settings", "Replay", "Give up", "Quit"};
    std::function<void()> actions[] = {[d] { d->UnPauseGame(); }, [d] { d->OpenSettings(); },
                                       [d] { d->RestartTheGame(); }, [d] { d->Giveup(); }, [d] { d->Quit(); }};
    // Rows are 80 apart from y 115 down: 115, 35, -45, -125, -205. At a height of 64 that leaves
    // 16 between them. The object's name comes from the caption, so the fourth is called "Give
    // upButton", with the space.
    for (int i = 0; i < 5; ++i)
        Press(w, (std::string(captions[i]) + "Button").c_str(), m, kCentre, {0.0f, 115.0f - 80.0f * i},
              {300.0f, 64.0f}, captions[i], actions[i]);
    day.menuView.Reset(menu);

    // Created after the menu, so it draws over the menu if that is still open when the settings
    // appear.
    engine::GameObject* settings = Overlay(w, "SettingsView", root);
    engine::GameObject* scard = Card(w, "Card", settings->transform(), {0.0f, 0.0f}, {700.0f, 620.0f});
    engine::Transform& s = scard->transform();
    Title(w, "Title", s, {0.0f, 265.0f}, "SETTINGS");
    // Sound, music and camera speed run up to 1 in fractions, and each drag goes straight to the
    // controller through the listener.
    day.soundSlider.Reset(Setting(w, "SoundSlider", "Sound", s, 185.0f, 1.0f, false, [d](float v) { d->ChangeSoundVolume(v); }));
    day.musicSlider.Reset(Setting(w, "MusicSlider", "Music", s, 120.0f, 1.0f, false, [d](float v) { d->ChangeMusicVolume(v); }));
    day.cameraSpeedSlider.Reset(
        Setting(w, "CameraSpeedSlider", "Camera speed", s, 55.0f, 1.0f, false, [d](float v) { d->ChangeCameraSpeed(v); }));
    // The highest quality index: three levels give 2. With no levels at all it gives 0 and not -1,
    // so the slider's maximum is never negative.
    const int top = w.quality.count() > 0 ? w.quality.count() - 1 : 0;
    // Whole numbers only, so that the value can stand for a quality index; it still reaches the
    // controller as a float.
    day.graphicSlider.Reset(Setting(w, "GraphicSlider", "Graphics", s, -10.0f, static_cast<float>(top), true,
                                    [d](float v) { d->ChangeGraphics(v); }));
    // Shows the chosen level in words beside the bar. The bar ends at x 190 and this label starts
    // at 195.
    engine::Text* levelName = Ui::MakeLabel(w, "GraphicLevelText", s, kCentre, {270.0f, -10.0f}, {150.0f, 40.0f}, "", 24.0f);
    levelName->color = kGold;
    day.graphicLevelText.Reset(levelName);
    // The three switches are 210 apart, which leaves 10 between captions that are 200 wide.
    day.autoGraphic.Reset(Toggle(w, "AutoGraphic", "Auto graphics", s, {-210.0f, -120.0f}, [d] { d->ToggleAutoGraphic(); }));
    day.specialEffect.Reset(Toggle(w, "SpecialEffect", "Special effects", s, {0.0f, -120.0f}, [d] { d->ToggleSpecialEffect(); }));
    day.vibration.Reset(Toggle(w, "Vibration", "Vibration", s, {210.0f, -120.0f}, [d] { d->ToggleVibration(); }));
    // Goes through the controller instead of hiding the view here, so that the controller can do
    // whatever closing needs.
    Press(w, "CloseButton", s, kCentre, {0.0f, -245.0f}, {220.0f, 64.0f}, "Close", [d] { d->CloseSettings(); });
    day.settingsView.Reset(settings);
}

// Builds the guide's chat box and the hints that point at the controls. The chat box and each hint
// have their own references, so a tutorial step can combine them freely, but all of them hang
// under one panel and vanish together with it.
void BuildTutorial(engine::World& w, LevelController& day, engine::Transform& root) {
    LevelController* d = &day;
    // Made without a shade colour, unlike the overlays, so the day stays visible behind the
    // guide's words.
    engine::GameObject* tutorial = Ui::MakePanel(w, "TutorialView", root);
    tutorial->SetActive(false);
    engine::Transform& t = tutorial->transform();
    // The guide's words in a box low on the screen, clear of the controls' middle.
    auto* chatRect = engine::RectTransform::Create(w, "TutorialChatView", &t);
    // Anchored to the middle of the bottom edge, so the box keeps its height above that edge
    // whatever the screen's shape.
    chatRect->Place({0.5f, 0.0f}, {-20.0f, 210.0f}, {620.0f, 250.0f});
    engine::GameObject* guide = Ui::MakePanel(w, "GuideContent", chatRect->transform(), {}, kCard);
    // The same portrait is made twice, over the box's left and right top corners, so that the
    // guide can change sides by showing one and hiding the other.
    day.avatarGuideLeftTutorial.Reset(
        Ui::MakeImage(w, "AvatarGuideLeft", guide->transform(), {0.0f, 1.0f}, {0.0f, 135.0f}, {100.0f, 130.0f}, "portrait_guide")
            ->gameObject());
    day.avatarGuideRightTutorial.Reset(
        Ui::MakeImage(w, "AvatarGuideRight", guide->transform(), {1.0f, 1.0f}, {0.0f, 135.0f}, {100.0f, 130.0f}, "portrait_guide")
            ->gameObject());
    engine::Text* words = Ui::MakeLabel(w, "GuideText", guide->transform(), kCentre, {0.0f, 25.0f}, {580.0f, 190.0f}, "", 20.0f);
    // The words start at the top left so that texts of different lengths begin at the same place.
    words->alignment = engine::TextAlignment::UpperLeft;
    day.guideTextContentTutorial.Reset(words);
    Press(w, "NextButton", guide->transform(), {1.0f, 0.0f}, {-80.0f, 35.0f}, {140.0f, 50.0f}, "Next", [d] { d->NextTutorial(); });
    // The content and the surrounding chat view are stored separately, so the words can be hidden
    // while the chat view stays active.
    day.guideContentTutorial.Reset(guide);
    day.tutorialChatView.Reset(chatRect->gameObject());

    // Pointers at what each step is about.
    auto tip = [&](const char* name, Vec2 anchor, Vec2 position, const char* text) {
        engine::Text* label = Ui::MakeLabel(w, name, t, anchor, position, {260.0f, 50.0f}, text, 24.0f);
        label->color = kGold;
        // Each hint starts hidden on its own, so activating the tutorial panel does not show all
        // eight at once.
        label->gameObject()->SetActive(false);
        return label->gameObject();
    };
    day.arrowTutorial.Reset(tip("ArrowTutorial", {0.5f, 0.5f}, {0.0f, 150.0f}, "Follow the arrow"));
    // The hints for the stick and for the aim and grenade buttons use the bottom corners those
    // controls keep to, so they stay near them when the screen's proportions differ.
    day.moveJoystickTutorial.Reset(tip("MoveJoystickTutorial", {0.0f, 0.0f}, {200.0f, 300.0f}, "Drag to move"));
    day.aimControllerTutorial.Reset(tip("AimControllerTutorial", {1.0f, 0.0f}, {-200.0f, 300.0f}, "Aim button"));
    day.cameraJoystickTutorial.Reset(tip("CameraJoystickTutorial", {0.5f, 0.5f}, {250.0f, 60.0f}, "Drag to look"));
    day.pickGrenadeTutorial.Reset(tip("PickGrenadeTutorial", {1.0f, 0.0f}, {-320.0f, 300.0f}, "Grenade button"));
    day.throwGrenadeTutorial.Reset(tip("ThrowGrenadeTutorial", {1.0f, 0.0f}, {-200.0f, 380.0f}, "Throw!"));
    // This hint and the next hang from the top centre, lower than the HUD's area figures: infected
    // to the right, purified to the left, matching the order of the two numbers.
    day.infectedAreasTutorial.Reset(tip("InfectedAreasTutorial", {0.5f, 1.0f}, {80.0f, -120.0f}, "Infected areas"));
    day.clearAreasTutorial.Reset(tip("ClearAreasTutorial", {0.5f, 1.0f}, {-330.0f, -120.0f}, "Purified areas"));
    day.tutorialView.Reset(tutorial);
}

// Takes two parents. The pause and advert buttons go on hud, which is below the views' canvas, so
// an open overlay covers them; the notices go on root with the other views.
void BuildOffers(engine::World& w, LevelController& day, engine::Transform& root, engine::Transform& hud) {
    LevelController* d = &day;
    engine::Button* pause = Press(w, "PauseButton", hud, {0.5f, 1.0f}, {-10.0f, -45.0f}, {56.0f, 56.0f}, "II",
                                  [d] { d->PauseGame(); });
    (void)pause;
    engine::Button* ammo = Press(w, "GetMoreAmmoButton", hud, {1.0f, 1.0f}, {-190.0f, -45.0f}, {190.0f, 56.0f},
                                 "+Ammo (advert)", [d] { d->GetMoreAmmo(); });
    // The ammo and grenade offers start hidden, and the controller holds their objects to show
    // each one by itself. The pause button is visible from the start and its reference is not
    // stored.
    ammo->gameObject()->SetActive(false);
    day.GetMoreAmmoButton.Reset(ammo->gameObject());
    // 65 below the ammo offer with a height of 56, so 9 units separate the two and both can be
    // shown together.
    engine::Button* grenade = Press(w, "GetMoreGrenadeButton", hud, {1.0f, 1.0f}, {-190.0f, -110.0f}, {190.0f, 56.0f},
                                    "+Grenade (advert)", [d] { d->GetMoreGrenade(); });
    grenade->gameObject()->SetActive(false);
    day.GetMoreGrenadeButton.Reset(grenade->gameObject());

    // One card serves two states: waiting, with the title and the dots, and no advert, with the
    // message and a Close button. It is built in the waiting state.
    engine::GameObject* waiting = Overlay(w, "AdsLoadingView", root);
    engine::GameObject* card = Card(w, "Card", waiting->transform(), {0.0f, 0.0f}, {520.0f, 260.0f});
    day.AdsLoadingTitleView.Reset(Title(w, "Title", card->transform(), {0.0f, 70.0f}, "Loading the advert...", 32.0f)->gameObject());
    engine::Text* busy = Ui::MakeLabel(w, "Indicator", card->transform(), kCentre, {0.0f, 0.0f}, {200.0f, 50.0f}, "...", 40.0f);
    day.adsIndicatorView.Reset(busy->gameObject());
    engine::Text* notAvailable = Ui::MakeLabel(w, "AdsNotAvailableText", card->transform(), kCentre, {0.0f, 10.0f},
                                               {480.0f, 80.0f}, "No advert can be shown now. Try again later.", 24.0f);
    // The message takes the same place as the dots, so it stays hidden while they are shown.
    notAvailable->gameObject()->SetActive(false);
    day.adsNotAvailableText.Reset(notAvailable);
    engine::Button* close = Press(w, "AdsCloseButton", card->transform(), kCentre, {0.0f, -80.0f}, {160.0f, 56.0f}, "Close",
                                  [d] { d->closead(); });
    // Hidden along with the message: until it is shown, the waiting card has no button that
    // dismisses it.
    close->gameObject()->SetActive(false);
    day.adsCloseView.Reset(close->gameObject());
    day.AdsLoadingView.Reset(waiting);

    // Made after the advert view under the same root, so the connection notice appears on top if
    // both are active.
    engine::GameObject* offline = Overlay(w, "NoNetworkConnectionView", root);
    engine::GameObject* ocard = Card(w, "Card", offline->transform(), {0.0f, 0.0f}, {520.0f, 240.0f});
    Ui::MakeLabel(w, "Text", ocard->transform(), kCentre, {0.0f, 40.0f}, {480.0f, 80.0f},
                  "No network connection. Check it and try again.", 24.0f);
    Press(w, "OkButton", ocard->transform(), kCentre, {0.0f, -65.0f}, {160.0f, 56.0f}, "OK",
          [d] { d->CloseNoNetworkConnectionView(); });
    day.NoNetworkConnectionView.Reset(offline);

    // The new-zombie showcase leaves the world visible: no shade.
    engine::GameObject* showcase = Ui::MakePanel(w, "ZombieShowcaseView", root);
    showcase->SetActive(false);
    // Not made with Card, which places from the middle: this box is anchored to the bottom edge to
    // leave the centre of the screen free for the zombie.
    engine::GameObject* scard = Ui::MakeBox(w, "Card", showcase->transform(), {0.5f, 0.0f}, {0.0f, 150.0f}, {700.0f, 220.0f});
    scard->AddComponent<engine::Image>()->color = kCard;
    engine::Text* title = Title(w, "Title", scard->transform(), {0.0f, 75.0f}, "NEW ZOMBIE", 34.0f);
    auto* tween = title->gameObject()->AddComponent<engine::Tween>();
    // The title grows from 0.6 of its size to full size. The tween itself is stored, not just its
    // object, so the controller can drive the animation.
    tween->property = engine::Tween::Property::Scale;
    tween->from = engine::Vec3(0.6f);
    tween->to = engine::Vec3(1.0f);
    day.zombieShowcaseTitleView.Reset(tween);
    // The name and the description are filled in by the controller for the zombie being
    // introduced, so this one view serves for every kind.
    day.zombieShowcaseName.Reset(Ui::MakeLabel(w, "Name", scard->transform(), kCentre, {0.0f, 30.0f}, {660.0f, 40.0f}, "", 28.0f));
    engine::Text* about = Ui::MakeLabel(w, "Description", scard->transform(), kCentre, {0.0f, -30.0f}, {660.0f, 70.0f}, "", 20.0f);
    day.zombieShowcaseDescription.Reset(about);
    Press(w, "CloseButton", scard->transform(), kCentre, {0.0f, -85.0f}, {160.0f, 44.0f}, "Got it",
          [d] { d->CloseZombieShowcaseView(); });
    day.zombieShowcaseView.Reset(showcase);
}

}  // namespace

// Has to run while the caller's build is still open, since it fills the fields the controller
// expects when it wakes.
void BuildDayViews(engine::World& w, LevelController& day) {
    // Above the controls (0) and the HUD (1): offers and hints on the HUD
    // canvas, the views that cover the day on one of their own.
    engine::Canvas* hud = Ui::MakeCanvas(w, "DayButtons", 2);
    engine::Canvas* views = Ui::MakeCanvas(w, "DayViews", 3);
    // The root that the four builders share. Order under it decides what covers what, so a new
    // view's place in the calls below matters.
    engine::Transform& root = views->transform();
    // Later views draw over earlier ones: the advert's waiting view covers an end view.
    BuildTutorial(w, day, root);
    BuildEndViews(w, day, root);
    BuildMenu(w, day, root);
    BuildOffers(w, day, root, hud->transform());
}

}  // namespace Quellmarch::Scenes
