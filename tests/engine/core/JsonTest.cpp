#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace {

struct Item {
    std::optional<std::string> name;
    int level = 1;
    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("level", level);
    }
    bool operator==(const Item&) const = default;
};

struct Record {
    int count = 5;
    float ratio = 0.5f;
    bool on = false;
    std::string label = "x";
    std::optional<Item> single;
    std::optional<std::vector<Item>> items;
    template <class V>
    void Reflect(V& v) {
        v("count", count);
        v("ratio", ratio);
        v("on", on);
        v("label", label);
        v("single", single);
        v("items", items);
    }
    bool operator==(const Record&) const = default;
};

TEST(JsonMapping, WritesMembersInOrderWithoutSpaceAndNullForAbsent) {
    Record r;
    EXPECT_EQ(engine::json::ToJson(r),
              R"({"count":5,"ratio":0.5,"on":false,"label":"x","single":null,"items":null})");
    r.ratio = 0.1f;
    r.label = "Grüße \"q\" \\ \n";
    r.items = std::vector<Item>{Item{"Damage", 3}, Item{}};
    EXPECT_EQ(engine::json::ToJson(r),
              "{\"count\":5,\"ratio\":0.1,\"on\":false,\"label\":\"Grüße \\\"q\\\" \\\\ \\n\",\"single\":null,"
              "\"items\":[{\"name\":\"Damage\",\"level\":3},{\"name\":null,\"level\":1}]}");
}

TEST(JsonMapping, ReadsDocumentsLeniently) {
    struct Case {
        const char* doc;
        bool accepted;
        Record expected;
    };
    Record base;
    auto with = [&](auto change) {
        Record r = base;
        change(r);
        return r;
    };
    const Case cases[] = {
        {R"({})", true, base},
        {R"({"count":7})", true, with([](Record& r) { r.count = 7; })},
        {R"({"COUNT":7,"Label":"y"})", true, with([](Record& r) { r.count = 7; r.label = "y"; })},
        {R"({"count":8,"Count":9})", true, with([](Record& r) { r.count = 8; })},  // exact name wins
        {R"({"count":"7"})", true, base},                                           // wrong type: default kept
        {R"({"count":4294967296})", true, base},                                    // beyond 32 bits
        {R"({"count":2.5})", true, base},
        {R"({"unknown":1,"on":true})", true, with([](Record& r) { r.on = true; })},
        {R"({"ratio":3})", true, with([](Record& r) { r.ratio = 3.0f; })},
        {R"({"single":{"name":"A"}})", true, with([](Record& r) { r.single = Item{"A", 1}; })},
        {R"({"items":[{"level":2}]})", true, with([](Record& r) { r.items = std::vector<Item>{Item{std::nullopt, 2}}; })},
        {R"({"items":null,"single":null})", true, base},
        {R"(null)", false, base},
        {R"([])", false, base},
        {R"({"count":)", false, base},
        {R"({"count":1} trailing)", false, base},
        {"", false, base},
    };
    for (const Case& c : cases) {
        Record r;
        bool ok = engine::json::FromJson(c.doc, r);
        EXPECT_EQ(ok, c.accepted) << c.doc;
        EXPECT_TRUE(r == c.expected) << c.doc << " read as " << engine::json::ToJson(r);
    }
}

TEST(JsonMapping, ReportNamesWrongAndMissingMembers) {
    Record r;
    engine::json::ReadReport report;
    ASSERT_TRUE(engine::json::FromJson(R"({"count":"a","items":[{"level":"x"}]})", r, &report));
    EXPECT_EQ(report.wrongType, (std::vector<std::string>{"count", "items[0].level"}));
    EXPECT_NE(std::find(report.missing.begin(), report.missing.end(), "label"), report.missing.end());
    engine::json::ReadReport bad;
    EXPECT_FALSE(engine::json::FromJson("{", r, &bad));
    EXPECT_FALSE(bad.parseError.empty());
}

TEST(JsonMapping, WrittenRecordsReadBackEqual) {
    Record r;
    r.count = -3;
    r.ratio = 1.0f / 3.0f;
    r.on = true;
    r.label = "\x01 ctrl";
    r.single = Item{"S", 9};
    r.items = std::vector<Item>{};
    Record back;
    ASSERT_TRUE(engine::json::FromJson(engine::json::ToJson(r), back));
    EXPECT_TRUE(back == r) << engine::json::ToJson(back);
}

}  // namespace
