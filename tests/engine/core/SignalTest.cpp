/*
 * Checks how listeners are attached, notified and removed. A Signal listener lasts only as long as
 * its Connection object, whereas a ListenerList entry is known by an id and stays until it is
 * removed or the list is cleared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Signal.h"
#include "support/LogCapture.h"

namespace {

using engine::Connection;
using engine::Signal;

TEST(Signal, AConnectionDisconnectsWhenItGoesAndOutlivesItsSignal) {
    // Held by pointer so that the test can destroy the signal while a connection to it still
    // exists.
    auto signal = std::make_unique<Signal<int>>();
    int got = 0;
    {
        Connection c = signal->Connect([&](int v) { got += v; });
        (*signal)(2);
        EXPECT_TRUE(c.connected());
    }
    (*signal)(5);
    // Only the 2 was heard; the 5 was raised after the connection had left its scope.
    EXPECT_EQ(got, 2);
    Connection late = signal->Connect([&](int v) { got += v; });
    signal.reset();
    EXPECT_FALSE(late.connected());
    late.Disconnect();  // harmless once the signal is gone
}

TEST(Signal, HandlersMayRemoveThemselvesAndOthersWhileNotified) {
    Signal<> signal;
    std::vector<int> calls;
    // Declared ahead of the handlers, because the first one captures them by reference to
    // disconnect them.
    Connection first, second, third;
    first = signal.Connect([&] {
        calls.push_back(1);
        first.Disconnect();   // itself
        third.Disconnect();   // one not yet called: it is skipped
        (void)signal.Connect([&] { calls.push_back(9); });  // waits for the next raise
    });
    second = signal.Connect([&] { calls.push_back(2); });
    third = signal.Connect([&] { calls.push_back(3); });
    signal();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    signal();
    EXPECT_EQ(calls, (std::vector<int>{2}));  // the connection made in the handler went at once
}

TEST(Signal, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    qmtest::LogCapture log;
    engine::Log::SetStderr(false);
    // This text becomes the prefix of the log line written when a handler throws.
    Signal<> signal("Exception in the door's listener");
    int after = 0;
    Connection a = signal.Connect([] { throw std::runtime_error("jammed"); });
    Connection b = signal.Connect([&] { after++; });
    signal();
    engine::Log::SetStderr(true);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Has("Exception in the door's listener: jammed")) << log.All();
}

TEST(ListenerList, IdsRemoveOneListenerAndClearRemovesAll) {
    engine::ListenerList<int> list;
    int sum = 0;
    int a = list.Add([&](int v) { sum += v; });
    list.Add([&](int v) { sum += 10 * v; });
    list(1);
    list.Remove(a);
    list(1);
    // The first raise adds 1 + 10; the second, with the first listener removed, adds 10.
    EXPECT_EQ(sum, 21);
    EXPECT_EQ(list.count(), 1);
    list.Clear();
    list(1);
    EXPECT_EQ(sum, 21);
}

}  // namespace
