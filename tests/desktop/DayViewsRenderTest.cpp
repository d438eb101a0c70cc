// Runs under a virtual X server: the day's victory and defeat views drawn
// over an empty world and kept as pictures (victory-view.png and
// defeat-view.png in the build folder).
#include <gtest/gtest.h>

#include <string>

#include "desktop/CanvasRenderer.h"
#include "desktop/GlRenderer.h"
#include "desktop/Png.h"
#include "desktop/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "scenes/DayViews.h"

namespace {

struct Shot {
    desktop::Window window;
    desktop::GlRenderer gl;
    bool Open(std::string* error) {
        desktop::WindowConfig c;
        c.width = 1280;
        c.height = 720;
        c.hidden = true;
        c.vsync = false;
        return window.Open(c, error) && gl.Init(error);
    }
    // Draws the canvases and writes the picture; counts the pixels that are not the clear colour.
    int Write(engine::World& w, const std::string& path, std::string* error) {
        gl.BeginFrame(1280, 720, {0.3f, 0.35f, 0.4f, 1.0f}, 1.0f);
        gl.FinishScene();
        desktop::DrawCanvases(gl, w);
        gl.EndFrame();
        int pw = 0, ph = 0;
        std::vector<uint8_t> px = gl.ReadPixels(pw, ph);
        if (!desktop::WritePng(path, pw, ph, px, error)) return -1;
        int drawn = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            if (px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2]) ++drawn;
        return drawn;
    }
};

TEST(DayViewsRender, VictoryAndDefeatViews) {
    Shot shot;
    std::string error;
    ASSERT_TRUE(shot.Open(&error)) << error;
    engine::World w(3);
    w.screen.width = 1280;
    w.screen.height = 720;
    engine::GameObject* holder = w.CreateObject("Day");
    holder->SetActive(false);  // the controller stays asleep: only its views are drawn
    auto* day = holder->AddComponent<Quellmarch::Controllers::LevelController>();
    Quellmarch::Scenes::BuildDayViews(w, *day);
    w.Step(1.0f / 60.0f);

    day->victoryDayText.Get()->text = "Day 3: The Old Market";
    day->collectedCoinsText.Get()->text = "1250";
    day->collectedXpText.Get()->text = "340 XP";
    day->unlockNewItemNameText.Get()->text = "Shotgun";
    day->unlockNewLevelText.Get()->text = "4";
    day->victoryView.Get()->SetActive(true);
    day->unlockNewItemView.Get()->SetActive(true);
    day->unlockNewLevelView.Get()->SetActive(true);
    day->goHomeTutorial.Get()->SetActive(false);
    w.Step(1.0f / 60.0f);
    EXPECT_GT(shot.Write(w, "victory-view.png", &error), 10000) << error;

    day->victoryView.Get()->SetActive(false);
    day->failedView.Get()->SetActive(true);
    w.Step(1.0f / 60.0f);
    EXPECT_GT(shot.Write(w, "defeat-view.png", &error), 10000) << error;
}

}  // namespace
