/*
 * Passes ad requests to the SDK and turns its notifications into one AdFinished signal. ShowAd
 * records the request's type and reward; notifications come back through lambdas into Report,
 * which drops those for another type and raises the rest with the recorded reward. An interstitial
 * takes an extra step, since it is loaded first and shown from OnInterstitialReady. One request is
 * remembered at a time, so a new ShowAd replaces the one before.
 */
#include "data/AdsService.h"

#include "engine/core/World.h"
#include "services/ServiceHub.h"

namespace Quellmarch {

services::IAdsSdk& AdsService::Sdk() const { return services::ServiceHub::Of(world()).ads(); }

void AdsService::Awake() { Sdk().ValidateIntegration(); }

void AdsService::OnEnable() {
    // Once: enabling again must not double every report.
    if (sdkConnections_.empty()) SubscribeSdkEvents();
}

// The lambdas behind these connections capture this, so they must not outlive the service.
// Disabling leaves them in place, which is why OnEnable checks for an existing set.
void AdsService::OnDestroy() { sdkConnections_.clear(); }

void AdsService::OnApplicationPause(bool paused) { Sdk().OnApplicationPause(paused); }

void AdsService::SubscribeSdkEvents() {
    // Only the notifications with a reaction are listened to; the others
    // would be received and ignored.
    using services::AdError;
    using services::AdInfo;
    services::IAdsSdk& sdk = Sdk();
    auto& f = sdk.formatEvents;
    auto& n = sdk.infoEvents;
    auto& c = sdkConnections_;
    c.push_back(n.rewardedRewarded.Connect(
        [this](const std::string&, const AdInfo&) { Report(AdType::Rewarded, AdResult::Completed); }));
    c.push_back(f.rewardedVideoShowFailed.Connect(
        [this](const AdError& e) { Report(AdType::Rewarded, AdResult::Failed, e.description); }));
    c.push_back(n.rewardedShowFailed.Connect(
        [this](const AdError& e, const AdInfo&) { Report(AdType::Rewarded, AdResult::Failed, e.description); }));
    c.push_back(n.rewardedUnavailable.Connect([this] { Report(AdType::Rewarded, AdResult::Unavailable); }));
    c.push_back(f.interstitialReady.Connect([this] { OnInterstitialReady(); }));
    c.push_back(f.interstitialLoadFailed.Connect(
        [this](const AdError& e) { Report(AdType::Interstitial, AdResult::Failed, e.description); }));
    c.push_back(n.interstitialLoadFailed.Connect(
        [this](const AdError& e) { Report(AdType::Interstitial, AdResult::Failed, e.description); }));
    c.push_back(f.interstitialShowFailed.Connect(
        [this](const AdError& e) { Report(AdType::Interstitial, AdResult::Failed, e.description); }));
    c.push_back(n.interstitialShowFailed.Connect([this](const AdError& e, const AdInfo&) {
        Report(AdType::Interstitial, AdResult::Failed, e.description);
    }));
    c.push_back(n.interstitialClosed.Connect(
        [this](const AdInfo&) { Report(AdType::Interstitial, AdResult::Completed); }));
}

void AdsService::ShowAd(AdType type, AdReward reward) {
    if (type == AdType::Rewarded) {
        // Set before availability is checked, so a handler told Unavailable also finds time
        // stopped and has to restore it.
        world().time.timeScale = 0.0f;
        // Recorded before the SDK call, so that a notification raised during it is matched against
        // this request.
        currentAdType = AdType::Rewarded;
        currentReward = reward;
        services::IAdsSdk& sdk = Sdk();
        if (sdk.IsRewardedVideoAvailable()) {
            sdk.ShowRewardedVideo();
            return;
        }
        RaiseAdFinished(AdType::Rewarded, AdResult::Unavailable, reward, "");
        return;
    }
    currentAdType = type;
    currentReward = reward;
    switch (type) {
        // No banner notification is subscribed, so a banner request never reaches the AdFinished
        // handlers.
        case AdType::Banner:
            Sdk().LoadBanner(services::BannerSize::Standard, services::BannerPosition::Top);
            break;
        case AdType::Interstitial:
            Sdk().LoadInterstitial();
            break;
        default:
            break;
    }
}

void AdsService::HideBanner() { Sdk().DestroyBanner(); }

void AdsService::OnInterstitialReady() {
    // A load can finish after another request took its place; the ad is then not shown.
    if (currentAdType != AdType::Interstitial) return;
    services::IAdsSdk& sdk = Sdk();
    if (sdk.IsInterstitialReady()) {
        sdk.ShowInterstitial();
        return;
    }
    RaiseAdFinished(AdType::Interstitial, AdResult::Failed, currentReward, "");
}

void AdsService::Report(AdType format, AdResult result, const std::string& message) {
    // After ShowAd(Banner), a late interstitial notification compares Interstitial with the
    // recorded Banner and is dropped, so its outcome is not reported with the banner's reward.
    if (format != currentAdType) return;
    RaiseAdFinished(format, result, currentReward, message);
}

void AdsService::AddListener(const void* key, engine::Behaviour* behaviour, AdFinishedHandler handler) {
    if (!handler) return;
    // The handle reads null both for a plain subscriber and for a destroyed behaviour;
    // isBehaviour, fixed at subscription, tells them apart so that plain subscribers are still
    // called.
    engine::Connection c = adFinished_.Connect(
        [isBehaviour = behaviour != nullptr, screen = engine::Handle<engine::Behaviour>(behaviour),
         handler = std::move(handler)](AdType type, AdResult result, AdReward reward, const std::string& message) {
            if (isBehaviour && !screen.Get()) return;
            handler(type, result, reward, message);
        });
    subscriptions_.push_back({key, std::move(c)});
}

void AdsService::RemoveListener(const void* key) {
    for (auto it = subscriptions_.rbegin(); it != subscriptions_.rend(); ++it) {
        if (it->subscriber == key) {
            // next(it).base() is the forward iterator to the element that it refers to. With
            // subscribers A, B, A, removing A erases index 2 and leaves A, B.
            subscriptions_.erase(std::next(it).base());
            return;
        }
    }
}

void AdsService::RaiseAdFinished(AdType type, AdResult result, AdReward reward, const std::string& message) {
    // The signal works over a snapshot: a handler may remove itself (or
    // others) while notified; one removed meanwhile is not called.
    adFinished_(type, result, reward, message);
}

}  // namespace Quellmarch
