#pragma once
// The ads-mediation SDK as the game sees it: rewarded videos, interstitials
// and banners in their default placements, and two parallel sets of
// notifications, all raised on the main thread. The per-format set is the
// older one; the newer set carries the advert's details too. The SDK raises
// both for every event it reports.

#include <string>

#include "services/Signal.h"

namespace services {

enum class AdFormat { RewardedVideo, Interstitial, Banner };

struct AdInfo {
    std::string adUnit;
    std::string adNetwork;
    std::string placement;
};

struct AdError {
    int code = 0;
    std::string description;
};

enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

struct AdsSdkFormatEvents {
    Signal<> rewardedVideoOpened;
    Signal<> rewardedVideoClosed;
    Signal<> rewardedVideoStarted;
    Signal<> rewardedVideoEnded;
    Signal<bool> rewardedVideoAvailabilityChanged;
    Signal<const std::string&> rewardedVideoRewarded;  // placement
    Signal<const AdError&> rewardedVideoShowFailed;
    Signal<const std::string&> rewardedVideoClicked;

    Signal<> interstitialReady;
    Signal<const AdError&> interstitialLoadFailed;
    Signal<> interstitialOpened;
    Signal<> interstitialClosed;
    Signal<> interstitialShowSucceeded;
    Signal<const AdError&> interstitialShowFailed;
    Signal<> interstitialClicked;

    Signal<> bannerLoaded;
    Signal<const AdError&> bannerLoadFailed;
    Signal<> bannerClicked;
    Signal<> bannerScreenPresented;
    Signal<> bannerScreenDismissed;
    Signal<> bannerLeftApplication;
};

struct AdsSdkInfoEvents {
    Signal<const AdInfo&> rewardedOpened;
    Signal<const AdInfo&> rewardedClosed;
    Signal<const AdInfo&> rewardedAvailable;
    Signal<> rewardedUnavailable;
    Signal<const AdError&, const AdInfo&> rewardedShowFailed;
    Signal<const std::string&, const AdInfo&> rewardedRewarded;  // placement
    Signal<const std::string&, const AdInfo&> rewardedClicked;

    Signal<const AdInfo&> interstitialReady;
    Signal<const AdError&> interstitialLoadFailed;
    Signal<const AdInfo&> interstitialOpened;
    Signal<const AdInfo&> interstitialClosed;
    Signal<const AdInfo&> interstitialShowSucceeded;
    Signal<const AdError&, const AdInfo&> interstitialShowFailed;
    Signal<const AdInfo&> interstitialClicked;

    Signal<const AdInfo&> bannerLoaded;
    Signal<const AdError&> bannerLoadFailed;
    Signal<const AdInfo&> bannerClicked;
    Signal<const AdInfo&> bannerScreenPresented;
    Signal<const AdInfo&> bannerScreenDismissed;
    Signal<const AdInfo&> bannerLeftApplication;
};

// What the desktop window draws over the game while a simulated advert is up.
struct AdOverlay {
    bool showing = false;
    AdFormat format = AdFormat::RewardedVideo;
    float remainingSeconds = 0.0f;
    bool bannerShown = false;
    BannerPosition bannerPosition = BannerPosition::Top;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    // A diagnostic of the SDK's set-up; writes to the log only.
    virtual void ValidateIntegration() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DestroyBanner() = 0;

    virtual void OnApplicationPause(bool paused) = 0;

    // Once a frame, with the frame's real (unscaled) duration.
    virtual void Tick(float unscaledDeltaTime) {}
    virtual AdOverlay overlay() const { return {}; }

    AdsSdkFormatEvents formatEvents;
    AdsSdkInfoEvents infoEvents;
    Signal<> initializationCompleted;
};

}  // namespace services
