/*
 * Fills the equipment screen from the player data and runs the free-coins offer. OnEnable draws
 * the champion's figures, calls RefreshEquipment for the slots and pointers, closes any offer left
 * open, and works out the reward. The offer then runs as a chain of callbacks:
 * ShowGetMoreCoinsView listens for advert results, GetMoreCoins probes the connection,
 * OnInternetChecked asks for the advert, and OnAdFinished pays out, retries or reports failure.
 * rewardedCoins, adRetriesLeft and pendingRetry carry the state between those steps, and
 * HideGetMoreCoinsView ends the chain by removing the listener and cancelling the retry.
 */
#include "ui/EquipmentUI.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <tuple>

#include "combat/definitions/ChampionScriptable.h"
#include "data/AnalyticsEvents.h"
#include "data/Coins.h"
#include "data/DataController.h"
#include "data/GameUtils.h"
#include "data/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/Calendar.h"
#include "services/ServiceHub.h"
#include "ui/NumberText.h"
#include "ui/WeaponScrollerController.h"

namespace Quellmarch {

namespace {

constexpr const char* kSearching = "Searching for available ad for you. please wait ....";
constexpr const char* kNotInCountry = "Unfortunately. This ad does not work in your country. please try again later!";

// A handle that yields null is skipped, here and in the two helpers below, so a scene without one
// of these views still works.
void Show(const engine::Handle<engine::GameObject>& view, bool shown) {
    if (engine::GameObject* o = view.Get()) o->SetActive(shown);
}
template <class T>
void ShowObjectOf(const engine::Handle<T>& c, bool shown) {
    if (T* t = c.Get()) t->gameObject()->SetActive(shown);
}
void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

// "yyyy-M-d", optionally followed by a time; false for anything else.
bool ParseDate(const std::string& s, services::CalendarDate& out) {
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end && *p == ' ') ++p;
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // from_chars also takes a minus sign, so a doubled dash reads as a negative month or day,
        // which the range check below rejects.
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc() || next == p) return false;
        p = next;
        if (i < 2) {
            if (p >= end || (*p != '-' && *p != '/')) return false;
            ++p;
        }
    }
    if (p < end && *p != ' ' && *p != 'T') return false;
    // February allows 29 in every year: the caller only orders dates, so leap years need no check.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (parts[0] < 1 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > kDays[parts[1] - 1])
        return false;
    out = services::CalendarDate{parts[0], parts[1], parts[2]};
    return true;
}

const PlayerData* Progress(engine::World& world) {
    auto* dc = Controllers::DataController::Instance(world);
    return dc ? &dc->playerData : nullptr;
}

}  // namespace

const char* EquipmentUI::TabName(int tabIndex) {
    switch (static_cast<Tab>(tabIndex)) {
        case Tab::PrimaryWeaponTab: return "Primary weapon tab";
        case Tab::SecondaryWeaponTab: return "Secondary weapon tab";
        case Tab::GrenadeTab: return "Grenade tab";
        case Tab::MeleeWeaponTab: return "Melee weapon tab";
    }
    return "";
}

// Integer division drops the last digit: 57 gives 5 * 100 = 500, 7 gives 0 and is raised to 100,
// and 230 gives 2300 and is cut to 2000.
int EquipmentUI::RewardedCoinsFor(int gameLevel) { return std::clamp((gameLevel / 10) * 100, 100, 2000); }

// An empty text means no grant yet. A text that is no date refuses the offer rather than giving
// coins on every visit. The tuples compare year, then month, then day, so within a year the last
// day of month 3 comes before day 1 of month 4; the same day, or a stored date ahead of today,
// gives no offer.
bool EquipmentUI::OfferAvailable(const std::string& stored, const services::CalendarDate& today) {
    if (stored.empty()) return true;
    services::CalendarDate last;
    if (!ParseDate(stored, last)) return false;
    return std::tie(last.year, last.month, last.day) < std::tie(today.year, today.month, today.day);
}

AdsService* EquipmentUI::Ads() const {
    auto* dc = Controllers::DataController::Instance(world());
    return dc ? dc->adsService.Get() : nullptr;
}

void EquipmentUI::OnEnable() {
    const PlayerData* data = Progress(world());
    if (!data) return;
    SetText(characterName, character ? character->name : std::string());
    SetText(characterLevel, "LEVEL <size=50>" + std::to_string(data->playerLevel));
    const int needed = data->playerLevel * 200;
    SetText(characterLevelProgress, std::to_string(data->levelProgress) + " / " + std::to_string(needed));
    // Level 1 gives 100 and level 5 gives 108; both halves of the label use it, so health shows as
    // full.
    const int health = data->playerLevel * 2 + 98;
    SetText(characterHealth, std::to_string(health) + " / " + std::to_string(health));
    if (engine::Slider* s = characterLevelProgressSlider.Get()) {
        s->SetMaxValue(static_cast<float>(needed));
        s->SetValue(static_cast<float>(data->levelProgress));
    }
    if (engine::Slider* s = characterHealthSlider.Get()) {
        s->SetMaxValue(static_cast<float>(health));
        s->SetValue(static_cast<float>(health));
    }
    RefreshEquipment();
    // Comes before the offer check so that a view, listener or retry left from an earlier visit is
    // gone on either path.
    HideGetMoreCoinsView();
    if (!OfferAvailable(SettingsStore::GetString(world(), SettingKey::GetMoreCoins), services::Calendar::Today(world()))) {
        ShowObjectOf(adsGetMoreCoinsButton, false);
        return;
    }
    // Fixed here and paid later by OnAdFinished, so the amount granted matches the one on the
    // button.
    rewardedCoins = RewardedCoinsFor(data->gameLevel);
    SetText(adsRewardedCoinsText, "Get " + std::to_string(rewardedCoins) + " Coins");
    ShowObjectOf(adsGetMoreCoinsButton, true);
}

void EquipmentUI::RefreshEquipment() {
    auto* dc = Controllers::DataController::Instance(world());
    if (!dc) return;
    const PlayerData& data = dc->playerData;
    SetText(coins, std::to_string(data.coins));
    const PlayerSetData set = data.playerSet.value_or(PlayerSetData{});
    const EquipmentScriptable* defs = dc->equipmentScriptable.get();

    // Missing definitions or an empty name give null, which slot below draws as an empty place.
    auto findWeapon = [&](const std::string& name) -> const WeaponData* {
        return defs && !name.empty() ? defs->FindWeapon(name) : nullptr;
    };
    const WeaponData* primary = findWeapon(PlayerSetData::Name(set.primaryWeaponName));
    const WeaponData* secondary = findWeapon(PlayerSetData::Name(set.secondaryWeaponName));
    const GrenadeDate* grenadeItem =
        defs && PlayerSetData::Chosen(set.grenadeName) ? defs->FindGrenade(*set.grenadeName) : nullptr;
    const MeleeWeaponData* melee =
        defs && PlayerSetData::Chosen(set.meleeWeaponName) ? defs->FindMeleeWeapon(*set.meleeWeaponName) : nullptr;

    // The holder and the item's picture, highlight and label exclude each other; an empty slot
    // returns early and leaves the old sprite and text hidden.
    auto slot = [](const IEquipmentData* item, const engine::Handle<engine::Image>& holder,
                   const engine::Handle<engine::Image>& picture, const engine::Handle<engine::Image>& highlight,
                   const engine::Handle<engine::Text>& label) {
        ShowObjectOf(holder, !item);
        ShowObjectOf(picture, item != nullptr);
        ShowObjectOf(highlight, item != nullptr);
        ShowObjectOf(label, item != nullptr);
        if (!item) return;
        if (engine::Image* p = picture.Get()) p->sprite = item->image();
        SetText(label, item->name());
    };
    slot(primary, primaryWeaponHolder, primaryWeapon, primaryWeaponHighLight, primaryWeaponName);
    slot(secondary, secondaryWeaponHolder, secondaryWeapon, secondaryWeaponHighLight, secondaryWeaponName);
    slot(grenadeItem, grenadeHolder, grenade, grenadeHighLight, grenadeName);
    slot(melee, meleeWeaponHolder, meleeWeapon, meleeWeaponHighLight, meleeWeaponName);
    ShowObjectOf(grenadeNumber, grenadeItem != nullptr);
    Show(grenadeNumberBackground, grenadeItem != nullptr);
    if (grenadeItem) {
        const UpdateData& count = grenadeItem->count;
        const int level = count.GetLevel(world(), *grenadeItem);
        // Level 1 is the base amount: value 2 with 1 per level gives 2 + 1 * 2 = 4 at level 3.
        SetText(grenadeNumber, GeneralNumber(count.value + count.updatePerLevel * static_cast<float>(level - 1)));
    }
    RefreshPointers();
}

void EquipmentUI::RefreshPointers() {
    auto* dc = Controllers::DataController::Instance(world());
    if (!dc) return;
    const PlayerData& data = dc->playerData;
    Show(tutorialUpdateView, data.gameLevel > 3 && (!data.equipmentSetData || data.equipmentSetData->empty()));
    // INT_MAX stays when there are no grenades and is never below gameLevel, so the pointer stays
    // off. The test is strict: a grenade with level 5 brings the pointer from level 6.
    int smallest = INT_MAX;
    if (dc->equipmentScriptable)
        for (const GrenadeDate& g : dc->equipmentScriptable->grenades) smallest = std::min(smallest, g.visibleAfterLevel());
    const bool noGrenade = !data.playerSet || !PlayerSetData::Chosen(data.playerSet->grenadeName);
    Show(tutorialGrenadeView, smallest < data.gameLevel && noGrenade);
}

void EquipmentUI::SwitchTab(int tabIndex) {
    const engine::Handle<engine::Button>* tabs[] = {&tab1, &tab2, &tab3, &tab4};
    // k runs from 1 to match the values of Tab, hence tabs[k - 1]; an index outside 1 to 4
    // deselects every tab.
    for (int k = 1; k <= 4; ++k) {
        engine::Button* b = tabs[k - 1]->Get();
        if (!b) continue;
        for (engine::Transform* child : b->transform().children()) child->gameObject()->SetActive(tabIndex == k);
    }
    if (auto* list = gameObject()->GetComponentInChildren<WeaponScrollerController>(true)) list->SetTab(tabIndex);
    RefreshPointers();
    AnalyticsEvents::Send(world(), AnalyticsEvent::EquipmentWeaponsTabs, {TabName(tabIndex)});
}

void EquipmentUI::ShowGetMoreCoinsView() {
    if (AdsService* ads = Ads()) {
        ads->RemoveAdFinishedListener(this);  // opening twice must not grant twice
        ads->AddAdFinishedListener(this, [this](AdType t, AdResult r, AdReward w, const std::string& m) {
            OnAdFinished(t, r, w, m);
        });
    }
    Show(adsLoadingView, false);
    ShowNotice(false);
    Show(adsCloseButtonView, false);
    Show(adsGetCoinsButtonView, true);
    Show(adsLaterButtonView, true);
    Show(adsView, true);
    CancelRetry();
    adRetriesLeft = 5;
}

// Also runs from pendingRetry, so it sets the views itself and leaves adRetriesLeft alone;
// resetting it here would make the retries endless.
void EquipmentUI::GetMoreCoins() {
    ShowNotice(false);
    Show(adsLoadingView, true);
    Show(adsGetCoinsButtonView, false);
    Show(adsLaterButtonView, false);
    CheckInternet([this](bool connected) { OnInternetChecked(connected); });
}

void EquipmentUI::CheckInternet(std::function<void(bool)> callback) {
    services::ServiceHub::Of(world()).Probe(
        this, [callback = std::move(callback)](const services::ProbeAnswer& a) { callback(a.connected()); });
}

void EquipmentUI::OnInternetChecked(bool connected) {
    if (connected) {
        engine::Log::Info("Internet Available!");
        Show(adsLoadingView, true);
        Show(adsGetCoinsButtonView, false);
        Show(adsLaterButtonView, false);
        if (AdsService* ads = Ads()) ads->ShowAd(AdType::Rewarded, AdReward::MoreCoins);
        return;
    }
    engine::Log::Info("Internet Not Available");
    // No connection costs no retry: the buttons come back and the player decides when to try
    // again.
    ShowNotice(true);
    Show(adsLoadingView, false);
    Show(adsGetCoinsButtonView, true);
    Show(adsLaterButtonView, true);
}

void EquipmentUI::HideGetMoreCoinsView() {
    Show(adsView, false);
    adRetriesLeft = 0;
    if (AdsService* ads = Ads()) ads->RemoveAdFinishedListener(this);
    CancelRetry();
}

// A retry after the view was closed would put up an advert nobody asked for.
void EquipmentUI::CancelRetry() {
    // OnEnable gets here with a handle that may never have held a delay, so cancelling an empty
    // one must stay allowed.
    pendingRetry.Cancel();
    pendingRetry = {};
}

void EquipmentUI::ShowNotice(bool shown, const std::string* text) {
    engine::GameObject* notice = adsCheckYourInternetConnectionView.Get();
    if (!notice) return;
    if (text)
        if (auto* label = notice->GetComponentInChildren<engine::Text>(true)) label->text = *text;
    notice->SetActive(shown);
}

void EquipmentUI::OnAdFinished(AdType, AdResult result, AdReward reward, const std::string& message) {
    // Time runs again after any result, so this stands before the cases below; one of them returns
    // early.
    world().time.timeScale = 1.0f;
    Show(adsLoadingView, false);
    ShowNotice(false);
    Show(adsGetCoinsButtonView, true);
    Show(adsLaterButtonView, true);
    // The reward kind is checked as well, since a completed advert with another reward must not
    // pay here.
    if (result == AdResult::Completed && reward == AdReward::MoreCoins) {
        // Storing today's date is what makes OfferAvailable refuse until tomorrow.
        SettingsStore::SetString(world(), SettingKey::GetMoreCoins, services::Calendar::IsoDate(services::Calendar::Today(world())),
                                 true);
        auto* dc = Controllers::DataController::Instance(world());
        if (dc) {
            dc->playerData.coins = AddCoins(dc->playerData.coins, rewardedCoins);
            // The shop's upgrade buttons follow the new balance at once; the list also saves.
            if (auto* list = gameObject()->GetComponentInChildren<WeaponScrollerController>(true)) {
                list->RefreshList();
            } else {
                RefreshEquipment();
                dc->SavePlayerData();
            }
        }
        ShowObjectOf(adsGetMoreCoinsButton, false);
        HideGetMoreCoinsView();
    } else if (result == AdResult::Unavailable && adRetriesLeft >= 1) {
        adRetriesLeft--;
        const std::string searching = kSearching;
        ShowNotice(true, &searching);
        // Undoes the view changes made above, because the search goes on.
        Show(adsLoadingView, true);
        Show(adsGetCoinsButtonView, false);
        Show(adsLaterButtonView, false);
        Show(adsCloseButtonView, true);
        // The counter has just dropped, so the waits are 5, 10, 15, 20 and 25 seconds; a sixth
        // unavailable answer goes on to the message test below.
        pendingRetry = GameUtils::Delay(this, [this] { GetMoreCoins(); }, static_cast<float>(5 - adRetriesLeft) * 5.0f);
        return;
    }
    // The message's own words are not shown; it only decides whether the fixed notice appears.
    if (!message.empty()) {
        Show(adsCloseButtonView, false);
        const std::string failure = kNotInCountry;
        ShowNotice(true, &failure);
    }
}

}  // namespace Quellmarch
