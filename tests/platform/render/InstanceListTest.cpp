#include "platform/render/InstanceList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

struct Probe {
    int id = 0;
};

using Probes = engine::InstanceList<Probe>;

}  // namespace

// Each script adds (+), removes (-) and reads (?) probes 0 to 5; every read must give the live
// probes in the order they were added. The removals after a read find their probes at the
// places the read closed them up to, so a slot index left stale by the read would clear the
// wrong probe or none.
TEST(InstanceListTest, ReadsGiveTheLiveInstancesInTheOrderTheyWereAdded) {
    const std::vector<std::string> scripts = {
        "+0+1+2+3?-1?-3?-2?-0?",    "+0+1+2+3+4+5-0-2-4?-5?-1?-3?",     "+0+1+2?-1+3?-0+1?-3-2?-1?",
        "+0-0+0?-0?+1+2-1+0-2?-0?", "+0+1+2+3+4+5-5-4?+4-3?-0-1-2?-4?",
    };
    for (const std::string& script : scripts) {
        std::array<Probe, 6> probes{};
        std::vector<Probe*> expected;
        for (std::size_t i = 0; i < script.size(); ++i) {
            const char op = script[i];
            if (op == '?') {
                ASSERT_EQ(Probes::Items(), expected) << script << " at " << i;
                continue;
            }
            Probe* p = &probes[static_cast<std::size_t>(script[++i] - '0')];
            if (op == '+') {
                Probes::Add(p);
                expected.push_back(p);
            } else {
                Probes::Remove(p);
                expected.erase(std::find(expected.begin(), expected.end(), p));
            }
        }
        ASSERT_TRUE(Probes::Items().empty()) << script;
    }
}

// Removing an instance that is not in the list (already removed, or never added) leaves the
// others where they are.
TEST(InstanceListTest, RemovingAnAbsentInstanceChangesNothing) {
    std::array<Probe, 3> probes{};
    Probes::Add(&probes[0]);
    Probes::Add(&probes[1]);
    Probes::Remove(&probes[1]);
    Probes::Remove(&probes[1]);
    Probes::Remove(&probes[2]);
    EXPECT_EQ(Probes::Items(), std::vector<Probe*>{&probes[0]});
    Probes::Remove(&probes[0]);
    EXPECT_TRUE(Probes::Items().empty());
}
