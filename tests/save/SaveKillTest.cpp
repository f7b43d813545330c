// A save killed at any moment never leaves a slot that reads as empty: the slot holds either
// the previous save or the new one, whole.
#include "save/SaveLoad.h"

#include "platform/Random.h"
#include "support/KorvaneTest.h"
#include "support/SaveRecords.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace Korvane {
namespace {

class SaveKillTest : public KorvaneTest {};

// Seconds of killing; KORVANE_KILL_SECONDS asks for more.
double KillSeconds() {
    const char* text = std::getenv("KORVANE_KILL_SECONDS");
    const double asked = text ? std::atof(text) : 0.0;
    return asked > 0.0 ? asked : 3.0;
}

TEST_F(SaveKillTest, ASlotKilledWhileSavingAlwaysLoadsWhole) {
    // Records of two sizes, told apart by their credits, so that both a longer and a shorter
    // file replace the old one.
    KVSaveData big = SaveRecords::FullRecord();
    KVSaveData small(false);
    small.KV_SaveValid = true;
    small.RSC_Credits = 1;
    big.RSC_Credits = 2;
    SaveLoad::data = big;
    ASSERT_TRUE(SaveLoad::_Save("Save3"));
    SaveLoad::Flush();

    std::mt19937 pick(7);
    std::set<int> seen;
    int kills = 0;
    // Kills land at random within a window that widens until both records have been seen, so
    // that on a loaded machine, where a forked writer may need longer than the window for one
    // whole save, saves still land; killing goes on past the asked time until both records
    // have been seen, up to a limit.
    int windowMicros = 20000;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(KillSeconds());
    const auto limit = end + std::chrono::seconds(60);
    for (auto now = start; now < end || (seen.size() < 2 && now < limit);
         now = std::chrono::steady_clock::now()) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                SaveLoad::data = i % 2 == 0 ? small : big;
                SaveLoad::_Save("Save3");
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pick() % windowMicros));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ++kills;
        ASSERT_TRUE(SaveLoad::IsSaveExist(3)) << "after kill " << kills;
        ASSERT_TRUE(SaveLoad::_Load("Save3"));
        const int credits = SaveLoad::data->RSC_Credits;
        ASSERT_TRUE(credits == 1 || credits == 2) << credits;
        seen.insert(credits);
        if (seen.size() < 2) windowMicros = std::min(windowMicros * 5 / 4, 500000);
    }
    EXPECT_GT(kills, 10);
    EXPECT_EQ(seen.size(), 2u) << "kills landed while both records were being written";
}

}  // namespace
}  // namespace Korvane
