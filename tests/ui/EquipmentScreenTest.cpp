/*
 * Drives the equipment screen as a player would and checks what it shows, what it grants and how
 * its offer of free coins behaves. Three tests feed tables to plain functions; the rest build the
 * screen in a fixture, set the progress, open it and read its views. An advert passes through
 * stages: a click opens the offer, GetMoreCoins() starts a network probe, the probe's answer
 * starts the advert, and Reward() plays the callback that pays. The probe answers during a later
 * frame, so a step belongs between asking and checking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "UiTestSupport.h"
#include "combat/definitions/ChampionScriptable.h"
#include "data/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/HomeScene.h"
#include "services/Calendar.h"
#include "ui/EquipmentUI.h"
#include "ui/NumberText.h"
#include "ui/WeaponCellView.h"
#include "ui/WeaponScrollerController.h"
#include "engine/ui/ScrollList.h"

namespace Quellmarch::testing {
namespace {

// The amount behaves as gameLevel / 10 in whole numbers, held between 1 and 20, times 100. Level
// 19 gives 1 and so 100, level 199 gives 19 and so 1900, level 5000 is held at 2000 and level 0 is
// lifted to 100.
TEST(EquipmentOffer, CoinsGrowWithOpenDaysWithinBounds) {
    struct Case { int gameLevel; int coins; };
    for (auto c : {Case{1, 100}, Case{19, 100}, Case{20, 200}, Case{25, 200}, Case{199, 1900}, Case{200, 2000},
                   Case{5000, 2000}, Case{0, 100}}) {
        EXPECT_EQ(EquipmentUI::RewardedCoinsFor(c.gameLevel), c.coins) << "gameLevel " << c.gameLevel;
    }
}

// A stored date has to lie strictly before today, so 2024-06-04 refuses just as today's own date
// does. Missing zero padding and a trailing time of day are tolerated, but text that is no date,
// or a day that does not exist such as 30 February, refuses too.
TEST(EquipmentOffer, OncePerDayByTheStoredDate) {
    const services::CalendarDate today{2024, 6, 3};
    struct Case { const char* stored; bool available; };
    for (auto c : {Case{"", true}, Case{"2024-06-03", false}, Case{"2024-06-02", true}, Case{"2023-12-31", true},
                   Case{"2024-06-04", false}, Case{"2024-6-2", true}, Case{"2024-06-02 10:15:00", true},
                   Case{"yesterday", false}, Case{"2024-13-01", false}, Case{"2024-02-30", false}}) {
        EXPECT_EQ(EquipmentUI::OfferAvailable(c.stored, today), c.available) << "stored '" << c.stored << "'";
    }
}

TEST(MenuNumbers, SinglePrecisionValuesPrintAsAPersonReadsThem) {
    struct Case { float value; const char* text; };
    const Case cases[] = {
        {0.98f, "0.98"},           {1.18f, "1.18"},          {0.97999996f, "0.98"}, {1.1800001f, "1.18"},
        {0.1f + 0.2f, "0.3"},      {3.0f, "3"},              {1.5f, "1.5"},         {-2.25f, "-2.25"},
        {0.0f, "0"},               {-0.0f, "0"},             {100.0f, "100"},       {1234567.0f, "1234567"},
        {123456789.0f, "123456800"}, {0.00001f, "1e-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralNumber(c.value), c.text) << "value " << c.value;
}

// A test sets progress() and then calls Open(), or changes it while the screen is open and calls
// RefreshEquipment() to have the views follow.
class ScreenFixture : public MenuFixture {
protected:
    // The base SetUp runs first because the rest works on its world, canvas and data. A fatal
    // assertion here makes gtest skip the test body, so tests may take the first or last grenade
    // unchecked. The 250 coins plus the gift of 100 at level 3 give the 350 expected further down.
    void SetUp() override {
        MenuFixture::SetUp();
        auto champion = std::make_shared<Character_Controller::ChampionScriptable>();
        champion->name = "Mara";
        screen = Scenes::BuildEquipmentScreen(home.world, canvas->transform(), champion);
        defs = home.dc->equipmentScriptable;
        ASSERT_FALSE(defs->grenades.empty());
        progress().gameLevel = 3;
        progress().playerLevel = 1;
        progress().levelProgress = 0;
        progress().coins = 250;
        progress().playerSet = PlayerSetData{};
        progress().equipmentSetData.reset();
    }
    // Activating the object is what opens the screen; the frames after it let the components
    // settle before anything is read.
    void Open() {
        screen->gameObject()->SetActive(true);
        Step(30);
    }
    void Close() { screen->gameObject()->SetActive(false); }
    // A handle without an object counts as not shown. It fails an EXPECT_TRUE instead of crashing,
    // but it satisfies an EXPECT_FALSE.
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
    template <class T>
    static bool ShownC(const engine::Handle<T>& c) {
        return c.Get() && c.Get()->gameObject()->activeSelf();
    }
    // The true argument extends the search to inactive objects, so the text can be read while the
    // notice is hidden.
    std::string Notice() const {
        return screen->adsCheckYourInternetConnectionView.Get()->GetComponentInChildren<engine::Text>(true)->text;
    }
public:
    // Holds the whole state of the offer in one value, so a comparison catches a view left open as
    // well as a missing one. It is public because the free operator<< has to name it.
    struct Offer {
        bool view, loading, watch, later, close, notice;
        bool operator==(const Offer&) const = default;
    };

protected:
    // Aggregate initialisation goes by position: this order must match the fields of Offer, and so
    // must the literals in the tests.
    Offer OfferState() const {
        return {Shown(screen->adsView), Shown(screen->adsLoadingView), Shown(screen->adsGetCoinsButtonView),
                Shown(screen->adsLaterButtonView), Shown(screen->adsCloseButtonView),
                Shown(screen->adsCheckYourInternetConnectionView)};
    }
    // The event raised here carries no reward kind, so the kind has to be in the ad service before
    // the event fires.
    void Reward(AdReward reward) {
        // The SDK's notification for the current rewarded request.
        adsService->currentReward = reward;
        ads->infoEvents.rewardedRewarded("DefaultRewardedVideo", {});
    }

    EquipmentUI* screen = nullptr;
    std::shared_ptr<const EquipmentScriptable> defs;
};

// gtest finds this operator through argument-dependent lookup, so it has to stay in the fixture's
// namespace. It names the fields when two states differ.
std::ostream& operator<<(std::ostream& os, const ScreenFixture::Offer& o) {
    return os << "{view " << o.view << " loading " << o.loading << " watch " << o.watch << " later " << o.later
              << " close " << o.close << " notice " << o.notice << "}";
}

TEST_F(ScreenFixture, OpeningShowsTheChampionsLevelExperienceAndHealth) {
    progress().playerLevel = 5;
    progress().levelProgress = 340;
    Open();
    EXPECT_EQ(screen->characterName.Get()->text, "Mara");
    EXPECT_EQ(screen->characterLevel.Get()->text, "LEVEL <size=50>5");
    EXPECT_EQ(screen->characterLevelProgress.Get()->text, "340 / 1000");
    EXPECT_EQ(screen->characterHealth.Get()->text, "108 / 108");
    EXPECT_FLOAT_EQ(screen->characterLevelProgressSlider.Get()->maxValue(), 1000.0f);
    EXPECT_FLOAT_EQ(screen->characterLevelProgressSlider.Get()->value(), 340.0f);
    EXPECT_FLOAT_EQ(screen->characterHealthSlider.Get()->maxValue(), 108.0f);
    EXPECT_FLOAT_EQ(screen->characterHealthSlider.Get()->value(), 108.0f);
    EXPECT_EQ(screen->coins.Get()->text, "250");
    EXPECT_FALSE(Shown(screen->adsView)) << "opens with the offer closed";
}

// A known name shows picture, highlight and name and hides the holder. An unknown name and a slot
// without a name both leave the holder visible.
TEST_F(ScreenFixture, SlotsShowEquippedItemsOrTheirEmptyPicture) {
    const WeaponData& primary = *std::find_if(defs->weapons.begin(), defs->weapons.end(),
                                              [](const WeaponData& w) { return w.isPrimary == 1; });
    const GrenadeDate& grenade = defs->grenades.front();
    set().primaryWeaponName = primary.name();
    set().secondaryWeaponName = "No such gun";
    set().grenadeName = grenade.name();
    Open();
    EXPECT_FALSE(ShownC(screen->primaryWeaponHolder));
    EXPECT_TRUE(ShownC(screen->primaryWeapon));
    EXPECT_TRUE(ShownC(screen->primaryWeaponHighLight));
    EXPECT_EQ(screen->primaryWeapon.Get()->sprite, primary.image());
    EXPECT_EQ(screen->primaryWeaponName.Get()->text, primary.name());
    EXPECT_TRUE(ShownC(screen->secondaryWeaponHolder)) << "an unknown name is an empty slot";
    EXPECT_FALSE(ShownC(screen->secondaryWeapon));
    EXPECT_FALSE(ShownC(screen->secondaryWeaponName));
    EXPECT_TRUE(ShownC(screen->meleeWeaponHolder));
    EXPECT_FALSE(ShownC(screen->meleeWeaponHighLight));
    EXPECT_TRUE(ShownC(screen->grenadeNumber));
    EXPECT_TRUE(Shown(screen->grenadeNumberBackground));
    const UpdateData& count = grenade.count;
    // The number is the base value plus one step for each level above the first, so level 1 shows
    // the bare value.
    EXPECT_EQ(screen->grenadeNumber.Get()->text,
              GeneralNumber(count.value + count.updatePerLevel * static_cast<float>(count.GetLevel(home.world, grenade) - 1)));
    // The upgrade goes into the progress, and RefreshEquipment() has to work the number out again
    // from it.
    count.RecordUpgrade(grenade, progress());
    screen->RefreshEquipment();
    EXPECT_EQ(screen->grenadeNumber.Get()->text,
              GeneralNumber(count.value + count.updatePerLevel * static_cast<float>(count.GetLevel(home.world, grenade) - 1)));
    set().grenadeName.reset();
    screen->RefreshEquipment();
    EXPECT_FALSE(ShownC(screen->grenadeNumber));
    EXPECT_FALSE(Shown(screen->grenadeNumberBackground));
    EXPECT_TRUE(ShownC(screen->grenadeHolder));
}

TEST_F(ScreenFixture, TabsSwitchTheListAndReportTheirName) {
    Open();
    struct Case { int tab; const char* name; };
    for (auto c : {Case{4, "Melee weapon tab"}, Case{1, "Primary weapon tab"}, Case{2, "Secondary weapon tab"},
                   Case{3, "Grenade tab"}}) {
        SCOPED_TRACE(c.name);
        // Cleared so that the comparison below sees this click's event alone; a second or a
        // missing one fails it.
        analytics->events.clear();
        engine::Button* tabs[] = {screen->tab1.Get(), screen->tab2.Get(), screen->tab3.Get(), screen->tab4.Get()};
        tabs[c.tab - 1]->Click();
        auto* shop = screen->gameObject()->GetComponentInChildren<WeaponScrollerController>();
        EXPECT_EQ(shop->currentTab, c.tab);
        // The children of a tab button mark the selection: on for the chosen tab, off for the
        // other three.
        for (int k = 1; k <= 4; ++k)
            for (engine::Transform* child : tabs[k - 1]->transform().children())
                EXPECT_EQ(child->gameObject()->activeSelf(), k == c.tab) << "tab " << k;
        ASSERT_EQ(Sent(), (std::vector<std::string>{"equipmentWeaponsTableTabsSwitch"}));
        EXPECT_EQ(Param(0, "name"), c.name);
    }
}

TEST_F(ScreenFixture, GuidePointersFollowTheProgress) {
    // An item opens once gameLevel exceeds its visibleAfterLevel, so the smallest value plus one
    // is the first level with an open grenade. The list is known to be non-empty here, otherwise
    // INT_MAX + 1 would overflow.
    int firstGrenadeDay = INT_MAX;
    for (const auto& g : defs->grenades) firstGrenadeDay = std::min(firstGrenadeDay, g.visibleAfterLevel());
    progress().gameLevel = firstGrenadeDay + 1;
    Open();
    EXPECT_TRUE(Shown(screen->tutorialGrenadeView));
    set().grenadeName = defs->grenades.back().name();
    screen->RefreshEquipment();
    EXPECT_FALSE(Shown(screen->tutorialGrenadeView)) << "any grenade will do";

    struct Case { int gameLevel; bool records; bool shown; };
    // The second and third case change one condition of the first: level 3 is too early, and
    // existing upgrade records end the hint.
    for (auto c : {Case{4, false, true}, Case{3, false, false}, Case{4, true, false}}) {
        progress().gameLevel = c.gameLevel;
        progress().equipmentSetData.reset();
        if (c.records) progress().equipmentSetData.emplace(1);
        screen->RefreshEquipment();
        EXPECT_EQ(Shown(screen->tutorialUpdateView), c.shown) << "gameLevel " << c.gameLevel;
    }
}

// The button is decided on opening, so the screen is closed between cases. A stored text that
// cannot be read as a date hides it, just as today's date does.
TEST_F(ScreenFixture, OfferButtonOnlyWhenNotYetTakenToday) {
    struct Case { const char* stored; bool shown; };
    for (auto c : {Case{"", true}, Case{"2024-06-03", false}, Case{"2024-06-02", true}, Case{"broken", false}}) {
        SCOPED_TRACE(c.stored);
        SettingsStore::SetString(home.world, SettingKey::GetMoreCoins, c.stored);
        Open();
        EXPECT_EQ(ShownC(screen->adsGetMoreCoinsButton), c.shown);
        Close();
    }
    progress().gameLevel = 25;
    SettingsStore::SetString(home.world, SettingKey::GetMoreCoins, "");
    Open();
    EXPECT_EQ(screen->rewardedCoins, 200);
    EXPECT_EQ(screen->adsRewardedCoinsText.Get()->text, "Get 200 Coins");
}

// Follows one advert from click to payout. Asking swaps the buttons for the loading view, the
// probe's answer shows the advert and stops time, and the reward restarts time, pays, stores the
// day and closes the offer.
TEST_F(ScreenFixture, WatchedAdvertGrantsCoinsOncePerDay) {
    Open();
    screen->adsGetMoreCoinsButton.Get()->Click();
    EXPECT_EQ(OfferState(), (Offer{true, false, true, true, false, false}));
    screen->GetMoreCoins();
    EXPECT_EQ(OfferState(), (Offer{true, true, false, false, false, false}));
    Step();  // the probe answers
    EXPECT_TRUE(home.log.Contains("Internet Available!"));
    EXPECT_EQ(ads->rewardedShows, 1);
    EXPECT_FLOAT_EQ(home.world.time.timeScale, 0.0f);
    Reward(AdReward::MoreCoins);
    EXPECT_FLOAT_EQ(home.world.time.timeScale, 1.0f);
    EXPECT_EQ(progress().coins, 350);
    EXPECT_EQ(screen->coins.Get()->text, "350");
    EXPECT_EQ(SettingsStore::GetString(home.world, SettingKey::GetMoreCoins), "2024-06-03");
    EXPECT_FALSE(ShownC(screen->adsGetMoreCoinsButton));
    EXPECT_FALSE(Shown(screen->adsView));
    EXPECT_EQ(adsService->adFinishedListenerCount(), 0u) << "subscribed only while the view is open";
    // Reopening makes the screen decide again from the stored date instead of keeping the button
    // it had already hidden.
    Close();
    Open();
    EXPECT_FALSE(ShownC(screen->adsGetMoreCoinsButton)) << "the same day";
}

// The shop list stays on screen behind the offer, so its upgrade button has to react to the gift
// without a reopening. The sum must also stop at INT_MAX: 100 added to INT_MAX - 10 would overflow
// an int.
TEST_F(ScreenFixture, TheShopFollowsACoinGiftAtOnceAndTheBalanceNeverWraps) {
    struct Case { const char* what; int coinsBelowPrice; int64_t startCoins; bool affordable; int coinsAfter; };
    const WeaponData& rifle = *defs->FindWeapon("Assault Rifle");
    // The price is read from the definitions, so the table follows changed data. The assertions
    // keep it between 1 and 99, which makes a gift of 100 enough even from zero coins.
    const int price = rifle.damage.GetUpgradeCost(home.world, rifle);
    ASSERT_GT(price, 0);
    ASSERT_LT(price, 100);  // the gift of the first days pays for it
    const Case cases[] = {
        {"the gift pays for the upgrade", 50, price - 50, true, price + 50},
        {"nothing to spend before the gift", 0, 0, true, 100},
        {"a balance at the top stays there", 0, INT_MAX - 10, true, INT_MAX},
    };
    for (const Case& c : cases) {
        // The gift of the previous case stored today's date, which would keep the offer closed, so
        // it is overwritten before opening.
        SettingsStore::SetString(home.world, SettingKey::GetMoreCoins, "");
        progress().coins = static_cast<int>(std::max<int64_t>(0, c.startCoins));
        Open();
        WeaponCellView* cell = dynamic_cast<WeaponCellView*>(
            screen->gameObject()->GetComponentInChildren<WeaponScrollerController>(true)->myScroller.Get()
                ->GetCellViewAtDataIndex(0));
        ASSERT_NE(cell, nullptr) << c.what;
        ASSERT_EQ(cell->equipment()->name(), "Assault Rifle") << c.what;
        EXPECT_EQ(cell->updateValueButton[0].Get()->interactable, progress().coins >= price) << c.what;
        screen->adsGetMoreCoinsButton.Get()->Click();
        screen->GetMoreCoins();
        Step();
        Reward(AdReward::MoreCoins);
        EXPECT_EQ(progress().coins, c.coinsAfter) << c.what;
        EXPECT_EQ(screen->coins.Get()->text, std::to_string(c.coinsAfter)) << c.what;
        // The cell is fetched again, so the check does not depend on the list keeping the same
        // cell object after the gift.
        cell = dynamic_cast<WeaponCellView*>(
            screen->gameObject()->GetComponentInChildren<WeaponScrollerController>(true)->myScroller.Get()
                ->GetCellViewAtDataIndex(0));
        EXPECT_EQ(cell->updateValueButton[0].Get()->interactable, c.affordable) << c.what << ": without reopening";
        Close();
    }
}

// A second subscription to the advert's end would pay twice and leave 450 coins.
TEST_F(ScreenFixture, OpeningTheOfferTwiceStillGrantsOnce) {
    Open();
    screen->ShowGetMoreCoinsView();
    screen->ShowGetMoreCoinsView();
    screen->GetMoreCoins();
    Step();
    Reward(AdReward::MoreCoins);
    EXPECT_EQ(progress().coins, 350);
}

// The screen also hears of adverts watched for another reward. Such an advert is over all the
// same, so time resumes and the offer returns to watch and later, while coins and button stay as
// they were.
TEST_F(ScreenFixture, AdvertForAnotherRewardGrantsNothingButResetsTheView) {
    Open();
    screen->ShowGetMoreCoinsView();
    screen->GetMoreCoins();
    Step();
    Reward(AdReward::Ammo);
    EXPECT_EQ(progress().coins, 250);
    EXPECT_FLOAT_EQ(home.world.time.timeScale, 1.0f);
    EXPECT_EQ(OfferState(), (Offer{true, false, true, true, false, false}));
    EXPECT_TRUE(ShownC(screen->adsGetMoreCoinsButton));
}

TEST_F(ScreenFixture, NoNetworkShowsTheNoticeAndLetsThePlayerTryAgain) {
    probe_->answer = services::ProbeAnswer{0, true, false, "unreachable"};
    Open();
    // Read before the failure, because this path shows the notice without replacing its text.
    const std::string notice = Notice();
    screen->ShowGetMoreCoinsView();
    screen->GetMoreCoins();
    Step();
    EXPECT_TRUE(home.log.Contains("Internet Not Available"));
    EXPECT_EQ(OfferState(), (Offer{true, false, true, true, false, true}));
    EXPECT_EQ(Notice(), notice) << "with the text it holds";
    EXPECT_EQ(ads->rewardedShows, 0);
    EXPECT_FLOAT_EQ(home.world.time.timeScale, 1.0f) << "the probe does not stop time here";
}

// The first request and five retries fail. Retry n waits 5 x n seconds, 75 in total, and goes
// through the probe again before asking for the advert. The counter drops when a wait begins, so
// it reads 4 during the first and 0 during the last.
TEST_F(ScreenFixture, UnavailableAdvertIsRetriedFiveTimesWithGrowingWaits) {
    ads->rewardedAvailable = false;
    Open();
    screen->ShowGetMoreCoinsView();
    screen->GetMoreCoins();
    Step();  // probe answers, the advert is unavailable at once
    const float waits[] = {5.0f, 10.0f, 15.0f, 20.0f, 25.0f};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(::testing::Message() << "retry " << i + 1);
        EXPECT_EQ(screen->adRetriesLeft, 4 - i);
        EXPECT_EQ(OfferState(), (Offer{true, true, false, false, true, true}));
        EXPECT_EQ(Notice(), "Searching for available ad for you. please wait ....");
        // The wait began in the frame the advert's answer came.
        const double began = home.world.time.time;
        const size_t probes = probe_->requests.size();
        int frames = 0;
        // A new probe request marks the end of the wait. The limit of 2400 frames turns a retry
        // that does not come into a failure instead of an endless loop.
        while (probe_->requests.size() == probes && frames < 60 * 40) {
            Step();
            frames++;
        }
        EXPECT_NEAR(home.world.time.time - began, waits[i], 1.0 / 30.0);
        Step();  // the probe answers and the advert is asked for again
    }
    EXPECT_EQ(OfferState(), (Offer{true, false, true, true, true, false})) << "back to watch and later";
    EXPECT_EQ(screen->adRetriesLeft, 0);
}

TEST_F(ScreenFixture, ClosingTheOfferDropsAPendingRetry) {
    ads->rewardedAvailable = false;
    Open();
    screen->ShowGetMoreCoinsView();
    screen->GetMoreCoins();
    Step();
    ASSERT_EQ(screen->adRetriesLeft, 4);
    screen->adsCloseButtonView.Get()->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(Shown(screen->adsView));
    const size_t probes = probe_->requests.size();
    // These frames have to run past the first wait of 5 seconds, or the unchanged probe count
    // would prove nothing.
    Step(600);
    EXPECT_EQ(probe_->requests.size(), probes) << "no advert once the player closed the offer";
}

// A show error with a description is not retried, unlike an unavailable advert: the offer returns
// at once with a notice of its own.
TEST_F(ScreenFixture, FailureWithAMessageShowsTheCountryNotice) {
    Open();
    screen->ShowGetMoreCoinsView();
    screen->GetMoreCoins();
    Step();
    services::AdError error;
    error.description = "No fill";
    ads->infoEvents.rewardedShowFailed(error, {});
    EXPECT_EQ(OfferState(), (Offer{true, false, true, true, false, true}));
    EXPECT_EQ(Notice(), "Unfortunately. This ad does not work in your country. please try again later!");
    EXPECT_EQ(progress().coins, 250);
}

}  // namespace
}  // namespace Quellmarch::testing
