// Whole campaigns played headless by the automatic player, one per seed: a new campaign with a
// seeded difficulty and sponsor, contracts taken on the contract board, the holds stocked on the
// restock dialog and at station shops, the contracts' pages and battles played, the encounters
// that come answered, and every game day the automatic slot loaded into a fresh program and
// compared with the record it holds. A run ends at the credits, at game over or at the cap of
// game hours, and prints which (with the ending the credits followed), the hours, the contracts
// taken and completed, the encounters met by id, the battles won and lost and the plot step
// reached, and one "[summary]" line of fields for scripts/campaign_summary.py to aggregate.
//
// A run fails on a logged error, on an exception, on the clock standing paused for more than a
// few frames with no window open, on a window that stays up past what any window needs, or on a
// load that differs from its save. The twelve seeds run one test each; KORVANE_SOAK_CAMPAIGNS=n
// plays the seeds from 12 up to n as well, in one further test (KORVANE_SOAK_SHARD=k/m: only
// every m-th of them from k, for runs side by side); KORVANE_CAMPAIGN_TRACE=1 prints the ship's
// flight and the clock every four game hours (and the player's courses, arrivals and battles);
// KORVANE_CAMPAIGN_LOG=1 echoes the game's log.
#include "assets/GameSceneBuilder.h"
#include "core/HUBHangerView.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "encounters/Encounter.h"
#include "presentation/ScreenState.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"
#include "starmap/SMObject.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/campaign/UIJumpScreen.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIRestock.h"
#include "ui/hub/UIShop.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

#include "support/CampaignWindowPlayer.h"
#include "support/CompanyActions.h"
#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"
#include "support/PushedInput.h"
#include "support/RoundTrip.h"

#include <cxxabi.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace Korvane {
namespace {

// The fixed step of the campaign clock (a game minute each), and the frame the player plays
// at: as long as the engine takes it (its cap of fixed steps a frame), six frames a game hour.
constexpr float kFrame = 0.02f;
constexpr float kPlayFrame = 0.2f;
constexpr int kHourCap = 1500;
constexpr int kSeeds = 12;
// Frames the clock may stand paused with nothing open before the run fails.
constexpr int kPausedFrames = 10;
// Frames one window (a page, a cutscene, a payout, a battle) may stay up: a minute of play.
constexpr int kStuckFrames = static_cast<int>(60.0f / kPlayFrame);
// Frames with nothing under way before the day's save: longer than the waits of the pages that
// follow a battle or a quest's last step.
constexpr int kQuietFrames = 25;
// A battle played to its end takes longer: twenty minutes of play.
constexpr int kStuckBattleFrames = static_cast<int>(1200.0f / kPlayFrame);

enum class Ending { Credits, GameOver, Cap, Failed };

const char* Name(Ending e) {
    switch (e) {
        case Ending::Credits:
            return "credits";
        case Ending::GameOver:
            return "gameover";
        case Ending::Cap:
            return "cap";
        case Ending::Failed:
            return "failed";
    }
    return "";
}

class CampaignPlayedHeadlessTest : public KorvaneTest {
protected:
    void NewProgram(std::uint32_t randomSeed) {
        testing::FreshProgram(randomSeed, kFrame);
        // The player's clicks come through the window's event queue.
        window = testing::PushedInput::Install(false);
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error && errors.size() < 20) errors.push_back(text);
            if (std::getenv("KORVANE_CAMPAIGN_LOG")) std::printf("[log] %s\n", text.c_str());
        });
        player.NewProgram();
        company.NewProgram();
    }

    // The game scene of a new campaign, or of a load of the automatic slot; what the run
    // counts is listened for on the new program's events.
    void Open(bool newGame, std::int32_t slot = 0) {
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = slot;
        GameSceneBuilder::Build();
        TimeControl::onNewHourE.Add([this] {
            if (!MainControl::IsGameOver() && TimeControl::GetDay() != checkedDay) {
                reloadDue = true;
                curFarAtSave = testing::CurrentObjectLeftBehind();
            }
        });
        QuestManager::onEndCreditE.Add([this] { credits = true; });
        QuestManager::onContractEndE.Add([this](std::shared_ptr<Quest>, bool success) {
            ++contractsEnded;
            contractsCompleted += success;
        });
        Step(kPlayFrame);
    }

    // The ending the credits follow, by the cutscenes shown on the way: Ridora's (7), Westman's
    // (6) or the lost war's (8).
    void WatchCutscenes() {
        const std::int32_t c = Korvane_UI::UICutscene::GetShownIdx();
        if (c == 7 || (c == 6 && ending != "ridora")) ending = c == 7 ? "ridora" : "westman";
        if (c == 8) ending = "lost";
        if (c == 4) revelation = true;
    }

    // The plot's furthest step among the finished quests.
    static int PlotReached() {
        int plot = 0;
        for (const std::int32_t idx : QuestManager::GetCompletedQuest())
            if (const auto q = QuestManager::GetQuest(idx); q && q->IsPlot())
                plot = std::max(plot, static_cast<int>(q->GetPlotID()));
        return plot;
    }

    // The automatic slot into a fresh program; the record once every restore step has run
    // against the slot's.
    void ReloadAndCompare() {
        reloadDue = false;
        checkedDay = TimeControl::GetDay();
        // The day's save through the pause menu (an iron-man campaign keeps its own slot).
        const std::int32_t slot = company.EveryGameDay();
        // The object may have moved off since the hour began (a raided convoy sent away to
        // come back elsewhere) and be left behind by the time the slot is written.
        curFarAtSave = curFarAtSave || testing::CurrentObjectLeftBehind();
        SaveLoad::Flush();
        const auto bytes =
            engine::Files::ReadAll(SaveLoad::GetFilePath(SaveLoad::GetFileName(slot)));
        ASSERT_TRUE(bytes.has_value());
        std::string why;
        const std::optional<KVSaveData> saved = SaveLoad::Deserialise(*bytes, why);
        ASSERT_TRUE(saved.has_value()) << why;
        NewProgram(static_cast<std::uint32_t>(1000 + reloads));
        Open(false, slot);
        ASSERT_TRUE(
            RunUntil([] { return SaveLoad::RestoreSource() == nullptr; }, 10.0f, kPlayFrame))
            << "day " << checkedDay << ": the restore steps did not all run";
        std::vector<std::string> diff = testing::Differences(*saved, KVSaveData(true));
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

    template <class S>
    static bool Active(const engine::Ref<S>& screen) {
        const S* s = screen.Get();
        return s && s->thisObj && s->thisObj->ActiveSelf();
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
        if (Active(Korvane_UI::UIContract::instance)) return "contract board";
        if (Active(Korvane_UI::UIRestock::instance)) return "restock";
        if (Korvane_UI::UIShop::IsShowing()) return "shop";
        if (Korvane_UI::UIJumpScreen::instance && Korvane_UI::UIJumpScreen::instance->showing)
            return "jump";
        return "";
    }

    // A failure reported since this seed's campaign began (a test playing many seeds judges
    // each on its own).
    bool SeedFailed() const {
        const ::testing::TestResult* r =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = failuresAtStart; i < r->total_part_count(); ++i)
            if (r->GetTestPartResult(i).failed()) return true;
        return false;
    }

    // One campaign from the new-game screen to its end.
    Ending Play(std::uint32_t seed) {
        failuresAtStart =
            ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        player = testing::CampaignWindowPlayer(seed, true, true);
        company = testing::CompanyActions(seed, [this] { Step(kFrame); });
        company.ownsInput = false;  // the player's clicks keep the pushed input installed
        NewProgram(seed);
        if (!window) {
            ADD_FAILURE() << "no window for the player's clicks";
            return Ending::Failed;
        }
        // The new-game screen's choices, drawn from the seed.
        MainControl::difficulty = static_cast<std::int32_t>(seed % 2);
        MainControl::playerFaction = static_cast<std::int32_t>((seed / 2) % 3);
        Open(true);
        int minutes = 0, last = TimeControl::GetTotalMin();
        int paused = 0, stuck = 0, deferred = 0, quiet = 0;
        std::string window;
        bool encounterUp = false;
        while (!SeedFailed()) {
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
            WatchCutscenes();
            if (!company.InBattle() && !company.AtStation()) player.Act();
            Step(kPlayFrame);
            plot = std::max(plot, PlotReached());
            completed = std::max(completed, QuestManager::GetCompletedQuestCount());
            started.insert(QuestManager::GetQuestIndex());
            // The day's save waits, as a player saves with nothing under way, until no window
            // has been up for a few frames and no battle's result is on its way to its
            // encounter: the pages that follow a battle or a quest's last step come after
            // timed waits that a save does not keep.
            quiet = WindowUp().empty() && !testing::CampaignWindowPlayer::ContinuationPending()
                        ? quiet + 1
                        : 0;
            deferred = reloadDue ? deferred + 1 : 0;
            if (reloadDue && (quiet >= kQuietFrames || deferred > kStuckBattleFrames)) {
                curFarAtSave = testing::CurrentObjectLeftBehind();  // where the ship is now
                ReloadAndCompare();
                if (SeedFailed()) return Ending::Failed;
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
                              << ": the clock stands paused with no window open (star-map bar "
                              << Korvane_UI::UIStarmap::IsOn() << ", reached "
                              << (SMControl::GetInstance() && SMControl::GetInstance()->reached)
                              << ", pop-up " << Korvane_UI::UIPopUp::IsOn() << ", hub "
                              << Active(Korvane_UI::UIHUB::instance) << " taking input "
                              << (Korvane_UI::UIHUB::instance &&
                                  Korvane_UI::UIHUB::instance->canvasGroup &&
                                  Korvane_UI::UIHUB::instance->canvasGroup->Interactable())
                              << ", last action: " << player.lastAction << ")";
                return Ending::Failed;
            }
            stuck = !now.empty() && now == window ? stuck + 1 : 0;
            window = now;
            if (stuck > (now == "battle" ? kStuckBattleFrames : kStuckFrames)) {
                ADD_FAILURE() << "seed " << seed << ", hour " << hours << ": the " << now
                              << " cannot be left (battle started "
                              << MainControl::IsBattleStarted() << ", hangar "
                              << HUBHangerView::IsShowing() << ", star-map bar "
                              << Korvane_UI::UIStarmap::IsOn() << ", hub "
                              << Active(Korvane_UI::UIHUB::instance) << ", hangar screen "
                              << Active(Korvane_UI::UIHUBHanger::instance) << ", encounter node "
                              << (Korvane_UI::UIEncounter::GetNode() != nullptr)
                              << ", last action: " << player.lastAction << ")";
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

    // Plays the seed and prints its report lines: the readable ones and one "[summary]" line of
    // key=value fields (lists comma-separated) for the aggregating script.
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
        std::string met, metIds;
        for (const auto& [id, n] : encounters) {
            met += " " + std::to_string(id) + (n > 1 ? "x" + std::to_string(n) : "");
            metIds += (metIds.empty() ? "" : ",") + std::to_string(id);
        }
        std::string quests;
        for (const std::int32_t q : started)
            quests += (quests.empty() ? "" : ",") + std::to_string(q);
        const auto& c = player.counts;
        const std::string how = end == Ending::Credits ? std::string("credits (") + ending + ")"
                                                       : std::string(Name(end));
        std::printf(
            "[campaign] seed %u: %s after %d h (day %d), %d days reloaded, contracts taken %d, "
            "ended %d, completed %d, battles won %d lost %d (%d orders), plot step %d, "
            "revelation %d, side %d, %.1f s\n"
            "[campaign]   credits %d, supplies %d, parts %d, trips %d (%d to floating objects, %d "
            "left), choices %d, clicks %d, "
            "restocks %d (%d supplies), shop supply lots %d\n"
            "[campaign]   quests:%s\n[campaign]   encounters met:%s\n",
            seed, how.c_str(), hours, TimeControl::GetDay(), reloads, c.contracts, contractsEnded,
            contractsCompleted, c.battlesWon, c.battlesEnded - c.battlesWon, c.battleOrders, plot,
            revelation, QuestManager::GetJoinedFaction(), seconds, RscControl::GetCredits(),
            RscControl::GetSupplies(), RscControl::GetParts(), c.trips, c.floatingTrips,
            c.chasesLeft, c.choices, c.clicks, c.restocks, c.restocked, c.shopSupplies,
            quests.c_str(), met.c_str());
        std::printf(
            "[summary] seed=%u end=%s ending=%s hours=%d battles=%d won=%d contracts=%d "
            "completed=%d plot=%d wall=%.2f quests=%s encounters=%s\n",
            seed, Name(end), end == Ending::Credits ? ending.c_str() : "-", hours, c.battlesEnded,
            c.battlesWon, c.contracts, completed, plot, seconds,
            quests.empty() ? "-" : quests.c_str(), metIds.empty() ? "-" : metIds.c_str());
        for (const auto& [what, n] : player.blocked)
            std::printf("[campaign]   covered button, pressed through its handler %d times: %s\n",
                        n, what.c_str());
        for (const auto& e : errors) std::printf("[campaign]   error: %s\n", e.c_str());
        testing::CompanyReport(company.counts);
        PrintRegistry();
        EXPECT_NE(end, Ending::Failed);
    }

    // Once a program: the registries' ids with their class names, for the aggregating script
    // to name what was never met.
    static void PrintRegistry() {
        static bool printed = false;
        if (printed) return;
        printed = true;
        std::string encs, quests;
        for (const auto& e : EncManager::encList) {
            if (!e) continue;
            const Encounter& enc = *e;
            encs += (encs.empty() ? "" : ",") + std::to_string(e->GetID()) + ":" +
                    Demangled(typeid(enc).name());
        }
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(QuestManager::questList.size()); ++i)
            if (const auto q = QuestManager::GetQuest(i)) {
                const Quest& quest = *q;
                quests += (quests.empty() ? "" : ",") + std::to_string(i) + ":" +
                          Demangled(typeid(quest).name());
            }
        std::printf("[registry] encounters=%s\n[registry] quests=%s\n", encs.c_str(),
                    quests.c_str());
    }

    static std::string Demangled(const char* name) {
        int status = 0;
        char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        std::string out = status == 0 && d ? d : name;
        std::free(d);
        if (const auto colon = out.rfind("::"); colon != std::string::npos)
            out = out.substr(colon + 2);
        return out;
    }

    // Back to a new campaign's counts, for the next seed in the same test.
    void Clear() {
        encounters.clear();
        errors.clear();
        started.clear();
        credits = revelation = false;
        checkedDay = -1;
        reloads = hours = contractsEnded = contractsCompleted = plot = completed = 0;
        ending = "none";
    }

    testing::CampaignWindowPlayer player{1};
    testing::CompanyActions company{1, [this] { Step(kFrame); }};
    std::vector<std::string> errors;
    std::map<std::int32_t, int> encounters;
    std::set<std::int32_t> started;  // registry indexes of the quests made active
    std::string ending = "none";
    bool reloadDue = false, credits = false, revelation = false, window = false;
    bool curFarAtSave = false;
    int failuresAtStart = 0;
    int checkedDay = -1, reloads = 0, hours = 0, plot = 0, completed = 0;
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
    // KORVANE_SOAK_SHARD=k/m plays only the seeds s with s % m == k, for m runs side by side.
    int shard = 0, shards = 1;
    if (const char* sh = std::getenv("KORVANE_SOAK_SHARD");
        sh && std::sscanf(sh, "%d/%d", &shard, &shards) != 2)
        shard = 0, shards = 1;
    shards = std::max(shards, 1);
    for (int s = kSeeds; s < count; ++s) {
        if (s % shards != shard) continue;
        Clear();
        Run(static_cast<std::uint32_t>(s));
    }
}

// The player flies to a point of interest that the radar shows within reach of the holds and
// opens it with the bar's Investigate, clicked through the window: the point's encounter (one
// of the point-of-interest pool) shows and the point leaves the map.
TEST_F(CampaignPlayedHeadlessTest, AShownPointOfInterestInReachIsFlownToAndInvestigated) {
    player = testing::CampaignWindowPlayer(3, true, true);
    NewProgram(3);
    ASSERT_TRUE(window);
    Open(true);
    // The new campaign's first pages, up to the open map.
    ASSERT_TRUE(RunUntil(
        [this] {
            player.Act();
            SMControl* map = SMControl::GetInstance();
            return map && map->reached && !SMControl::GetPoiList().empty() && WindowUp().empty() &&
                   !Korvane_UI::UIEncounter::GetNode() && Korvane_UI::UIStarmap::IsOn() &&
                   !Korvane_UI::UITutorial::IsShowing();
        },
        60.0f, kPlayFrame));
    // No contract marker calls, the holds are full, and one point of interest shows 1.5 units
    // off the ship.
    for (const auto& loc : SMControl::GetLocationList())
        if (SMLocation* l = loc.Get()) l->ClearQuest();
    RscControl::GainSupplies(400);
    engine::Ref<SMFloatingObject> poi = SMControl::GetPoiList().front();
    poi->SetPos(SMControl::GetPlayerT()->Position() + glm::vec3(1.5f, 0.0f, 0.0f));
    poi->SetVisible(true);
    const engine::Ref<SMLocation> sector = SMControl::GetLocation(0);

    std::set<std::int32_t> opened;
    bool up = false;
    // The point goes as its encounter is opened; the window shows after the encounter's cue.
    for (int frame = 0, after = 0; frame < 3000 && after < 10; ++frame) {
        if (!poi.Get()) ++after;
        player.Act();
        Step(kPlayFrame);
        const bool now = Korvane_UI::UIEncounter::IsShowing();
        if (now && !up) opened.insert(EncManager::GetCurrentEncID());
        up = now;
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_FALSE(MainControl::IsGameOver());
    }
    ASSERT_TRUE(sector.Get()) << "the ship jumped to another sector";
    EXPECT_FALSE(poi.Get()) << "the point of interest was never investigated";
    EXPECT_GE(player.counts.floatingTrips, 1);
    EXPECT_TRUE(std::any_of(opened.begin(), opened.end(),
                            [](std::int32_t id) {
                                return id >= 0 &&
                                       id < static_cast<std::int32_t>(EncManager::encList.size()) &&
                                       EncManager::encList[static_cast<std::size_t>(id)]->eInterest;
                            }))
        << "no point-of-interest encounter opened: " << ::testing::PrintToString(opened);
    // The bar's Investigate took the player's click.
    for (const auto& [what, n] : player.blocked)
        EXPECT_EQ(what.find("Investigate"), std::string::npos) << what;
}

}  // namespace
}  // namespace Korvane
