/*
 * Checks how text with size and colour tags is cut into runs of one style. The first test gives
 * strings straight to ParseRichText and compares text, font size and colour of the runs; the
 * second goes through a Text component, which keeps the raw string and works out the shown
 * characters and runs from it on request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::TextRun;

// The style passed in as the default, which text outside of any tag must keep.
const Color kBase(1.0f, 1.0f, 1.0f, 1.0f);
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);

TEST(RichText, SplitsTextIntoStyledRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A percentage counts from the base size, so 50% of 20 gives 10. In the short colour form each
    // digit is doubled, so f00 equals ff0000, and the alpha 80 is hexadecimal for 128 of 255. In
    // the last case the first "<" stays as text because the second one opens the real tag.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", 20.0f, kBase}}},
        {"LEVEL <size=50>7", {{"LEVEL ", 20.0f, kBase}, {"7", 50.0f, kBase}}},
        {"<#ff0000>red</color> plain", {{"red", 20.0f, kRed}, {" plain", 20.0f, kBase}}},
        {"<#FF0000>RED", {{"RED", 20.0f, kRed}}},
        {"<color=#00ff00>g</color>", {{"g", 20.0f, kGreen}}},
        {"<#f00>r", {{"r", 20.0f, kRed}}},
        {"<#ff000080>half", {{"half", 20.0f, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)}}},
        {"<size=50%>half", {{"half", 10.0f, kBase}}},
        {"<size=12.5>x", {{"x", 12.5f, kBase}}},
        {"<size=30><#ff0000>a</color>b</size>c",
         {{"a", 30.0f, kRed}, {"b", 30.0f, kBase}, {"c", 20.0f, kBase}}},
        {"<size=30>a</size><size=30>b", {{"ab", 30.0f, kBase}}},  // same style merges
        {"</size>x</color>", {{"x", 20.0f, kBase}}},             // nothing to close: dropped
        {"<size=40>", {}},
        // What does not read as a tag stays as written.
        {"a<b", {{"a<b", 20.0f, kBase}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", 20.0f, kBase}}},
        {"<size=abc>x", {{"<size=abc>x", 20.0f, kBase}}},
        {"<size=-5>x", {{"<size=-5>x", 20.0f, kBase}}},
        {"<#12345>x", {{"<#12345>x", 20.0f, kBase}}},
        {"<#gg0000>x", {{"<#gg0000>x", 20.0f, kBase}}},
        {"<b>bold</b>", {{"<b>bold</b>", 20.0f, kBase}}},
        {"<size=50", {{"<size=50", 20.0f, kBase}}},
        {"x<<size=30>y", {{"x<", 20.0f, kBase}, {"y", 30.0f, kBase}}},
    };
    for (const Case& c : cases) {
        std::vector<TextRun> runs = engine::ParseRichText(c.text, 20.0f, kBase);
        // Ends the test on a wrong count, because the loop below uses one index for both lists.
        ASSERT_EQ(runs.size(), c.runs.size()) << "text: " << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << "text: " << c.text << " run " << i;
            EXPECT_FLOAT_EQ(runs[i].fontSize, c.runs[i].fontSize) << "text: " << c.text << " run " << i;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << "text: " << c.text << " run " << i;
        }
    }
}

TEST(RichText, LabelKeepsTagsInItsTextAndShowsOnlyCharacters) {
    engine::World world;
    auto* label = world.CreateObject("Label")->AddComponent<engine::Text>();
    label->text = "LEVEL <size=50>12";
    // The font size of the label is the base for its untagged text. The tag in the second run
    // overrides it with 50.
    label->fontSize = 30.0f;
    EXPECT_EQ(label->text, "LEVEL <size=50>12");
    EXPECT_EQ(label->ShownText(), "LEVEL 12");
    ASSERT_EQ(label->Runs().size(), 2u);
    EXPECT_FLOAT_EQ(label->Runs()[1].fontSize, 50.0f);

    // The flag takes effect at the next read, with the text untouched: the tags now count as
    // ordinary characters, so one run is left.
    label->richText = false;
    EXPECT_EQ(label->ShownText(), "LEVEL <size=50>12");
    ASSERT_EQ(label->Runs().size(), 1u);
}

}  // namespace
