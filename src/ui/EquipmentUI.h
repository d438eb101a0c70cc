#pragma once
// The equipment screen of the home scene: the champion's level, experience
// and health, the coin balance and the four equipped items; its tabs switch
// the weapon shop list inside it, and it runs the once-a-day offer of free
// coins for watching a rewarded advert.

#include <memory>
#include <string>

#include "data/AdsService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Character_Controller {
struct ChampionScriptable;
}

namespace services {
struct CalendarDate;
}

namespace Quellmarch {

class EquipmentUI final : public engine::Behaviour {
public:
    enum class Tab { PrimaryWeaponTab = 1, SecondaryWeaponTab = 2, GrenadeTab = 3, MeleeWeaponTab = 4 };

    std::shared_ptr<const Character_Controller::ChampionScriptable> character;
    engine::Handle<engine::Text> characterName;
    engine::Handle<engine::Text> characterLevel;
    engine::Handle<engine::Text> characterLevelProgress;
    engine::Handle<engine::Text> characterHealth;
    engine::Handle<engine::Slider> characterLevelProgressSlider;
    engine::Handle<engine::Slider> characterHealthSlider;
    engine::Handle<engine::Text> coins;
    engine::Handle<engine::Image> primaryWeaponHolder, secondaryWeaponHolder, meleeWeaponHolder, grenadeHolder;
    engine::Handle<engine::Image> primaryWeapon, secondaryWeapon, meleeWeapon, grenade;
    engine::Handle<engine::Image> primaryWeaponHighLight, secondaryWeaponHighLight, meleeWeaponHighLight,
        grenadeHighLight;
    engine::Handle<engine::Text> primaryWeaponName, secondaryWeaponName, meleeWeaponName, grenadeName;
    engine::Handle<engine::Text> grenadeNumber;
    engine::Handle<engine::GameObject> grenadeNumberBackground;
    engine::Handle<engine::Button> tab1, tab2, tab3, tab4;  // a tab's direct children are its selected look
    engine::Handle<engine::GameObject> tutorialUpdateView;
    engine::Handle<engine::GameObject> tutorialGrenadeView;
    engine::Handle<engine::Button> adsGetMoreCoinsButton;
    engine::Handle<engine::GameObject> adsView;
    engine::Handle<engine::Text> adsRewardedCoinsText;
    engine::Handle<engine::GameObject> adsLoadingView;
    engine::Handle<engine::GameObject> adsGetCoinsButtonView;
    engine::Handle<engine::GameObject> adsLaterButtonView;
    engine::Handle<engine::GameObject> adsCloseButtonView;
    engine::Handle<engine::GameObject> adsCheckYourInternetConnectionView;  // holds the notice line's label

    int rewardedCoins = 0;
    int adRetriesLeft = 5;
    engine::DelayHandle pendingRetry;

    void SwitchTab(int tabIndex);
    void ShowGetMoreCoinsView();
    void GetMoreCoins();
    void HideGetMoreCoinsView();
    void RefreshEquipment();

    static const char* TabName(int tabIndex);
    // Free coins of the offer for this many open days.
    static int RewardedCoinsFor(int gameLevel);
    // Whether the stored "last granted" date allows another offer today.
    static bool OfferAvailable(const std::string& stored, const services::CalendarDate& today);

protected:
    void OnEnable() override;

private:
    void OnAdFinished(AdType type, AdResult result, AdReward reward, const std::string& message);
    void CheckInternet(std::function<void(bool)> callback);
    void OnInternetChecked(bool connected);
    void RefreshPointers();
    void CancelRetry();
    AdsService* Ads() const;
    void ShowNotice(bool shown, const std::string* text = nullptr);
};

}  // namespace Quellmarch
