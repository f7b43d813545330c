// Whole campaigns played headless by the automatic player, one per seed: a new campaign with a
// seeded difficulty and sponsor, contracts taken as they are offered, their pages and battles
// played, the encounters that come answered, and every game day the automatic slot loaded into a
// fresh program and compared with the record it holds. A run ends at the credits, at game over
// or at the cap of game hours, and prints which, with the hours, the contracts taken and
// completed, the encounters met by id, the battles won and lost and the plot step reached.
//
// A run fails on a logged error, on an exception, on the clock standing paused for more than a
// few frames with no window open, on a window that stays up past what any window needs, or on a
// load that differs from its save. The twelve seeds run one test each; KORVANE_SOAK_CAMPAIGNS=n
// plays the seeds from 12 up to n as well, in one further test; KORVANE_CAMPAIGN_TRACE=1 prints
// the ship's flight and the clock every four game hours.
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "presentation/ScreenState.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/campaign/UITutorial.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

#include "support/CampaignPlayer.h"
#include "support/CompanyActions.h"
#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"
#include "support/RoundTrip.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;
constexpr int kHourCap = 1500;
constexpr int kSeeds = 12;
// Frames the clock may stand paused with nothing open before the run fails.
constexpr int kPausedFrames = 10;
// Frames one window (a page, a cutscene, a payout, a battle) may stay up: a minute of play.
constexpr int kStuckFrames = 3000;

enum class Ending { Credits, GameOver, Cap, Failed };

const char* Name(Ending e) {
    switch (e) {
        case Ending::Credits:
            return "the credits";
        case Ending::GameOver:
            return "game over";
        case Ending::Cap:
            return "the hour cap";
        case Ending::Failed:
            return "a failure";
    }
    return "";
}

class CampaignPlayedHeadlessTest : public KorvaneTest {
protected:
    void NewProgram(std::uint32_t randomSeed) {
        testing::FreshProgram(randomSeed, kFrame);
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error && errors.size() < 20) errors.push_back(text);
        });
        player.NewProgram();
        company.NewProgram();  // company actions
    }

    // The game scene of a new campaign, or of a load of the automatic slot; what the run
    // counts is listened for on the new program's events.
    void Open(bool newGame, std::int32_t slot = 0) {
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = slot;
        GameSceneBuilder::Build();
        TimeControl::onNewHourE.Add([this] {
            if (!MainControl::IsGameOver() && TimeControl::GetDay() != checkedDay) reloadDue = true;
        });
        QuestManager::onEndCreditE.Add([this] { credits = true; });
        QuestManager::onContractEndE.Add([this](std::shared_ptr<Quest>, bool success) {
            ++contractsEnded;
            contractsCompleted += success;
        });
        Step(kFrame);
    }

    // The automatic slot into a fresh program; the record once every restore step has run
    // against the slot's.
    void ReloadAndCompare() {
        reloadDue = false;
        checkedDay = TimeControl::GetDay();
        const std::int32_t slot = company.EveryGameDay();  // company actions: the day's save
        SaveLoad::Flush();
        const auto bytes =
            engine::Files::ReadAll(SaveLoad::GetFilePath(SaveLoad::GetFileName(slot)));
        ASSERT_TRUE(bytes.has_value());
        std::string why;
        const std::optional<KVSaveData> saved = SaveLoad::Deserialise(*bytes, why);
        ASSERT_TRUE(saved.has_value()) << why;
        NewProgram(static_cast<std::uint32_t>(1000 + reloads));
        Open(false, slot);
        ASSERT_TRUE(RunUntil([] { return SaveLoad::RestoreSource() == nullptr; }, 10.0f, kFrame))
            << "day " << checkedDay << ": the restore steps did not all run";
        const std::vector<std::string> diff = testing::Differences(*saved, KVSaveData(true));
        if (!diff.empty()) {
            std::string text;
            for (std::size_t i = 0; i < diff.size() && i < 30; ++i) text += diff[i] + "\n";
            ADD_FAILURE() << "day " << checkedDay << ": " << diff.size()
                          << " fields differ after the load\n"
                          << text;
        }
        ++reloads;
    }

    static bool CreditsUp() {
        const Korvane_UI::UIEndCredit* c = Korvane_UI::UIEndCredit::instance.Get();
        return c && c->thisObj && c->thisObj->ActiveSelf();
    }

    // What holds the player now, for the stuck-window check; empty on the open map.
    static std::string WindowUp() {
        if (Korvane_UI::UITutorial::IsShowing()) return "tutorial";
        if (Korvane_UI::UICutscene::IsShowing())
            return "cutscene " + std::to_string(Korvane_UI::UICutscene::GetShownIdx());
        if (Korvane_UI::UIContractSummary::IsShowing()) return "payout";
        if (MainControl::IsInBattle()) return "battle";
        if (Korvane_UI::UIEncounter::IsShowing() || Korvane_UI::UIEncounter::GetNode())
            return "encounter " + std::to_string(EncManager::GetCurrentEncID());
        return "";
    }

    // One campaign from the new-game screen to its end.
    Ending Play(std::uint32_t seed) {
        player = testing::CampaignPlayer(seed, true);
        company = testing::CompanyActions(seed, [this] { Step(kFrame); });  // company actions
        NewProgram(seed);
        // The new-game screen's choices, drawn from the seed.
        MainControl::difficulty = static_cast<std::int32_t>(seed % 2);
        MainControl::playerFaction = static_cast<std::int32_t>((seed / 2) % 3);
        Open(true);
        int minutes = 0, last = TimeControl::GetTotalMin();
        int paused = 0, stuck = 0;
        std::string window;
        bool encounterUp = false;
        while (!HasFailure()) {
            if (credits || CreditsUp()) return Ending::Credits;
            if (MainControl::IsGameOver()) return Ending::GameOver;
            if (minutes >= kHourCap * 60) return Ending::Cap;
            // An encounter met: counted by its id as its window opens (the quests' own
            // pages apart).
            const bool up = Korvane_UI::UIEncounter::IsShowing();
            if (up && !encounterUp)
                if (const auto node = Korvane_UI::UIEncounter::GetNode(); node && !node->isQuest)
                    ++encounters[EncManager::GetCurrentEncID()];
            encounterUp = up;
            if (!company.InBattle() && !company.AtStation()) player.Act();  // company actions
            Step(kFrame);
            if (reloadDue) {
                ReloadAndCompare();
                if (HasFailure()) return Ending::Failed;
                last = TimeControl::GetTotalMin();
                encounterUp = false;
            }
            const int m = TimeControl::GetTotalMin();
            if (m > last) minutes += m - last;
            last = m;
            hours = minutes / 60;
            if (std::getenv("KORVANE_CAMPAIGN_TRACE") && m % 240 == 0 && SMControl::GetInstance())
                std::printf(
                    "[trace] h %d reached %d paused %d window '%s' speed %.2f quest %d "
                    "marked %d blocked %d dist %.1f\n",
                    hours, SMControl::GetInstance()->reached, TimeControl::IsPaused(),
                    WindowUp().c_str(), SMControl::GetShipSpeed(), QuestManager::GetQuestIndex(),
                    QuestManager::questCompleted,
                    ScreenState::Is(ScreenState::Ask::EncounterShowingSM),
                    glm::distance(SMControl::GetPlayerT()->Position(),
                                  SMControl::GetInstance()->destPoint));

            const std::string now = WindowUp();
            paused = TimeControl::IsPaused() && now.empty() && !CreditsUp() ? paused + 1 : 0;
            if (paused > kPausedFrames) {
                ADD_FAILURE() << "seed " << seed << ", hour " << hours
                              << ": the clock stands paused with no window open";
                return Ending::Failed;
            }
            stuck = !now.empty() && now == window ? stuck + 1 : 0;
            window = now;
            if (stuck > kStuckFrames) {
                ADD_FAILURE() << "seed " << seed << ", hour " << hours << ": the " << now
                              << " cannot be left";
                return Ending::Failed;
            }
            if (!errors.empty()) {
                ADD_FAILURE() << "seed " << seed << ", hour " << hours
                              << ": an error was logged: " << errors[0];
                return Ending::Failed;
            }
        }
        return Ending::Failed;
    }

    // Plays the seed and prints its report line.
    void Run(std::uint32_t seed) {
        const auto start = std::chrono::steady_clock::now();
        Ending end = Ending::Failed;
        try {
            end = Play(seed);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "seed " << seed << ": exception: " << e.what();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string met;
        for (const auto& [id, n] : encounters)
            met += " " + std::to_string(id) + (n > 1 ? "x" + std::to_string(n) : "");
        const auto& c = player.counts;
        std::printf(
            "[campaign] seed %u: %s after %d h (day %d), %d days reloaded, contracts taken %d, "
            "ended %d, completed %d, battles won %d lost %d (%d orders), plot step %d, quest "
            "%d, %.1f s\n[campaign]   credits %d, supplies %d, trips %d, choices %d, supply buys "
            "%d, "
            "board %d\n[campaign]   encounters met:%s\n",
            seed, Name(end), hours, TimeControl::GetDay(), reloads, c.contracts, contractsEnded,
            contractsCompleted, c.battlesWon, c.battlesEnded - c.battlesWon, c.battleOrders,
            QuestManager::GetQuestStage(), QuestManager::GetQuestIndex(), seconds,
            RscControl::GetCredits(), RscControl::GetSupplies(), c.trips, c.choices, c.supplyBuys,
            QuestManager::GetAvailableQuestCount(), met.c_str());
        for (const auto& e : errors) std::printf("[campaign]   error: %s\n", e.c_str());
        testing::CompanyReport(company.counts);  // company actions
        EXPECT_NE(end, Ending::Failed);
    }

    testing::CampaignPlayer player{1};
    testing::CompanyActions company{1, [this] { Step(kFrame); }};  // company actions
    std::vector<std::string> errors;
    std::map<std::int32_t, int> encounters;
    bool reloadDue = false, credits = false;
    int checkedDay = -1, reloads = 0, hours = 0;
    int contractsEnded = 0, contractsCompleted = 0;
};

class Seeds : public CampaignPlayedHeadlessTest, public ::testing::WithParamInterface<int> {};

TEST_P(Seeds, FromANewCampaignToAnEndingGameOverOrTheCap) {
    Run(static_cast<std::uint32_t>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Campaign, Seeds, ::testing::Range(0, kSeeds));

// The seeds past the twelve, for a longer soak outside the test command.
TEST_F(CampaignPlayedHeadlessTest, MoreSeedsFromTheEnvironment) {
    const char* n = std::getenv("KORVANE_SOAK_CAMPAIGNS");
    const int count = n ? std::atoi(n) : 0;
    if (count <= kSeeds) GTEST_SKIP() << "KORVANE_SOAK_CAMPAIGNS=n plays seeds 12 to n-1";
    for (int s = kSeeds; s < count; ++s) {
        encounters.clear();
        errors.clear();
        credits = false;
        checkedDay = -1;
        reloads = hours = contractsEnded = contractsCompleted = 0;
        Run(static_cast<std::uint32_t>(s));
    }
}

}  // namespace
}  // namespace Korvane
