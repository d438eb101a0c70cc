/*
 * Tests the JSON layer in two parts: mapping between text and C++ records, and the parser
 * underneath. Records list their members in a Reflect template, which serves both ToJson and
 * FromJson, so names and order are stated once. Reading is lenient about members but strict about
 * the text: a wrong type keeps the default, while malformed or too deeply nested text is refused
 * as a whole.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace {

struct Item {
    // An empty optional is written as null, and null is read back as empty.
    std::optional<std::string> name;
    int level = 1;
    // The visitor is called once per member; the order of the calls is the order of the members in
    // the output.
    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("level", level);
    }
    bool operator==(const Item&) const = default;
};

// The defaults matter here, because a missing or mistyped member keeps the value the record had
// before the read.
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
    // Widened to double, 0.1f would print as 0.10000000149011612; the expected text wants the
    // short form that belongs to a float.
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
    // Builds the whole expected record from the defaults, so each case also checks that no other
    // member changed.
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
        // A fresh record per case. Refused documents expect the defaults, so a failed read must
        // leave the record untouched.
        Record r;
        bool ok = engine::json::FromJson(c.doc, r);
        EXPECT_EQ(ok, c.accepted) << c.doc;
        EXPECT_TRUE(r == c.expected) << c.doc << " read as " << engine::json::ToJson(r);
    }
}

// A wrong type does not make the read fail; it is listed by path, with the index for list
// elements. Only text that cannot be parsed gives false, with parseError filled in.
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

// Picks values that are easily lost: a float with no short decimal form, a control character, and
// an empty list, which must not come back as absent.
TEST(JsonMapping, WrittenRecordsReadBackEqual) {
    Record r;
    r.count = -3;
    r.ratio = 1.0f / 3.0f;
    r.on = true;
    // The space ends the hex escape; without it the c of "ctrl" would be read as another hex
    // digit.
    r.label = "\x01 ctrl";
    r.single = Item{"S", 9};
    r.items = std::vector<Item>{};
    Record back;
    ASSERT_TRUE(engine::json::FromJson(engine::json::ToJson(r), back));
    EXPECT_TRUE(back == r) << engine::json::ToJson(back);
}

// Nested(2, "[", "]") gives "[[0]]". An empty close leaves the text unfinished.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner = "0") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(JsonParse, BuildsTheSameDocumentAsTheLibrary) {
    // Order of members, a repeated key (first place, last value), every kind of value.
    for (const char* text : {R"({"b":1,"a":[true,null,"x",-2,3.5,18446744073709551615],"b":{"c":{}}})",
                             R"([[],{},[[1]],{"k":"v","K":"w"}])", R"("only text")", R"(-0.0)", R"({"a":1,"a":2,"z":3})",
                             R"({"\u00e9t\u00e9":"\ud83d\ude00"})"}) {
        // Both results are compared as dumped text, so the order of members counts:
        // {"a":1,"a":2,"z":3} must come out as {"a":2,"z":3}.
        auto ours = engine::json::Parse(text);
        ASSERT_TRUE(ours) << text;
        EXPECT_EQ(engine::json::Dump(*ours), engine::json::Dump(engine::json::Value::parse(text))) << text;
    }
}

// Covers cut-off text, a number too large for a double, a byte that is not valid UTF-8 and a
// second document after the first. Each must also give a reason.
TEST(JsonParse, RefusesTextThatIsNotJson) {
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul", "1e999", "\"\xff", "{} {}"}) {
        std::string error;
        EXPECT_FALSE(engine::json::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonParse, RefusesDocumentsNestedTooDeep) {
    // Only arrays and objects count as levels, not the 0 inside. An inner {} is one level more, so
    // limit - 1 brackets around it are just accepted and limit brackets around [] are not.
    const int limit = engine::json::kMaxDepth;
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {Nested(limit, "[", "]"), true},
        {Nested(limit, "{\"a\":", "}"), true},
        {Nested(limit - 1, "[", "]", "{}"), true},
        {Nested(limit + 1, "[", "]"), false},
        {Nested(limit, "{\"a\":", "}", "[]"), false},
        {Nested(70000, "{\"a\":", "}"), false},
        {Nested(70000, "[", ""), false},  // never closed either
    };
    for (const Case& c : cases) {
        std::string error;
        auto doc = engine::json::Parse(c.text, &error);
        EXPECT_EQ(doc.has_value(), c.accepted) << c.text.substr(0, 40) << " length " << c.text.size();
        if (!c.accepted) {
            // The unclosed text must report its depth too, so the limit has to act while brackets
            // are being opened. The 64 is written out here and has to be kept in step with
            // kMaxDepth.
            EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
        }
    }
    // What the parse accepts can be written out again.
    auto deepest = engine::json::Parse(Nested(limit, "{\"a\":", "}"));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(engine::json::Dump(*deepest), Nested(limit, "{\"a\":", "}"));
}

TEST(JsonParse, ReadsObjectsWithVeryManyKeys) {
    // A scan per member made this quadratic: minutes for a few hundred
    // thousand keys. The record's own members sit among them, in odd case.
    std::string text = "{";
    const int keys = 300000;
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("COUNT":7,"label":"found","Label":"second spelling","k5":-1})";
    auto doc = engine::json::Parse(text);
    ASSERT_TRUE(doc);
    // The three extra keys are COUNT, label and Label, which stay separate in the document; the
    // second k5 replaces a value and adds none.
    EXPECT_EQ(doc->size(), static_cast<size_t>(keys) + 3);
    EXPECT_EQ((*doc)["k5"], -1);  // the repeated key took the last value
    Record r;
    engine::json::ReadReport report;
    ASSERT_TRUE(engine::json::FromValue(*doc, r, &report));
    EXPECT_EQ(r.count, 7);         // matched ignoring case
    EXPECT_EQ(r.label, "found");   // the exact spelling wins over another case
    // ratio, on, single and items do not occur in the text, so absent members alone leave the
    // report clean.
    EXPECT_TRUE(report.Clean());
}

}  // namespace
