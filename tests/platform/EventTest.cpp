/*
 * Checks that a raise calls the handlers registered when it began, so handlers may add or remove
 * others while running, and that raising an empty event is harmless.
 */
#include "platform/Event.h"
#include "support/KorvaneTest.h"

#include <vector>

using namespace engine;

TEST(EventTest, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Event<int> e;
    std::vector<int> calls;
    HandlerId second = 0;
    e.Add([&](int v) {
        calls.push_back(v);
        e.Add([&](int) { calls.push_back(99); });  // added during the raise: not called by it
        e.Remove(second);                          // removed during the raise: still called
    });
    second = e.Add([&](int v) { calls.push_back(v * 10); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
    calls.clear();
    // The first handler adds another 99 here, but only the earlier one runs.
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 99}));
}

TEST(EventTest, RaiseWithNoHandlerDoesNothing) {
    Event<> e;
    e.Raise();
    EXPECT_TRUE(e.Empty());
}
