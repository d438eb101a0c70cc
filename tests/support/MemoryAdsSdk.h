#pragma once
// Ads SDK for tests: answers from its fields, counts the calls, and lets the
// test raise any notification itself through the two event sets.

#include "services/AdsSdk.h"

namespace services {

class MemoryAdsSdk final : public IAdsSdk {
public:
    bool rewardedAvailable = true;
    bool interstitialReady = true;

    int validateCalls = 0;
    int rewardedShows = 0;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    int bannerLoads = 0;
    int bannerDestroys = 0;
    BannerPosition lastBannerPosition = BannerPosition::Bottom;
    bool paused = false;

    void ValidateIntegration() override { validateCalls++; }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo() override { rewardedShows++; }
    void LoadInterstitial() override { interstitialLoads++; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { interstitialShows++; }
    void LoadBanner(BannerSize, BannerPosition position) override {
        bannerLoads++;
        lastBannerPosition = position;
    }
    void DestroyBanner() override { bannerDestroys++; }
    void OnApplicationPause(bool p) override { paused = p; }
};

}  // namespace services
