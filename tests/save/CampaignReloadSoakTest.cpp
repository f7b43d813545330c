// A long headless campaign played by the automatic player, with the automatic slot loaded into
// a fresh program after every game day's first hourly save: the record gathered once the last
// restore step has run equals the slot's record field for field, but for the fields a round
// trip cannot keep. Play then goes on in the loaded program.
//
// KORVANE_SOAK_SEEDS=n plays n campaigns of 1,000 game hours each (default 1); the test prints
// the days checked, the battles fought and the wall-clock time.
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UIEncounter.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/HeadlessPlatform.h"

#include "support/CampaignPlayer.h"
#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"
#include "support/RoundTrip.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;
constexpr int kHoursPerSeed = 1000;

using testing::Differences;

class CampaignReloadSoakTest : public KorvaneTest {
protected:
    // A fresh program: class-wide state reset, the world empty, stored settings and slot files
    // kept as a restart of the game finds them.
    void NewProgram(std::uint32_t randomSeed) {
        testing::FreshProgram(randomSeed, kFrame);
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error && errors.size() < 20) errors.push_back(text);
        });
        player.NewProgram();
    }

    // The game scene of a new campaign, or of a load of the automatic slot.
    void Open(bool newGame) {
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = 0;
        GameSceneBuilder::Build();
        TimeControl::onNewHourE.Add([this] {
            if (!MainControl::IsGameOver() && TimeControl::GetDay() != checkedDay) {
                reloadDue = true;
                curFarAtSave = testing::CurrentObjectLeftBehind();
            }
        });
        Step(kFrame);
    }

    // The automatic slot into a fresh program; the record gathered once every restore step has
    // run, before the clock moves, against the slot's.
    void ReloadAndCompare() {
        reloadDue = false;
        checkedDay = TimeControl::GetDay();
        // The hour's automatic save is on disk once the writer is done.
        SaveLoad::Flush();
        const auto bytes = engine::Files::ReadAll(SaveLoad::GetFilePath("SaveDefault"));
        ASSERT_TRUE(bytes.has_value());
        std::string why;
        const std::optional<KVSaveData> saved = SaveLoad::Deserialise(*bytes, why);
        ASSERT_TRUE(saved.has_value()) << why;
        NewProgram(static_cast<std::uint32_t>(1000 + reloads));
        Open(false);
        const int minutes = TimeControl::GetTotalMin();
        ASSERT_TRUE(RunUntil([] { return SaveLoad::RestoreSource() == nullptr; }, 10.0f, kFrame))
            << "day " << checkedDay << ": the restore steps did not all run";
        ASSERT_EQ(TimeControl::GetTotalMin(), minutes) << "the clock moved during the restore";
        const KVSaveData now(true);
        std::vector<std::string> diff = Differences(*saved, now);
        if (curFarAtSave) testing::ForgiveCurrentObjectLeftBehind(diff);
        if (!diff.empty()) {
            std::string text;
            for (std::size_t i = 0; i < diff.size() && i < 30; ++i) text += diff[i] + "\n";
            ADD_FAILURE() << "day " << checkedDay << ": " << diff.size()
                          << " fields differ after the load\n"
                          << text;
        }
        ++reloads;
    }

    testing::CampaignPlayer player{1};
    std::vector<std::string> errors;
    bool curFarAtSave = false;  // the current object left behind at the day's save
    bool reloadDue = false;
    int checkedDay = -1;
    int reloads = 0;
};

// About 15 s alone in the normal build; label "long", so it runs there only.
TEST_F(CampaignReloadSoakTest, EveryDaysFirstAutomaticSaveLoadsBackFieldForField) {
    int seeds = 1;
    if (const char* n = std::getenv("KORVANE_SOAK_SEEDS")) seeds = std::max(1, std::atoi(n));
    const auto start = std::chrono::steady_clock::now();
    int hours = 0, campaigns = 0, battles = 0, won = 0, reportPresses = 0;
    std::uint32_t seed = 1;
    for (int s = 0; s < seeds; ++s) {
        int minutesPlayed = 0;
        while (minutesPlayed < kHoursPerSeed * 60 && !HasFatalFailure()) {
            // A new campaign for the seed, or the next seed after an ended one.
            player = testing::CampaignPlayer(seed, true);
            NewProgram(seed);
            Open(true);
            ++campaigns;
            checkedDay = -1;
            int lastMinutes = TimeControl::GetTotalMin();
            while (minutesPlayed < kHoursPerSeed * 60 && !MainControl::IsGameOver()) {
                player.Act();
                Step(kFrame);
                if (reloadDue) {
                    ReloadAndCompare();
                    if (HasFatalFailure()) break;
                    lastMinutes = TimeControl::GetTotalMin();
                }
                const int m = TimeControl::GetTotalMin();
                if (m > lastMinutes) minutesPlayed += m - lastMinutes;
                lastMinutes = m;
            }
            std::printf(
                "[soak] campaign %u: day %d, supplies %d, credits %d, trips %d, choices %d, "
                "contracts %d, buys %d, battles %d/%d, quest %d\n",
                seed, TimeControl::GetDay(), RscControl::GetSupplies(), RscControl::GetCredits(),
                player.counts.trips, player.counts.choices, player.counts.contracts,
                player.counts.supplyBuys, player.counts.battlesEnded, player.counts.battlesLaunched,
                QuestManager::GetQuestIndex());
            battles += player.counts.battlesEnded;
            won += player.counts.battlesWon;
            reportPresses += player.counts.reportPresses;
            ++seed;
        }
        hours += minutesPlayed / 60;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "[soak] %d seed(s), %d campaign(s), %d game hours, %d days reloaded, %d battles "
        "(%d won), %.1f s\n",
        seeds, campaigns, hours, reloads, battles, won, seconds);
    for (const auto& e : errors) std::printf("[soak] error: %s\n", e.c_str());
    EXPECT_GE(reloads, seeds * kHoursPerSeed / 24 - 2);
    // Every battle but the last one of a campaign was left through its report.
    if (battles > campaigns) {
        EXPECT_GE(reportPresses, battles - campaigns);
    }
}

}  // namespace
}  // namespace Korvane
