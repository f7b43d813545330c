#pragma once

#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "encounters/ContentFixture.h"
#include "support/FreshProgram.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// A contract taken after the opening quest and played in its own fresh sector of the real
// game scene: the briefing is open when the test starts.
class ContractTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        // The opening quest's briefing comes up once the loading screen is gone.
        ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
        walker.PutAway();
        // Only the contract's own pages open here.
        MainControl::enableRandEnc = false;
        CrewOf(5);
    }

    // The contract idx taken as the second quest: a new sector, then its launch and briefing.
    void Take(std::int32_t idx) {
        QuestManager::completedQuest = {0};
        QuestManager::GetQuest(idx)->SetCount(1);  // drawn as an offer
        MainControl::startNewGame = false;
        QuestManager::StartNewQuest(idx);
        SMControl::GenerateMap(0.1f);
        ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
    }

    static std::vector<SMLocation*> Marked() {
        std::vector<SMLocation*> out;
        for (const auto& loc : SMControl::GetLocationList())
            if (loc->HasQuest()) out.push_back(loc.Get());
        return out;
    }
    static std::vector<std::int32_t> MarkerIds() {
        std::vector<std::int32_t> out;
        for (const SMLocation* loc : Marked()) out.push_back(loc->questEncID);
        return out;
    }

    std::string OnePage() {
        const auto pages = walker.ReadPages();
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? "" : pages[0];
    }

    // The ship stands at the place and uses the Quest action there.
    bool Visit(SMObject& place) {
        SMControl::instance->currentSMObject = &place;
        return walker.QuestAction(place);
    }
    // The choice that started a battle, the battle left, and its result shown.
    bool Fight(const std::string& choice, bool won) {
        if (!walker.Pick(choice) || !MainControl::IsInBattle()) return false;
        LeaveBattle();
        return walker.FeedBattleResult(won ? 0 : 1);
    }
    // The 1 s completion wait: nothing before, the debrief after.
    bool DebriefAfterTheWait() {
        walker.PassSeconds(0.9f);
        if (walker.IsOpen()) return false;
        walker.PassSeconds(0.7f);
        return walker.IsOpen();
    }
    // The campaign saved now into a slot and that slot loaded into a fresh program, as a
    // restart of the game and its Load do: the game scene built for the slot and every restore
    // step run, up to the contract's check. The pages on show and the running routines are
    // gone, and so is every object of the old program a test still points at.
    void SaveAndLoad() {
        constexpr std::int32_t kSlot = 1;
        walker.steps.push_back("save and load");
        ASSERT_TRUE(SaveLoad::Save(kSlot));
        testing::FreshProgram(static_cast<std::uint32_t>(100 + ++loads), 0.02f);
        MainControl::startNewGame = false;
        MainControl::loadSlotIdx = kSlot;
        GameSceneBuilder::Build();
        Step(0.02f);
        // The sector is rebuilt, its encounters listed and the contract checked; then the
        // remaining restore steps.
        ASSERT_TRUE(RunUntil(
            [] {
                return SMControl::instance && !SMControl::instance->firstLaunch &&
                       SaveLoad::RestoreSource() == nullptr;
            },
            10.0f, 0.02f))
            << "the restore steps did not all run";
        MainControl::enableRandEnc = false;
    }
    int loads = 0;  // the loads so far, which seed each fresh program
};

}  // namespace Korvane
