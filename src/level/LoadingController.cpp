#include "level/LoadingController.h"

#include <charconv>
#include <memory>
#include <string>

#include "data/AdsService.h"
#include "data/DataController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quellmarch::Controllers {

namespace {
constexpr int kStartScene = 0;
constexpr int kHomeScene = 1;
constexpr int kDayScene = 2;

// The shortest text that reads back as the same float: 0.3, not 0.300000012.
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
}  // namespace

void LoadingController::Start() {
    if (world().activeSceneIndex() == kStartScene) LoadHome();
}

void LoadingController::LoadHome() { Begin(kHomeScene); }

void LoadingController::LoadDay(int day) {
    DataController* data = DataController::Instance(world());
    if (!data) return;
    // A negative index names no day at all; treat it like a locked one.
    if (day < 0 || day >= data->playerData.gameLevel) return;
    if (AdsService* ads = data->adsService.Get()) ads->HideBanner();
    data->selectedLevel = day;
    Begin(kDayScene);
}

void LoadingController::Begin(int sceneIndex) {
    gameObject()->SetActive(true);
    // A newer request supersedes the engine's unfinished load; the routine
    // following the old one would otherwise wait on it for ever.
    load_.Cancel();
    load_ = StartRoutine(LoadScene(sceneIndex));
}

engine::Routine LoadingController::LoadScene(int sceneIndex) {
    std::shared_ptr<engine::SceneLoad> op = world().LoadSceneAsync(sceneIndex);
    for (;;) {
        if (op->isDone) {
            gameObject()->SetActive(false);
            engine::Log::Info("level loaded");
            co_return;
        }
        ShowProgress(op->progress);
        co_await engine::EndOfFrame{};
    }
}

void LoadingController::ShowProgress(float progress) {
    engine::Log::Info("Loading: " + FloatText(progress));
    float percent = progress * 100.0f;
    if (engine::GameObject* view = loadingSlider.Get())
        if (auto* slider = view->GetComponent<engine::Slider>()) slider->SetValue(percent);
    if (engine::Text* label = loadingProgressText.Get())
        label->text = std::to_string(static_cast<int>(percent)) + "%";
}

}  // namespace Quellmarch::Controllers
