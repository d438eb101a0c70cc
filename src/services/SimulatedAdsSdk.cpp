/*
 * Plays the part of an ads SDK inside the process: a show or load call changes the overlay state
 * or picks an error at once, and hands its notifications to Later. Tick delivers that queue, then
 * counts down the advert on screen and calls FinishAdvert when its time is up. Rewarded videos and
 * interstitials share one overlay, so one of them at a time can be up, while the banner has its
 * own flag. Listeners may use formatEvents or infoEvents, since many outcomes are raised on both.
 */
#include "services/SimulatedAdsSdk.h"

#include "engine/core/Log.h"

namespace services {

namespace {
const AdError kNoAds{509, "No ads to show"};
const AdError kNoFill{509, "No fill"};
const AdError kShowFailure{520, "Simulated failure: the advert could not be shown"};
const AdError kLoadFailure{520, "Simulated failure: the advert could not be loaded"};
const AdError kBusy{526, "Another advert is showing"};
}  // namespace

SimulatedAdsSdk::SimulatedAdsSdk(AdsMode mode, float advertSeconds) : mode_(mode), advertSeconds_(advertSeconds) {}

AdInfo SimulatedAdsSdk::Info(AdFormat format) {
    switch (format) {
        case AdFormat::RewardedVideo: return {"rewarded_video", "simulated", "DefaultRewardedVideo"};
        case AdFormat::Interstitial: return {"interstitial", "simulated", "DefaultInterstitial"};
        case AdFormat::Banner: return {"banner", "simulated", "DefaultBanner"};
    }
    return {};
}

void SimulatedAdsSdk::ValidateIntegration() {
    engine::Log::Info(std::string("Ads: simulated SDK in mode ") + AdsModeName(mode_) + "; integration is valid");
}

bool SimulatedAdsSdk::IsRewardedVideoAvailable() const { return mode_ != AdsMode::Unavailable && !overlay_.showing; }

void SimulatedAdsSdk::FailRewardedShow(const AdError& error) {
    // The error is captured by value because the lambda runs in a later Tick, when the caller's
    // reference may be gone.
    Later([this, error] {
        formatEvents.rewardedVideoShowFailed(error);
        infoEvents.rewardedShowFailed(error, Info(AdFormat::RewardedVideo));
    });
}

void SimulatedAdsSdk::FailInterstitialShow(const AdError& error) {
    Later([this, error] {
        formatEvents.interstitialShowFailed(error);
        infoEvents.interstitialShowFailed(error, Info(AdFormat::Interstitial));
    });
}

void SimulatedAdsSdk::ShowRewardedVideo() {
    if (mode_ == AdsMode::Unavailable) return FailRewardedShow(kNoAds);
    if (mode_ == AdsMode::Fail) return FailRewardedShow(kShowFailure);
    if (overlay_.showing) return FailRewardedShow(kBusy);
    // Set before the opened events go out, so a second show call in the same frame already gets
    // kBusy.
    overlay_.showing = true;
    overlay_.format = AdFormat::RewardedVideo;
    overlay_.remainingSeconds = advertSeconds_;
    Later([this] {
        formatEvents.rewardedVideoOpened();
        infoEvents.rewardedOpened(Info(AdFormat::RewardedVideo));
        formatEvents.rewardedVideoStarted();
        formatEvents.rewardedVideoAvailabilityChanged(false);
    });
}

void SimulatedAdsSdk::LoadInterstitial() {
    if (mode_ != AdsMode::Simulate) {
        AdError error = mode_ == AdsMode::Unavailable ? kNoFill : kLoadFailure;
        Later([this, error] {
            formatEvents.interstitialLoadFailed(error);
            infoEvents.interstitialLoadFailed(error);
        });
        return;
    }
    // The flag is up at once, so a show call may follow directly without waiting for
    // interstitialReady; its events are queued later and keep their order.
    interstitialLoaded_ = true;
    Later([this] {
        formatEvents.interstitialReady();
        infoEvents.interstitialReady(Info(AdFormat::Interstitial));
    });
}

bool SimulatedAdsSdk::IsInterstitialReady() const { return interstitialLoaded_ && !overlay_.showing; }

void SimulatedAdsSdk::ShowInterstitial() {
    // In fail mode no load ever sets the flag, so this branch gives kShowFailure; in simulate mode
    // it means a show without a load, reported as kNoAds.
    if (!interstitialLoaded_) return FailInterstitialShow(mode_ == AdsMode::Fail ? kShowFailure : kNoAds);
    if (overlay_.showing) return FailInterstitialShow(kBusy);
    // Each show uses up the load, so the next one needs LoadInterstitial again.
    interstitialLoaded_ = false;
    overlay_.showing = true;
    overlay_.format = AdFormat::Interstitial;
    overlay_.remainingSeconds = advertSeconds_;
    Later([this] {
        formatEvents.interstitialOpened();
        infoEvents.interstitialOpened(Info(AdFormat::Interstitial));
        formatEvents.interstitialShowSucceeded();
        infoEvents.interstitialShowSucceeded(Info(AdFormat::Interstitial));
    });
}

void SimulatedAdsSdk::LoadBanner(BannerSize, BannerPosition position) {
    if (mode_ != AdsMode::Simulate) {
        AdError error = mode_ == AdsMode::Unavailable ? kNoFill : kLoadFailure;
        Later([this, error] {
            formatEvents.bannerLoadFailed(error);
            infoEvents.bannerLoadFailed(error);
        });
        return;
    }
    overlay_.bannerShown = true;
    overlay_.bannerPosition = position;
    Later([this] {
        formatEvents.bannerLoaded();
        infoEvents.bannerLoaded(Info(AdFormat::Banner));
    });
}

void SimulatedAdsSdk::DestroyBanner() { overlay_.bannerShown = false; }

void SimulatedAdsSdk::FinishAdvert() {
    // Cleared before the events, so a listener that starts another advert from one of them isn't
    // refused as busy and its countdown isn't overwritten.
    overlay_.showing = false;
    overlay_.remainingSeconds = 0.0f;
    if (overlay_.format == AdFormat::RewardedVideo) {
        AdInfo info = Info(AdFormat::RewardedVideo);
        formatEvents.rewardedVideoEnded();
        formatEvents.rewardedVideoRewarded(info.placement);
        infoEvents.rewardedRewarded(info.placement, info);
        formatEvents.rewardedVideoClosed();
        infoEvents.rewardedClosed(info);
        formatEvents.rewardedVideoAvailabilityChanged(true);
        infoEvents.rewardedAvailable(info);
    } else {
        formatEvents.interstitialClosed();
        infoEvents.interstitialClosed(Info(AdFormat::Interstitial));
    }
}

void SimulatedAdsSdk::Tick(float unscaledDeltaTime) {
    if (!announced_) {
        announced_ = true;
        initializationCompleted();
        if (mode_ != AdsMode::Unavailable) {
            formatEvents.rewardedVideoAvailabilityChanged(true);
            infoEvents.rewardedAvailable(Info(AdFormat::RewardedVideo));
        } else {
            formatEvents.rewardedVideoAvailabilityChanged(false);
            infoEvents.rewardedUnavailable();
        }
    }
    // Notifications of last frame's calls; those they cause wait for the next tick.
    std::vector<std::function<void()>> due;
    // Swapping leaves queued_ empty for new entries; pushing into the vector being walked could
    // reallocate it under the loop.
    due.swap(queued_);
    for (auto& notify : due) notify();
    if (overlay_.showing && !paused_) {
        // With 3 seconds and ticks of 0.5, the advert ends in the sixth tick, counting the one
        // that reports it opened. A pause stops this countdown but not the notifications above.
        overlay_.remainingSeconds -= unscaledDeltaTime;
        if (overlay_.remainingSeconds <= 0.0f) FinishAdvert();
    }
}

}  // namespace services
