/*
 * Checks that GuardedCall turns an exception into a logged error and a false result, with the
 * context given as text or as a function that makes it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Guarded.h"
#include "support/LogCapture.h"

namespace {

TEST(GuardedCall, LogsWhereAndWhatAndGoesOn) {
    qmtest::LogCapture log;
    engine::Log::SetStderr(false);
    int builtWhere = 0;
    auto where = [&] {
        builtWhere++;
        return engine::HookContext("Door", "OnClick");
    };
    EXPECT_TRUE(engine::GuardedCall(where, [] {}));
    EXPECT_EQ(builtWhere, 0) << "the context is built only for a failure";
    EXPECT_FALSE(engine::GuardedCall(where, [] { throw std::runtime_error("hinge broke"); }));
    // An int carries no message, so only the context is looked for in the log.
    EXPECT_FALSE(engine::GuardedCall("Exception in a task", [] { throw 7; }));
    engine::Log::SetStderr(true);
    EXPECT_TRUE(log.Has("Exception in Door.OnClick: hinge broke")) << log.All();
    EXPECT_TRUE(log.Has("Exception in a task")) << log.All();
    EXPECT_EQ(log.Errors(), 2);
}

}  // namespace
