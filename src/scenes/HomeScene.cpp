#include "scenes/HomeScene.h"

#include <vector>

#include "combat/definitions/ChampionScriptable.h"
#include "data/DataController.h"
#include "level/SceneController.h"
#include "ui/HomeTutorial.h"
#include "ui/LevelCellView.h"
#include "ui/ScrollerController.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuild.h"
#include "ui/EquipmentUI.h"
#include "ui/WeaponCellView.h"
#include "ui/WeaponScrollerController.h"

namespace Quellmarch::Scenes {

namespace {

using engine::Vec2;
using Ui::MakeBox;
using Ui::MakeButton;
using Ui::MakeImage;
using Ui::MakeLabel;

const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kTopLeft{0.0f, 1.0f};

// Boxes are placed by a corner or edge: MakeBox puts the box's pivot on its
// anchor, so anchor (0, 0.5) places the left edge, (1, 1) the top-right corner.
// Every control keeps clear of every other one, and pointers (pictures that
// take no clicks) are added after what they point at, so they draw over it.

// A shop cell, 700 x 80: the item's select button on the left, then four
// upgrade rows (or the lock notice) side by side.
engine::GameObject* CellTree(engine::World& world) {
    engine::RectTransform* root = engine::RectTransform::Create(world, "WeaponCell");
    root->sizeDelta = {700.0f, WeaponScrollerController::kCellSize};
    auto* cell = root->gameObject()->AddComponent<WeaponCellView>();
    engine::Transform& t = root->transform();
    MakeImage(world, "Background", t, kCentre, {0.0f, 0.0f}, {700.0f, 76.0f}, "ui/cell_background");

    cell->weaponButton = MakeButton(world, "SelectButton", t, {0.0f, 0.5f}, {6.0f, 0.0f}, {170.0f, 72.0f}, "",
                                    "ui/cell_weapon_frame");
    cell->weaponButton.Get()->onClick.AddPersistentListener(cell, "SelectWeapon", &WeaponCellView::SelectWeapon);
    engine::Transform& select = cell->weaponButton.Get()->transform();
    cell->weaponIcon = MakeImage(world, "WeaponIcon", select, kCentre, {0.0f, 10.0f}, {150.0f, 44.0f}, "");
    cell->secondaryWeaponIcon = MakeImage(world, "SecondaryWeaponIcon", select, kCentre, {0.0f, 10.0f},
                                          {150.0f, 44.0f}, "");
    cell->selectedWeaponIcon = MakeImage(world, "SelectedWeaponIcon", select, {1.0f, 1.0f}, {-4.0f, -4.0f},
                                         {22.0f, 22.0f}, "ui/equipped_mark");
    cell->nameText = MakeLabel(world, "NameText", select, {0.5f, 0.0f}, {0.0f, 3.0f}, {164.0f, 18.0f}, "", 14.0f);

    // Right of the select button: x 184 to 694 of the cell.
    engine::GameObject* lock = MakeBox(world, "LockView", t, {1.0f, 0.5f}, {-6.0f, 0.0f}, {510.0f, 72.0f});
    lock->AddComponent<engine::Image>()->sprite = "ui/lock_background";
    cell->lockView = lock;
    cell->lockText = MakeLabel(world, "LockText", lock->transform(), kCentre, {0.0f, 0.0f}, {500.0f, 60.0f}, "", 18.0f);

    engine::GameObject* power = MakeBox(world, "WeaponPowerView", t, {1.0f, 0.5f}, {-6.0f, 0.0f}, {510.0f, 72.0f});
    cell->weaponPowerView = power;
    for (int r = 0; r < 4; ++r) {
        // A row, 122 x 72: the track's name, its value and the next one, the upgrade button under them.
        engine::GameObject* row = MakeBox(world, "Row" + std::to_string(r), power->transform(), {0.0f, 0.5f},
                                          {4.0f + 126.0f * static_cast<float>(r), 0.0f}, {122.0f, 72.0f});
        engine::Transform& rt = row->transform();
        cell->valueLabel.push_back(
            MakeLabel(world, "ValueLabel", rt, {0.5f, 1.0f}, {0.0f, -1.0f}, {118.0f, 16.0f}, "", 13.0f));
        cell->valueIcon.push_back(MakeImage(world, "ValueIcon", rt, {0.0f, 0.5f}, {3.0f, 6.0f}, {16.0f, 16.0f}, ""));
        cell->valueText.push_back(
            MakeLabel(world, "ValueText", rt, {0.0f, 0.5f}, {20.0f, 6.0f}, {46.0f, 18.0f}, "", 14.0f));
        cell->nextValueIcon.push_back(
            MakeImage(world, "NextValueIcon", rt, {0.0f, 0.5f}, {67.0f, 6.0f}, {10.0f, 10.0f}, "ui/arrow_up"));
        cell->nextValueText.push_back(
            MakeLabel(world, "NextValueText", rt, {0.0f, 0.5f}, {78.0f, 6.0f}, {42.0f, 18.0f}, "", 14.0f));
        engine::Button* up = MakeButton(world, "UpdateValueButton", rt, {0.5f, 0.0f}, {0.0f, 3.0f},
                                        {116.0f, 25.0f}, "", "ui/upgrade_button");
        up->onClick.AddPersistentListener(cell, "UpdateButtons", &WeaponCellView::UpdateButtons, r);
        cell->updateValueButton.push_back(up);
        engine::Text* cost = up->gameObject()->GetComponentInChildren<engine::Text>();
        cost->fontSize = 16.0f;
        cell->updateValueCost.push_back(cost);
    }
    // The upgrade pointer at the first row's button, the weapon pointer at the select button's corner.
    cell->tutorialView = MakeImage(world, "TutorialView", t, {0.0f, 0.0f}, {274.0f, 2.0f}, {34.0f, 34.0f},
                                   "ui/tutorial_pointer")->gameObject();
    cell->tutorialWeaponView = MakeImage(world, "TutorialWeaponView", t, {0.0f, 0.0f}, {140.0f, 2.0f},
                                         {34.0f, 34.0f}, "ui/tutorial_pointer")->gameObject();
    cell->switchWeapon = engine::MakeAudioClip("ui/switch_weapon", 0.4f);
    cell->updateWeapon = engine::MakeAudioClip("ui/update_weapon", 0.6f);
    return root->gameObject();
}

// An equipped-item slot, 180 x 90 from its top-left corner: the empty picture,
// the item's picture, its frame and its name along the bottom.
void MakeSlot(engine::World& world, engine::Transform& parent, const std::string& name, Vec2 position,
              engine::Handle<engine::Image>& holder, engine::Handle<engine::Image>& picture,
              engine::Handle<engine::Image>& highlight, engine::Handle<engine::Text>& label) {
    engine::GameObject* box = MakeBox(world, name, parent, kTopLeft, position, {180.0f, 90.0f});
    engine::Transform& t = box->transform();
    holder = MakeImage(world, name + "Holder", t, kCentre, {0.0f, 0.0f}, {180.0f, 90.0f}, "ui/slot_" + name);
    highlight = MakeImage(world, name + "HighLight", t, kCentre, {0.0f, 0.0f}, {180.0f, 90.0f}, "ui/slot_highlight");
    // Left of centre, so a count badge fits in the top-right corner.
    picture = MakeImage(world, name + "Picture", t, kCentre, {-14.0f, 10.0f}, {130.0f, 50.0f}, "");
    label = MakeLabel(world, name + "Name", t, {0.5f, 0.0f}, {0.0f, 4.0f}, {172.0f, 20.0f}, "", 15.0f);
}

// One day, 190 x 100 from its cell's start: the novelty's name on top, its
// picture, the day's name along the bottom. Days of neighbouring cells lie at
// other heights, so a box may reach past its 100-wide cell into the next; it
// starts where its cell starts, so the day scrolled to the list's start is
// seen whole.
void MakeDay(engine::World& world, engine::Transform& parent, const std::string& name, Vec2 position,
             engine::Handle<engine::Text>& label, engine::Handle<engine::Image>& background,
             engine::Handle<engine::Image>& novelty, engine::Handle<engine::Text>& noveltyName) {
    const Vec2 size{190.0f, 100.0f};
    position.x += size.x * 0.5f - ScrollerController::kCellSize * 0.5f;
    engine::GameObject* box = MakeBox(world, name + "BackgroundImage", parent, kCentre, position, size);
    auto* image = box->AddComponent<engine::Image>();
    box->AddComponent<engine::Button>();
    background = image;
    engine::Transform& t = box->transform();
    noveltyName = MakeLabel(world, name + "UnlockedText", t, {0.5f, 1.0f}, {0.0f, -3.0f}, {184.0f, 16.0f}, "", 13.0f);
    novelty = MakeImage(world, name + "UnlockedImage", t, kCentre, {0.0f, 6.0f}, {44.0f, 40.0f}, "");
    // The name is a sibling, so hiding the background also leaves the name to its own switch.
    label = MakeLabel(world, name + "NameText", parent, kCentre, position, {184.0f, size.y - 8.0f}, "", 15.0f);
}

// A cell of the day list: one day in the middle, or an upper and a lower day.
engine::GameObject* DayCellTree(engine::World& world) {
    engine::RectTransform* root = engine::RectTransform::Create(world, "LevelCell");
    root->sizeDelta = {ScrollerController::kCellSize, 440.0f};
    auto* cell = root->gameObject()->AddComponent<LevelCellView>();
    cell->backgroundStatus = {"ui/day_locked", "ui/day_completed", "ui/day_current"};
    engine::Transform& t = root->transform();
    MakeDay(world, t, "", {0.0f, 0.0f}, cell->nameText, cell->backgroundImage, cell->unlockedImage,
            cell->unlockedText);
    MakeDay(world, t, "Upper", {0.0f, 110.0f}, cell->upperNameText, cell->upperBackgroundImage,
            cell->upperUnlockedImage, cell->upperUnlockedText);
    MakeDay(world, t, "Lower", {0.0f, -110.0f}, cell->lowerNameText, cell->lowerBackgroundImage,
            cell->lowerUnlockedImage, cell->lowerUnlockedText);
    // Inside the single day's background: a pair cell hides that, so a
    // recycled cell never points at the lower day of a pair.
    cell->tutorialView = MakeImage(world, "TutorialView", cell->backgroundImage.Get()->transform(), {1.0f, 1.0f},
                                   {-4.0f, -4.0f}, {40.0f, 40.0f}, "ui/tutorial_pointer")->gameObject();
    return root->gameObject();
}

}  // namespace

engine::Template DayCellTemplate() { return [](engine::World& world) { return DayCellTree(world); }; }

engine::Template WeaponCellTemplate() { return [](engine::World& world) { return CellTree(world); }; }

EquipmentUI* BuildEquipmentScreen(engine::World& world, engine::Transform& parent,
                                  std::shared_ptr<const Character_Controller::ChampionScriptable> champion) {
    engine::GameObject* screen = Ui::MakePanel(world, "EquipmentView", parent, "ui/equipment_background");
    screen->SetActive(false);  // components wake when the screen is first shown
    engine::Transform& t = screen->transform();
    auto* ui = screen->AddComponent<EquipmentUI>();
    ui->character = std::move(champion);

    // Champion, left column, from the top-left corner.
    ui->characterName = MakeLabel(world, "CharacterName", t, kTopLeft, {20.0f, -100.0f}, {380.0f, 40.0f}, "", 30.0f);
    ui->characterLevel = MakeLabel(world, "CharacterLevel", t, kTopLeft, {20.0f, -142.0f}, {380.0f, 60.0f}, "", 26.0f);
    ui->characterLevelProgressSlider =
        Ui::MakeBar(world, "CharacterLevelProgressSlider", t, kTopLeft, {40.0f, -208.0f}, {340.0f, 16.0f}, 200.0f);
    ui->characterLevelProgress =
        MakeLabel(world, "CharacterLevelProgress", t, kTopLeft, {40.0f, -226.0f}, {340.0f, 24.0f}, "", 18.0f);
    ui->characterHealthSlider =
        Ui::MakeBar(world, "CharacterHealthSlider", t, kTopLeft, {40.0f, -258.0f}, {340.0f, 16.0f}, 100.0f);
    ui->characterHealth = MakeLabel(world, "CharacterHealth", t, kTopLeft, {40.0f, -276.0f}, {340.0f, 24.0f}, "", 18.0f);
    // The balance, top right, left of the free-coins offer.
    ui->coins = MakeLabel(world, "Coins", t, {1.0f, 1.0f}, {-212.0f, -20.0f}, {140.0f, 40.0f}, "0", 28.0f);
    MakeImage(world, "CoinsIcon", t, {1.0f, 1.0f}, {-356.0f, -24.0f}, {32.0f, 32.0f}, "ui/coin");

    // Equipped items, two by two under the champion.
    MakeSlot(world, t, "PrimaryWeapon", {20.0f, -318.0f}, ui->primaryWeaponHolder, ui->primaryWeapon,
             ui->primaryWeaponHighLight, ui->primaryWeaponName);
    MakeSlot(world, t, "SecondaryWeapon", {210.0f, -318.0f}, ui->secondaryWeaponHolder, ui->secondaryWeapon,
             ui->secondaryWeaponHighLight, ui->secondaryWeaponName);
    MakeSlot(world, t, "Grenade", {20.0f, -418.0f}, ui->grenadeHolder, ui->grenade, ui->grenadeHighLight,
             ui->grenadeName);
    MakeSlot(world, t, "MeleeWeapon", {210.0f, -418.0f}, ui->meleeWeaponHolder, ui->meleeWeapon,
             ui->meleeWeaponHighLight, ui->meleeWeaponName);
    // In the grenade slot's top-right corner, clear of its name.
    engine::GameObject* countBack = MakeBox(world, "GrenadeNumberBackground", t, kTopLeft, {162.0f, -422.0f},
                                            {34.0f, 26.0f});
    countBack->AddComponent<engine::Image>()->color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    ui->grenadeNumberBackground = countBack;
    ui->grenadeNumber = MakeLabel(world, "GrenadeNumber", countBack->transform(), kCentre, {0.0f, 0.0f},
                                  {34.0f, 26.0f}, "", 17.0f);

    // The four tabs over the shop list, right-aligned with it; each tab's children are its selected look.
    static const char* const kTabs[] = {"PRIMARY", "SECONDARY", "GRENADES", "MELEE"};
    engine::Handle<engine::Button>* tabs[] = {&ui->tab1, &ui->tab2, &ui->tab3, &ui->tab4};
    auto tabRight = [](int k) { return -20.0f - 170.0f * static_cast<float>(3 - k); };
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* box =
            MakeBox(world, "Tab" + std::to_string(k + 1), t, {1.0f, 1.0f}, {tabRight(k), -140.0f}, {165.0f, 50.0f});
        box->AddComponent<engine::Image>()->sprite = "ui/tab";
        auto* button = box->AddComponent<engine::Button>();
        button->onClick.AddPersistentListener(ui, "SwitchTab", &EquipmentUI::SwitchTab, k + 1);
        MakeImage(world, "Selected", box->transform(), kCentre, {0.0f, 0.0f}, {165.0f, 50.0f}, "ui/tab_selected")
            ->gameObject()
            ->SetActive(k == 0);
        // Beside the tab, not under it, so it stays when the tab is not selected.
        MakeLabel(world, std::string("Caption") + kTabs[k], t, {1.0f, 1.0f}, {tabRight(k), -140.0f}, {165.0f, 50.0f},
                  kTabs[k], 20.0f);
        *tabs[k] = button;
    }

    // The shop list.
    engine::GameObject* listBox = MakeBox(world, "WeaponScroller", t, {1.0f, 1.0f}, {-20.0f, -198.0f}, {700.0f, 504.0f});
    listBox->GetComponent<engine::RectTransform>()->clipChildren = true;
    listBox->AddComponent<engine::AudioSource>();
    auto* scroller = listBox->AddComponent<engine::ScrollList>();
    scroller->spacing = 6.0f;
    auto* shop = listBox->AddComponent<WeaponScrollerController>();
    shop->myScroller = scroller;
    shop->weaponCellViewPrefab = WeaponCellTemplate();

    // The guide pointers above the tabs they point at (upgrades start on the
    // secondary tab), after the tabs and the list so they draw over them.
    ui->tutorialUpdateView = MakeImage(world, "TutorialUpdateView", t, {1.0f, 1.0f}, {tabRight(1) - 52.0f, -76.0f},
                                       {60.0f, 60.0f}, "ui/tutorial_pointer")->gameObject();
    ui->tutorialGrenadeView = MakeImage(world, "TutorialGrenadeView", t, {1.0f, 1.0f}, {tabRight(2) - 52.0f, -76.0f},
                                        {60.0f, 60.0f}, "ui/tutorial_pointer")->gameObject();

    // The free-coins offer, in the top-right corner.
    engine::Button* offer = MakeButton(world, "AdsGetMoreCoinsButton", t, {1.0f, 1.0f}, {-20.0f, -18.0f},
                                       {180.0f, 44.0f}, "FREE COINS", "ui/ads_button");
    offer->onClick.AddPersistentListener(ui, "ShowGetMoreCoinsView", &EquipmentUI::ShowGetMoreCoinsView);
    ui->adsGetMoreCoinsButton = offer;
    engine::GameObject* view = Ui::MakePanel(world, "AdsView", t, {}, engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    ui->adsView = view;
    engine::Transform& v = view->transform();
    MakeImage(world, "Window", v, kCentre, {0.0f, 0.0f}, {620.0f, 360.0f}, "ui/window");
    ui->adsRewardedCoinsText = MakeLabel(world, "AdsRewardedCoinsText", v, kCentre, {0.0f, 110.0f}, {560.0f, 50.0f},
                                         "Get 100 Coins", 36.0f);
    ui->adsLoadingView = MakeImage(world, "AdsLoadingView", v, kCentre, {0.0f, 20.0f}, {64.0f, 64.0f},
                                   "ui/loading_spinner")->gameObject();
    engine::GameObject* notice = MakeBox(world, "AdsCheckYourInternetConnectionView", v, kCentre, {0.0f, -40.0f},
                                         {560.0f, 60.0f});
    MakeLabel(world, "Text", notice->transform(), kCentre, {0.0f, 0.0f}, {560.0f, 60.0f},
              "Please check your internet connection and try again.", 20.0f);
    ui->adsCheckYourInternetConnectionView = notice;
    engine::Button* watch = MakeButton(world, "AdsGetCoinsButton", v, kCentre, {-120.0f, -120.0f}, {200.0f, 56.0f},
                                       "WATCH");
    watch->onClick.AddPersistentListener(ui, "GetMoreCoins", &EquipmentUI::GetMoreCoins);
    ui->adsGetCoinsButtonView = watch->gameObject();
    engine::Button* later = MakeButton(world, "AdsLaterButton", v, kCentre, {120.0f, -120.0f}, {200.0f, 56.0f},
                                       "LATER");
    later->onClick.AddPersistentListener(ui, "HideGetMoreCoinsView", &EquipmentUI::HideGetMoreCoinsView);
    ui->adsLaterButtonView = later->gameObject();
    engine::Button* close = MakeButton(world, "AdsCloseButton", v, kCentre, {290.0f, 160.0f}, {44.0f, 44.0f}, "X");
    close->onClick.AddPersistentListener(ui, "HideGetMoreCoinsView", &EquipmentUI::HideGetMoreCoinsView);
    ui->adsCloseButtonView = close->gameObject();
    view->SetActive(false);
    return ui;
}

ScrollerController* BuildDayList(engine::World& world, engine::Transform& parent) {
    engine::GameObject* view = Ui::MakePanel(world, "LevelView", parent, "ui/days_background");
    engine::GameObject* listBox = MakeBox(world, "DayScroller", view->transform(), kCentre, {0.0f, -20.0f},
                                          {1200.0f, 480.0f});
    listBox->GetComponent<engine::RectTransform>()->clipChildren = true;
    auto* scroller = listBox->AddComponent<engine::ScrollList>();
    scroller->scrollDirection = engine::ScrollList::Direction::Horizontal;
    // A day reaches 90 past the end of its cell; the end padding keeps the last one in view.
    scroller->paddingStart = 10.0f;
    scroller->paddingEnd = 100.0f;
    auto* days = listBox->AddComponent<ScrollerController>();
    days->myScroller = scroller;
    days->levelCellViewPrefab = DayCellTemplate();
    MakeLabel(world, "Title", view->transform(), {0.5f, 1.0f}, {0.0f, -50.0f}, {600.0f, 60.0f}, "DAYS", 44.0f);
    return days;
}

void BuildHomeScene(engine::World& world, std::shared_ptr<const Character_Controller::ChampionScriptable> champion) {
    engine::Canvas* canvas = Ui::MakeCanvas(world, "HomeCanvas");
    // Laid out for 1280 x 720: the canvas holds at least that on any window shape.
    canvas->scaleMode = engine::Canvas::ScaleMode::Expand;
    engine::Transform& root = canvas->transform();

    // The home view: the two big buttons, the login button and the sign-in wait.
    engine::GameObject* homeView = Ui::MakePanel(world, "HomeView", root, "ui/home_background");
    engine::Transform& h = homeView->transform();
    MakeLabel(world, "Title", h, {0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 100.0f}, "QUELLMARCH", 72.0f);
    engine::Button* daysButton = MakeButton(world, "DaysButton", h, kCentre, {-200.0f, -120.0f}, {320.0f, 110.0f},
                                            "DAYS", "ui/home_days_button");
    engine::Button* equipmentButton = MakeButton(world, "EquipmentButton", h, kCentre, {200.0f, -120.0f},
                                                 {320.0f, 110.0f}, "EQUIPMENT", "ui/home_equipment_button");
    engine::Button* loginButton =
        MakeButton(world, "LoginButton", h, kCentre, {0.0f, -120.0f}, {320.0f, 90.0f}, "LOGIN", "ui/login_button");
    engine::GameObject* signInWait = MakeImage(world, "LoadingView", h, kCentre, {0.0f, -120.0f}, {80.0f, 80.0f},
                                               "ui/loading_spinner")->gameObject();
    engine::Text* version = MakeLabel(world, "Version", h, {1.0f, 0.0f}, {-130.0f, 24.0f}, {240.0f, 30.0f}, "", 18.0f);
    // Offered under the login button when a retry reads the same unreadable saved game again.
    engine::GameObject* afresh = MakeBox(world, "StartAfreshView", h, kCentre, {0.0f, -240.0f}, {720.0f, 110.0f});
    MakeLabel(world, "Notice", afresh->transform(), {0.5f, 1.0f}, {0.0f, 0.0f}, {720.0f, 40.0f},
              "The saved progress cannot be read; a copy of it is kept.", 20.0f);
    engine::Button* afreshButton = MakeButton(world, "StartAfreshButton", afresh->transform(), {0.5f, 0.0f},
                                              {0.0f, 0.0f}, {300.0f, 56.0f}, "START A NEW GAME");
    afreshButton->GetComponentInChildren<engine::Text>()->fontSize = 22.0f;
    afresh->SetActive(false);
    engine::GameObject* daysHint = MakeImage(world, "OpenDaysView", daysButton->transform(), {0.5f, 1.0f},
                                             {0.0f, 40.0f}, {70.0f, 70.0f}, "ui/tutorial_pointer")->gameObject();
    engine::GameObject* equipmentHint = MakeImage(world, "OpenEquipmentsView", equipmentButton->transform(),
                                                  {0.5f, 1.0f}, {0.0f, 40.0f}, {70.0f, 70.0f},
                                                  "ui/tutorial_pointer")->gameObject();
    daysHint->SetActive(false);
    equipmentHint->SetActive(false);

    ScrollerController* days = BuildDayList(world, root);
    EquipmentUI* equipment = BuildEquipmentScreen(world, root, std::move(champion));

    std::vector<engine::Button*> backButtons;
    for (engine::GameObject* screen : {days->gameObject()->parent(), equipment->gameObject()})
        backButtons.push_back(MakeButton(world, "BackButton", screen->transform(), kTopLeft, {70.0f, -40.0f},
                                         {110.0f, 50.0f}, "BACK", "ui/back_button"));

    // The offer covers the whole screen, back button included: nothing behind it takes a click.
    equipment->adsView.Get()->transform().SetAsLastSibling();

    // The tutorial first, so the screen switching finds it when it wakes.
    engine::GameObject* tutorialObject = world.CreateObject("HomeTutorial");
    auto* tutorial = tutorialObject->AddComponent<HomeTutorial>();
    tutorial->openDaysView = daysHint;
    tutorial->openEquipmentsView = equipmentHint;

    engine::GameObject* controllerObject = world.CreateObject("SceneController");
    auto* music = controllerObject->AddComponent<engine::AudioSource>();
    music->clip = engine::MakeAudioClip("music/home", 120.0f);
    music->loop = true;
    auto* scenes = controllerObject->AddComponent<Controllers::SceneController>();
    scenes->homeView = homeView;
    scenes->version = version;
    scenes->levelView = days->gameObject()->parent();
    scenes->equipmentView = equipment->gameObject();
    scenes->music = music;

    daysButton->onClick.AddPersistentListener(scenes, "ShowDays", &Controllers::SceneController::ShowDays);
    equipmentButton->onClick.AddPersistentListener(scenes, "ShowEquipment",
                                                   &Controllers::SceneController::ShowEquipment);
    for (engine::Button* back : backButtons)
        back->onClick.AddPersistentListener(scenes, "BackToHome", &Controllers::SceneController::BackToHome);

    // The progress holder lives on from the start scene and drives these four.
    if (Controllers::DataController* dc = Controllers::DataController::Instance(world)) {
        loginButton->onClick.AddPersistentListener(dc, "ManualAuth", &Controllers::DataController::ManualAuth);
        afreshButton->onClick.AddPersistentListener(dc, "StartAfresh", &Controllers::DataController::StartAfresh);
        dc->RegisterHomeControls(signInWait, loginButton->gameObject(), daysButton->gameObject(),
                                 equipmentButton->gameObject(), afresh);
    }
}

}  // namespace Quellmarch::Scenes
