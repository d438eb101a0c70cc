/*
 * Attaches the start scene's services to two objects: the progress holder it is given and a new
 * one it creates and returns.
 */
#include "data/ServiceInstall.h"

#include "data/AdsService.h"
#include "data/AnalyticsSettings.h"
#include "data/AutoQualitySwitcher.h"
#include "data/RemoteConfigSettings.h"
#include "engine/core/World.h"

namespace Quellmarch {

engine::GameObject* InstallStartServices(engine::World& world, engine::GameObject* progressHolder) {
    // Without a holder no advert service is added, and one already there is kept, not doubled.
    if (progressHolder && !progressHolder->GetComponent<AdsService>()) progressHolder->AddComponent<AdsService>();
    engine::GameObject* online = world.CreateObject("OnlineServices");
    // The holder first: the analytics start-up reads it.
    online->AddComponent<RemoteConfigSettings>();
    online->AddComponent<AnalyticsSettings>();
    online->AddComponent<AutoQualitySwitcher>();
    world.DontDestroyOnLoad(online);
    return online;
}

}  // namespace Quellmarch
