#pragma once

#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/framework/UIButton.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIRestock.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

#include "encounters/ContentFixture.h"
#include "support/FreshProgram.h"
#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

#include <cstdint>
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

    static bool Shown(const Korvane_UI::UIButton& b) {
        return b.rootObj && b.rootObj->ActiveInHierarchy();
    }
    // A pointer click on the button's centre through the real event queue.
    void Click(const Korvane_UI::UIButton& b) {
        ASSERT_TRUE(Shown(b)) << "the button is not on show";
        testing::PushedInput::Click(testing::ScreenCentre(*b.rootObj));
        Step(0.02f);
        RunFor(0.1f, 0.02f);
    }
    // The offer on the board's first row taken with the pointer from the star map (its row,
    // Accept, Confirm, the restock's Continue), then the jump to its fresh sector and the
    // briefing. The pushed input is installed; what the offer is, `what` names in the messages.
    void TakeOnTheBoard(std::int32_t idx, const char* what) {
        RscControl::GainCredits(500);  // the restock
        Korvane_UI::UIHUB::Hide();
        Korvane_UI::UIStarmap::Show();
        RunFor(0.4f, 0.02f);
        Click(Korvane_UI::UIStarmap::instance->buttonContract);
        RunFor(0.3f, 0.02f);
        Korvane_UI::UIContract& board = *Korvane_UI::UIContract::instance;
        Click(board.itemList[0]);
        Click(board.buttonAccept);
        Click(board.buttonConfirm);
        ASSERT_EQ(QuestManager::GetQuestIndex(), idx) << what << " was taken";
        Korvane_UI::UIRestock& restock = *Korvane_UI::UIRestock::instance;
        ASSERT_TRUE(RunUntil(
            [&restock] {
                return restock.canvasGroup->Interactable() && restock.canvasGroup->Alpha() >= 1.0f;
            },
            3.0f, 0.02f))
            << "the restock dialog";
        Click(restock.buttonContinue);
        ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 10.0f, 0.02f))
            << "the briefing after the jump";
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
