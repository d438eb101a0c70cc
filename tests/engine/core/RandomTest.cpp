/*
 * Checks that the seeded random source is repeatable and keeps to its ranges, and that log
 * subscribers come and go without disturbing each other. The log is shared by the whole process,
 * so its tests turn stderr output off around their own messages and back on afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Mixes integer, float, vector and rotation draws from one generator, 50 rounds of five values
// each. A draw that consumed a different amount of the stream would shift everything after it, so
// comparing two lists exactly tests the whole sequence.
std::vector<float> Draws(uint64_t seed) {
    engine::Random r(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(r.Range(0, 10)));
        out.push_back(static_cast<float>(r.RangeInclusive(-3, 3)));
        out.push_back(r.Range(-2.0f, 2.0f));
        engine::Vec3 v = r.InsideUnitSphere();
        out.push_back(v.x);
        out.push_back(r.Rotation().w);
    }
    return out;
}

TEST(Random, SameSeedSameDrawsDifferentSeedOthers) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(Random, DrawsStayInTheirRanges) {
    engine::Random r(7);
    // The range checks alone would pass if an end value never came up, so these record that 5 was
    // reached by the inclusive form and 2 by the exclusive one.
    bool sawTopInclusive = false, sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        int a = r.Range(2, 5);
        EXPECT_GE(a, 2);
        EXPECT_LT(a, 5);
        int b = r.RangeInclusive(2, 5);
        EXPECT_GE(b, 2);
        EXPECT_LE(b, 5);
        sawTopInclusive |= b == 5;
        sawBottom |= a == 2;
        float f = r.Range(1.0f, 3.0f);
        EXPECT_GE(f, 1.0f);
        // The float form may return its upper bound, unlike the integer one above.
        EXPECT_LE(f, 3.0f);
        EXPECT_LE(engine::Length(r.InsideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_NEAR(engine::Length(r.OnUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawTopInclusive);
    EXPECT_TRUE(sawBottom);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, PickFromAnEmptyListGivesNothingAndDrawsNothing) {
    // Both start from the same seed; b is never picked from, so it shows where the stream should
    // stand.
    engine::Random a(5), b(5);
    const std::vector<int> none;
    EXPECT_EQ(a.Pick(none), nullptr);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));  // the stream did not move
    const std::vector<int> some{4, 8, 15};
    for (int i = 0; i < 30; ++i) {
        const int* p = a.Pick(some);
        ASSERT_NE(p, nullptr);
        // The result points into the caller's own list, so it is valid only as long as that list's
        // storage.
        EXPECT_TRUE(p >= some.data() && p < some.data() + some.size());
    }
}

TEST(Log, SubscriberThatLogsDoesNotRecurse) {
    int calls = 0;
    auto id = engine::Log::Subscribe([&](engine::LogLevel, std::string_view m) {
        calls++;
        engine::Log::Info(std::string("mirror: ") + std::string(m));
    });
    engine::Log::SetStderr(false);
    engine::Log::Info("hello");
    engine::Log::SetStderr(true);
    id.Disconnect();
    // The line logged inside the handler is not handed back to it; otherwise the two would call
    // each other without end.
    EXPECT_EQ(calls, 1);
}

TEST(Log, SubscriptionEndsWithItsConnection) {
    engine::Log::SetStderr(false);
    std::vector<std::string> heard;
    // Declared before the subscription so that the handler can capture it by reference and
    // disconnect it.
    engine::Connection once;
    once = engine::Log::Subscribe([&](engine::LogLevel, std::string_view m) {
        heard.emplace_back(m);
        once.Disconnect();  // leaving while notified
    });
    {
        auto scoped = engine::Log::Subscribe([&](engine::LogLevel, std::string_view m) {
            heard.push_back("scoped " + std::string(m));
        });
        engine::Log::Info("a");
    }
    engine::Log::Info("b");
    // One that throws is reported, and the line still reaches the rest.
    auto thrower = engine::Log::Subscribe([](engine::LogLevel, std::string_view) { throw std::runtime_error("no"); });
    auto after = engine::Log::Subscribe([&](engine::LogLevel, std::string_view m) { heard.emplace_back(m); });
    engine::Log::Info("c");
    engine::Log::SetStderr(true);
    // "a" reaches both early subscribers, "b" reaches none because one left during "a" and the
    // other went out of scope, and "c" reaches the subscriber placed behind the one that throws.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "scoped a", "c"}));
    EXPECT_FALSE(once.connected());
}

}  // namespace
