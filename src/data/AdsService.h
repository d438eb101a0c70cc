#pragma once
// The game's one front to the ads SDK: turns a screen's request into SDK
// calls and reports the outcome of the current request through AdFinished.
// It sits on the progress holder's object, which keeps a pointer to it.
//
// A rewarded request stops game time (time scale 0); the requester's handler
// sets it back. An unavailable rewarded video is reported before ShowAd
// returns; every other outcome arrives later, on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "services/AdsSdk.h"
#include "services/Signal.h"

namespace Quellmarch {

enum class AdType { Unknown = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };
enum class AdResult { Completed = 0, Failed = 1, Skipped = 2, Unavailable = 3 };
enum class AdReward { No = 0, Coins = 1, Ammo = 2, Grenade = 3, MoreCoins = 4 };

// The message is empty except on failures the SDK reported, where it is the
// SDK's error description.
using AdFinishedHandler = std::function<void(AdType type, AdResult result, AdReward reward, const std::string& message)>;

class AdsService final : public engine::Behaviour {
public:
    AdType currentAdType = AdType::Unknown;
    AdReward currentReward = AdReward::No;

    void ShowAd(AdType type, AdReward reward);
    void HideBanner();

    // Subscriptions are told apart by their subscriber. Handlers run in
    // subscription order; removing removes the subscriber's latest one, and
    // removing one that is not there does nothing. A behaviour's handler is
    // skipped once the behaviour is destroyed.
    template <class T>
    void AddAdFinishedListener(T* subscriber, AdFinishedHandler handler) {
        engine::Behaviour* behaviour = nullptr;
        if constexpr (std::is_base_of_v<engine::Behaviour, T>) behaviour = subscriber;
        AddListener(static_cast<const void*>(subscriber), behaviour, std::move(handler));
    }
    template <class T>
    void RemoveAdFinishedListener(const T* subscriber) {
        RemoveListener(static_cast<const void*>(subscriber));
    }
    size_t adFinishedListenerCount() const { return subscriptions_.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Subscription {
        const void* subscriber;
        engine::Connection connection;
    };

    void AddListener(const void* key, engine::Behaviour* behaviour, AdFinishedHandler handler);
    void RemoveListener(const void* key);
    services::IAdsSdk& Sdk() const;
    void SubscribeSdkEvents();
    void RaiseAdFinished(AdType type, AdResult result, AdReward reward, const std::string& message);
    // Reports for the current request when the notification's format is its type.
    void Report(AdType format, AdResult result, const std::string& message = "");
    void OnInterstitialReady();

    engine::Signal<AdType, AdResult, AdReward, const std::string&> adFinished_{"Exception in an AdFinished handler"};
    std::vector<Subscription> subscriptions_;
    std::vector<services::Connection> sdkConnections_;
};

}  // namespace Quellmarch
