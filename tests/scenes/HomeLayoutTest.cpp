// The home screens' layout at the reference resolution and at 16:9 and 4:3
// windows: every control can be pressed anywhere on it, no control covers
// another, labels fit their boxes and keep clear of each other, and the
// free-coins offer takes every click.

#include <cmath>
#include <sstream>

#include "HomeSceneSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "ui/EquipmentUI.h"
#include "ui/LevelCellView.h"
#include "ui/ScrollerController.h"
#include "ui/WeaponScrollerController.h"

namespace Quellmarch::testing {
namespace {

// Wider than any glyph run of the menu font is on average, so a label this
// estimate fits is drawn inside its box.
constexpr float kGlyphWidth = 0.5f;  // of the font size, per character
// A share of the font size as well. The estimate treats the whole text as one line, since runs are
// added up side by side and wrapping is not considered.
constexpr float kLineHeight = 1.15f;

// Where a label's text is drawn, by the estimate above.
engine::Rect GlyphRect(engine::Text& text, float scale) {
    // Font sizes are in canvas units while this box is in screen pixels, so each size is
    // multiplied by scale. The height starts from the label's own font size, and a larger run can
    // only raise it.
    engine::Rect box = text.GetComponent<engine::RectTransform>()->screenRect();
    float width = 0.0f, height = text.fontSize * scale * kLineHeight;
    for (const engine::TextRun& run : text.Runs()) {
        // Ten characters at font size 20 and scale 1.5 come to 10 * 20 * 1.5 * 0.5 = 150 pixels
        // wide and 20 * 1.5 * 1.15 = 34.5 high.
        width += static_cast<float>(run.text.size()) * run.fontSize * scale * kGlyphWidth;
        height = std::max(height, run.fontSize * scale * kLineHeight);
    }
    // The alignment is read as a cell of a three by three grid, counted row by row. Value 5 gives
    // column 2 and row 1: against the right edge, halfway up. Row 0 lies against yMax.
    const int align = static_cast<int>(text.alignment);
    const int col = align % 3, row = align / 3;
    // Text wider than its box is not clipped here. It spills past the edge opposite its alignment,
    // or past both when centred, and that spill is what CheckScreen detects.
    const float x = col == 0 ? box.xMin() : col == 1 ? box.center().x - width * 0.5f : box.xMax() - width;
    const float y = row == 0 ? box.yMax() - height : row == 1 ? box.center().y - height * 0.5f : box.yMin();
    return engine::Rect(x, y, width, height);
}

// True when inner lies within outer, with each edge allowed to stick out by up to slack pixels, so
// rounding and shared edges do not count as a miss.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream s;
    s << "(" << r.xMin() << ", " << r.yMin() << ")-(" << r.xMax() << ", " << r.yMax() << ")";
    return s.str();
}

class HomeLayout : public HomeSceneFixture {
protected:
    // SetUp stores this before the data holder is installed, so the home scene is built over a
    // game at level 6 with all four weapon slots filled and one upgrade.
    std::string StoredProgress() const override {
        return R"({"gameLevel":6,"playerLevel":3,"levelProgress":240,"coins":2375,"playerSet":{)"
               R"("primaryWeaponName":"Shotgun","secondaryWeaponName":"Pistol","meleeWeaponName":"Knife",)"
               R"("grenadeName":"Fire Grenade"},"equipmentSetData":[{"name":"Shotgun","updateData":[)"
               R"({"name":"Damage","level":3}]}]})";
    }

    // The two frames let the interface take up the new size before a test reads any rectangle.
    void Resize(int w, int h) {
        home.world.screen.width = w;
        home.world.screen.height = h;
        home.Step(2);
    }

    // Checks the shown screen under root; where says which screen and window.
    void CheckScreen(engine::GameObject* root, const std::string& where) {
        const float scale = root->GetComponent<engine::RectTransform>()->canvas()->scaleFactor();
        const engine::Rect screen(0.0f, 0.0f, static_cast<float>(home.world.screen.width),
                                  static_cast<float>(home.world.screen.height));
        std::vector<engine::Button*> buttons;
        // A button cut by a scroll viewport is left out, because its hidden corners could not be
        // pressed.
        for (engine::Button* b : Shown<engine::Button>(root))
            if (FullyVisible(b->gameObject())) buttons.push_back(b);
        // With no buttons the loops below would pass without checking anything. A failure here
        // leaves CheckScreen only; the calling test goes on to its next screen.
        ASSERT_FALSE(buttons.empty()) << where;
        for (engine::Button* b : buttons) {
            const engine::Rect r = b->GetComponent<engine::RectTransform>()->screenRect();
            const std::string name = where + ": " + b->gameObject()->name();
            EXPECT_TRUE(Inside(r, screen)) << name << " at " << Describe(r) << " is off the screen";
            // A finger anywhere on it reaches it, corners included.
            const float in = 3.0f;
            // The corner points lie three pixels in, so edge rounding does not decide the result.
            // A button from (100, 50) to (200, 90) is pressed at (150, 70), (103, 53), (197, 53),
            // (103, 87) and (197, 87).
            for (engine::Vec2 p : {r.center(), engine::Vec2(r.xMin() + in, r.yMin() + in),
                                   engine::Vec2(r.xMax() - in, r.yMin() + in), engine::Vec2(r.xMin() + in, r.yMax() - in),
                                   engine::Vec2(r.xMax() - in, r.yMax() - in)}) {
                engine::GameObject* hit = ui().Raycast(p);
                // The ray may hit a child such as the caption, so anything below the button counts
                // as the button.
                EXPECT_TRUE(hit && IsUnder(hit, b->gameObject()))
                    << name << ": a press at " << p.x << ", " << p.y << " reaches "
                    << (hit ? hit->name() : std::string("nothing"));
            }
        }
        std::vector<engine::Text*> labels;
        for (engine::Text* t : Shown<engine::Text>(root))
            if (!t->ShownText().empty() && FullyVisible(t->gameObject())) labels.push_back(t);
        std::vector<engine::Rect> glyphs;
        for (engine::Text* t : labels) {
            const engine::Rect box = t->GetComponent<engine::RectTransform>()->screenRect();
            const engine::Rect g = GlyphRect(*t, scale);
            // Kept in the same order as labels: index i means the same label in both lists below.
            glyphs.push_back(g);
            EXPECT_TRUE(Inside(g, box, 1.0f)) << where << ": \"" << t->ShownText() << "\" (" << t->gameObject()->name()
                                              << ") needs " << Describe(g) << " in " << Describe(box);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a label with itself.
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(glyphs[i].Overlaps(glyphs[j]))
                    << where << ": \"" << labels[i]->ShownText() << "\" " << Describe(glyphs[i]) << " and \""
                    << labels[j]->ShownText() << "\" " << Describe(glyphs[j]) << " overlap";
            // A label lies on a control only as its caption: inside it, not half over it.
            for (engine::Button* b : buttons) {
                const engine::Rect r = b->GetComponent<engine::RectTransform>()->screenRect();
                // For a button spanning x 100 to 200, a caption at 110 to 190 passes and one at
                // 180 to 240 fails, given that they share the same height.
                if (!glyphs[i].Overlaps(r) || Inside(glyphs[i], r)) continue;
                ADD_FAILURE() << where << ": \"" << labels[i]->ShownText() << "\" lies half over "
                              << b->gameObject()->name();
            }
            // Stricter than for buttons: even a label wholly inside a slider fails.
            for (engine::Slider* s : Shown<engine::Slider>(root))
                EXPECT_FALSE(glyphs[i].Overlaps(s->GetComponent<engine::RectTransform>()->screenRect()))
                    << where << ": \"" << labels[i]->ShownText() << "\" lies on " << s->gameObject()->name();
        }
    }
};

const std::pair<int, int> kWindows[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}};

TEST_F(HomeLayout, EveryScreenCanBePressedEverywhereAndEveryLabelFits) {
    Controllers::SceneController* s = scenes();
    for (auto [w, h] : kWindows) {
        const std::string window = std::to_string(w) + "x" + std::to_string(h);
        Resize(w, h);
        s->BackToHome();
        home.Step(2);
        CheckScreen(s->homeView.Get(), "home view at " + window);

        s->ShowDays();
        home.Step(60);  // the list scrolls to the current day
        CheckScreen(s->levelView.Get(), "day list at " + window);
        s->BackToHome();

        s->ShowEquipment();
        home.Step(40);  // the shop list fills after a moment
        auto* screen = home.world.FindObjectOfType<EquipmentUI>();
        // The tabs share one root, so the same view is checked again after each switch.
        for (int tab = 1; tab <= 4; ++tab) {
            screen->SwitchTab(tab);
            home.Step(2);
            CheckScreen(s->equipmentView.Get(), "equipment tab " + std::to_string(tab) + " at " + window);
        }
        // Only the offer's own tree is checked while it is open, since the buttons behind it are
        // covered and would fail the press check.
        screen->ShowGetMoreCoinsView();
        home.Step(2);
        CheckScreen(screen->adsView.Get(), "offer at " + window);
        screen->HideGetMoreCoinsView();
        s->BackToHome();
    }
}

TEST_F(HomeLayout, TheOfferTakesEveryClickWhileItIsShown) {
    Controllers::SceneController* s = scenes();
    for (auto [w, h] : kWindows) {
        Resize(w, h);
        s->ShowEquipment();
        home.Step(40);
        auto* screen = home.world.FindObjectOfType<EquipmentUI>();
        // Gathered before the offer opens, so its own buttons are not among them.
        std::vector<engine::Button*> behind;
        for (engine::Button* b : Shown<engine::Button>(s->equipmentView.Get()))
            if (FullyVisible(b->gameObject())) behind.push_back(b);
        ASSERT_GT(behind.size(), 10u);
        screen->ShowGetMoreCoinsView();
        home.Step(2);
        for (engine::Button* b : behind) {
            engine::GameObject* hit = ui().Raycast(CentreOf(b->gameObject()));
            EXPECT_TRUE(hit && IsUnder(hit, screen->adsView.Get()))
                << b->gameObject()->name() << " takes a click through the offer at " << w << "x" << h;
        }
        screen->HideGetMoreCoinsView();
        s->BackToHome();
    }
}

// The first-day pointer belongs to the single day of the first cell; a
// recycled cell that shows a pair of days never shows it.
TEST_F(HomeLayout, TheFirstDayPointerShowsOnTheFirstDayOnly) {
    // Replaces the stored level 6 before the list is opened. Levels count from 1 here and from 0
    // in levels, hence levels[0] below.
    home.dc->playerData.gameLevel = 1;
    Controllers::SceneController* s = scenes();
    s->BackToHome();
    s->ShowDays();
    home.Step(60);
    auto* list = home.world.FindObjectOfType<ScrollerController>();
    ASSERT_NE(list, nullptr);
    int pointers = 0;
    for (LevelCellView* cell : Shown<LevelCellView>(s->levelView.Get())) {
        engine::GameObject* pointer = cell->tutorialView.Get();
        if (!pointer || !pointer->activeInHierarchy()) continue;
        pointers++;
        // The background image is what a single-day cell shows.
        EXPECT_TRUE(cell->backgroundImage.Get()->gameObject()->activeInHierarchy()) << "a pointer on a pair of days";
        EXPECT_EQ(cell->nameText.Get()->text, home.dc->levels[0]->name);
    }
    EXPECT_EQ(pointers, 1);
    // Scroll the first cells away and back, so cells are recycled for pairs.
    engine::ScrollList* scroller = list->myScroller.Get();
    // Each move is followed by frames so the list can reassign its cells. The second count must
    // again be exactly one: no pointer left on a reused cell, and none lost from the first.
    scroller->SetScrollPosition(scroller->ScrollPosition() + 900.0f);
    home.Step(2);
    scroller->SetScrollPosition(0.0f);
    home.Step(2);
    pointers = 0;
    for (LevelCellView* cell : Shown<LevelCellView>(s->levelView.Get())) {
        engine::GameObject* pointer = cell->tutorialView.Get();
        if (pointer && pointer->activeInHierarchy()) pointers++;
    }
    EXPECT_EQ(pointers, 1);
}

}  // namespace
}  // namespace Quellmarch::testing
