#pragma once
// The ads SDK stand-in for this machine. In simulate mode a rewarded video or
// an interstitial stays up for a few seconds of real time (the game's time
// scale is 0 meanwhile) and then reports completion; banners load at once. In
// unavailable mode there is never an advert; in fail mode every load or show
// fails with an error description. Notifications of a call come at the next
// Tick, never inside the call.

#include <functional>
#include <vector>

#include "services/AdsSdk.h"
#include "services/ServiceSettings.h"

namespace services {

class SimulatedAdsSdk final : public IAdsSdk {
public:
    explicit SimulatedAdsSdk(AdsMode mode, float advertSeconds = 3.0f);

    void ValidateIntegration() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DestroyBanner() override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void Tick(float unscaledDeltaTime) override;
    AdOverlay overlay() const override { return overlay_; }

    AdsMode mode() const { return mode_; }

private:
    static AdInfo Info(AdFormat format);
    void Later(std::function<void()> notify) { queued_.push_back(std::move(notify)); }
    void FailRewardedShow(const AdError& error);
    void FailInterstitialShow(const AdError& error);
    void FinishAdvert();

    AdsMode mode_;
    float advertSeconds_;
    bool announced_ = false;  // initialisation reported
    bool paused_ = false;
    bool interstitialLoaded_ = false;
    AdOverlay overlay_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace services
