// The process-wide pieces (the log, object identities) are main-thread only;
// debug builds stop at a use from another thread instead of racing.

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace {

TEST(MainThread, TestsRunOnItAndWorkersDoNot) {
    EXPECT_TRUE(engine::OnMainThread());
    bool worker = true;
    std::thread t([&] { worker = engine::OnMainThread(); });
    t.join();
    EXPECT_FALSE(worker);
}

#ifndef NDEBUG
TEST(MainThreadDeathTest, TheLogStopsWhenUsedFromAWorker) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            std::thread t([] { engine::Log::Info("from a worker"); });
            t.join();
        },
        "The log used off the main thread");
}
#endif

}  // namespace
