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
#include "ui/hub/UIHUB.h"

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
#include "support/KorvaneTest.h"
#include "support/SaveRecords.h"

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

// The fields of a slot's record that a load cannot give back as they were, each with its
// reason; every other field must come back as saved.
std::set<std::string> LossyFields(const KVSaveData& saved) {
    std::set<std::string> lossy;
    // The wall-clock time of the save; a later gathering writes its own.
    lossy.insert("KV_SaveTime");
    // A distress signal engaged with a partner that has left its list (index -1 or out of
    // range) comes back unengaged.
    const auto inRange = [](std::int32_t idx, std::size_t size) {
        return idx >= 0 && static_cast<std::size_t>(idx) < size;
    };
    for (std::size_t i = 0; i < saved.SM_DistressList.size(); ++i) {
        const auto& d = saved.SM_DistressList[i];
        if (!d.engaged || (inRange(d.engagedHosIdx, saved.SM_HostileList.size()) &&
                           inRange(d.engagedCivIdx, saved.SM_CivilianList.size())))
            continue;
        const std::string at = "SM_DistressList[" + std::to_string(i) + "].";
        for (const char* f : {"engaged", "engagedHosIdx", "engagedCivIdx"}) lossy.insert(at + f);
    }
    // A destination of no kind (a distress signal) or whose object is gone comes back as its
    // point alone.
    if (saved.SM_HasDestObj) {
        std::size_t size = 0;
        switch (saved.SM_DestObjType) {
            case 0:
                size = saved.SM_LocationList.size();
                break;
            case 1:
                size = saved.SM_CivilianList.size();
                break;
            case 2:
                size = saved.SM_HostileList.size();
                break;
            case 3:
                size = saved.SM_PoiList.size();
                break;
            case 4:
                size = saved.SM_Hunter ? 1 : 0;
                break;
            default:
                break;
        }
        const bool found =
            saved.SM_DestObjType == 4 ? size == 1 : inRange(saved.SM_DestObjID, size);
        if (!found)
            for (const char* f : {"SM_HasDestObj", "SM_DestObjType", "SM_DestObjID"})
                lossy.insert(f);
    }
    // A destination already reached comes back at the ship's own position.
    if (saved.SM_DestReached)
        for (const char* f : {"SM_DestPos_X", "SM_DestPos_Y", "SM_DestPos_Z"}) lossy.insert(f);
    return lossy;
}

// The lines of the text form that differ, lossy fields left out.
std::vector<std::string> Differences(const KVSaveData& saved, const KVSaveData& now) {
    const std::set<std::string> lossy = LossyFields(saved);
    const auto lines = [&](const KVSaveData& r) {
        std::vector<std::string> out;
        std::istringstream in(SaveRecords::Text::Of(r));
        for (std::string line; std::getline(in, line);) {
            const std::string path = line.substr(0, line.find('='));
            if (!lossy.count(path)) out.push_back(line);
        }
        return out;
    };
    const std::vector<std::string> a = lines(saved), b = lines(now);
    std::vector<std::string> diff;
    const std::set<std::string> inB(b.begin(), b.end()), inA(a.begin(), a.end());
    for (const auto& l : a)
        if (!inB.count(l)) diff.push_back("saved " + l);
    for (const auto& l : b)
        if (!inA.count(l)) diff.push_back("now   " + l);
    return diff;
}

class CampaignReloadSoakTest : public KorvaneTest {
protected:
    // A fresh program: class-wide state reset, the world empty, stored settings and slot files
    // kept as a restart of the game finds them.
    void NewProgram(std::uint32_t randomSeed) {
        engine::Settings::Save();
        engine::World::Clear();
        engine::Reset::ResetAll();
        engine::HeadlessPlatform::Install();
        engine::Log::SetEchoToStderr(false);
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::Random::InitState(static_cast<std::int32_t>(randomSeed));
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error && errors.size() < 20) errors.push_back(text);
        });
        player.NewProgram();
    }

    // The game scene of a new campaign, or of a load of the automatic slot.
    void Open(bool newGame) {
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = 0;
        engine::Object::Create("Hub").AddComponent<Korvane_UI::UIHUB>();
        engine::Object::Create("Encounter").AddComponent<Korvane_UI::UIEncounter>();
        GameSceneBuilder::Build();
        TimeControl::onNewHourE.Add([this] {
            if (!MainControl::IsGameOver() && TimeControl::GetDay() != checkedDay) reloadDue = true;
        });
        Step(kFrame);
    }

    // The automatic slot into a fresh program; the record gathered once every restore step has
    // run, before the clock moves, against the slot's.
    void ReloadAndCompare() {
        reloadDue = false;
        checkedDay = TimeControl::GetDay();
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
        const std::vector<std::string> diff = Differences(*saved, now);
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
    bool reloadDue = false;
    int checkedDay = -1;
    int reloads = 0;
};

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
            player = testing::CampaignPlayer(seed);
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
