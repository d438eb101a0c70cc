#pragma once
// The home scene as the game loads it, over a progress holder from the start
// scene, with the real equipment and a list of days; and what the layout and
// pointer tests read of it: controls, labels and where a finger lands.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "combat/definitions/ChampionScriptable.h"
#include "data/AdsService.h"
#include "data/DataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "level/LevelContent.h"
#include "level/LoadingController.h"
#include "level/SceneController.h"
#include "scenes/HomeScene.h"
#include "support/MemoryAdsSdk.h"
#include "support/MemoryNetworkProbe.h"
#include "services/ServiceHub.h"

namespace Quellmarch::testing {

class HomeSceneFixture : public ::testing::Test {
protected:
    // Stored progress to start from; a new player when empty.
    virtual std::string StoredProgress() const { return ""; }
    // Opens the home scene through the loading screen, as the game does, and
    // gives the day scene a stand-in, so starting a day can be followed.
    virtual bool ThroughTheLoadingScreen() const { return false; }

    void SetUp() override {
        services::ServiceHub& hub = services::ServiceHub::Of(home.world);
        auto sdk = std::make_unique<services::MemoryAdsSdk>();
        ads = sdk.get();
        hub.SetAds(std::move(sdk));
        auto probe = std::make_unique<services::MemoryNetworkProbe>(home.world);
        probe_ = probe.get();
        hub.SetProbe(std::move(probe));
        if (!StoredProgress().empty()) home.store->Put("Data", StoredProgress());
        for (const LevelScriptable& day : AuthoredDays()->levels.levels())
            home.dayList.push_back(std::shared_ptr<const LevelScriptable>(AuthoredDays(), &day));
        home.Install();
        home.Settle();
        home.dc->adsService = home.dc->gameObject()->AddComponent<AdsService>();
        auto champion = std::make_shared<Character_Controller::ChampionScriptable>();
        champion->name = "Mara";
        home.world.RegisterScene(1, "Home", [champion](engine::World& w) { Scenes::BuildHomeScene(w, champion); });
        if (!ThroughTheLoadingScreen()) {
            home.world.LoadScene(1);
            home.Step(2);
            return;
        }
        home.world.RegisterScene(2, "Day", [](engine::World& w) { w.CreateObject("DayStandIn"); });
        auto* loading = home.world.CreateObject("LoadingScreen")->AddComponent<Controllers::LoadingController>();
        home.Step();
        loading->LoadHome();
        for (int i = 0; i < 120 && !scenes(); ++i) home.Step();
        home.Step(2);
    }

    // The authored days, read once.
    static std::shared_ptr<const LevelContent> AuthoredDays() {
        static std::shared_ptr<const LevelContent> content = [] {
            auto c = std::make_shared<LevelContent>();
            c->Load(AssetDir());
            return c;
        }();
        return content;
    }

    engine::GameObject* Named(const std::string& name) {
        for (engine::Transform* t : {&scenes()->homeView.Get()->transform()})
            if (engine::Transform* found = t->Find(name)) return found->gameObject();
        return nullptr;
    }
    Controllers::SceneController* scenes() { return home.world.FindObjectOfType<Controllers::SceneController>(); }
    engine::UiInput& ui() { return engine::UiInput::Get(home.world); }

    // As the window's mouse does it: press, a frame, release, a frame.
    void PressAt(const engine::Vec2& at) {
        ui().Press(0, at);
        home.Step();
        ui().Release(0);
        home.Step();
    }
    // The centre of an element on the screen.
    static engine::Vec2 CentreOf(engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->screenRect().center();
    }
    void PressOn(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        PressAt(CentreOf(o));
    }

    ScratchRun run;  // before home: the holder's folders are the scratch ones
    HomeFixture home;
    services::MemoryAdsSdk* ads = nullptr;
    services::MemoryNetworkProbe* probe_ = nullptr;
};

// Everything below root that is shown, in tree order.
template <class T>
std::vector<T*> Shown(engine::GameObject* root) {
    std::vector<T*> out;
    for (T* c : root->GetComponentsInChildren<T>(false))
        if (c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
}

// The part of the screen through which o can be seen and pressed: inside
// every clipping ancestor (scroll viewports).
inline bool FullyVisible(engine::GameObject* o) {
    engine::Rect r = o->GetComponent<engine::RectTransform>()->screenRect();
    for (engine::Transform* t = o->transform().parent(); t; t = t->parent()) {
        auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
        if (!rt || !rt->clipChildren) continue;
        engine::Rect c = rt->screenRect();
        if (r.xMin() < c.xMin() - 0.5f || r.xMax() > c.xMax() + 0.5f || r.yMin() < c.yMin() - 0.5f ||
            r.yMax() > c.yMax() + 0.5f)
            return false;
    }
    return true;
}

inline bool IsUnder(engine::GameObject* o, engine::GameObject* ancestor) {
    for (engine::Transform* t = &o->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

}  // namespace Quellmarch::testing
