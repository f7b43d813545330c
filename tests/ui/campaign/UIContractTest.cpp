/*
 * Tests the board on which the player picks a contract, partly by calling its handlers and partly
 * by clicking its elements. The quest manager's list of available quests fills the rows. Selecting
 * a row sets the board's current index, Accept swaps the main panel for a pop-up, and Cancel
 * returns to the panel with the selection kept. Confirm checks the row against the list once more,
 * makes that quest the active one and leads on to the restock dialog or, on a long voyage,
 * straight to the jump screen. The board is a single shared instance, so what one opening leaves
 * behind would show in the next.
 */
#include "ui/campaign/UIContract.h"

#include "core/MainControl.h"
#include "quests/framework/Quest.h"
#include "ui/campaign/UIJumpScreen.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/framework/UI.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIRestock.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "ui/campaign/CampaignBarsFixture.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UIContract;

class UIContractTest : public CampaignBarsTest {
protected:
    UIContract& Board() { return *UIContract::instance; }
    // A null reference counts as hidden.
    bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
    bool Marked(int row) {
        return Board().itemList[static_cast<std::size_t>(row)].imgHighlight->IsEnabled();
    }
    // The offers go in before Show, because the board fills its rows from them as it opens. The
    // wait lets the opening finish before a test acts on the board.
    void Open(const std::vector<std::int32_t>& offers) {
        Offer(offers);
        UIContract::Show();
        RunFor(0.3f, 0.02f);
    }
};

TEST_F(UIContractTest, RowsShowTheOffersAndHideTheRest) {
    Open({2, 3, 4});
    // The board has five rows however many offers there are; with three offers, rows 0 to 2 are
    // live and rows 3 and 4 must be hidden and not interactable.
    ASSERT_EQ(Board().itemList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Korvane_UI::UIButton& row = Board().itemList[static_cast<std::size_t>(i)];
        const bool offered = i < 3;
        EXPECT_EQ(row.rootObj->ActiveSelf(), offered) << i;
        EXPECT_EQ(row.button->Interactable(), offered) << i;
        if (offered) {
            // Row i stands for entry i of the available list, and that entry is the quest's index
            // in the registry: row 0 here is quest 2.
            const auto q =
                QuestManager::GetQuest(QuestManager::availableQuest[static_cast<std::size_t>(i)]);
            EXPECT_EQ(row.label->GetText(), q->GetName());
            // The expected pay is asked of the quest itself, so this checks only how the row words
            // it; the amounts are pinned in the registry test below.
            EXPECT_EQ(row.labelAlt->GetText(),
                      "reward: <B>" +
                          Korvane_UI::UI::TextToColor1(std::to_string(q->GetRewardCredits()) +
                                                       "credits") +
                          "</B>");
            EXPECT_EQ(row.labelAlt2->GetText(), "Issued by: " + q->GetFaction());
        } else {
            // Unused rows are emptied as well as hidden, so no text of an earlier offer lingers in
            // them.
            EXPECT_EQ(row.label->GetText(), "");
            EXPECT_EQ(row.labelAlt->GetText(), "");
            EXPECT_EQ(row.labelAlt2->GetText(), "");
        }
    }
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "availableQuest count 3"), 1);
}

TEST_F(UIContractTest, SelectionMovesAndSurvivesACancelButNotAReopening) {
    Open({2, 3});
    // Two picks in a row: the second must take the highlight away from the first, leaving a single
    // marked row.
    Board().OnItem(0);
    Board().OnItem(1);
    EXPECT_FALSE(Marked(0));
    EXPECT_TRUE(Marked(1));
    // Row 1 is quest 3, as the offers are 2 and 3.
    EXPECT_EQ(Board().lableTooltip->GetText(), QuestManager::GetQuest(3)->GetDesp());
    EXPECT_TRUE(Board().buttonAccept.rootObj->ActiveSelf());
    Board().OnAcceptButton();
    EXPECT_FALSE(Shown(Board().mainObj));
    EXPECT_TRUE(Shown(Board().popUpObject));
    Board().OnCancelButton();
    EXPECT_TRUE(Shown(Board().mainObj));
    EXPECT_FALSE(Shown(Board().popUpObject));
    EXPECT_TRUE(Marked(1)) << "the selection stays";
    EXPECT_EQ(Board().currentIdx, 1);
    UIContract::Hide();
    RunFor(0.3f, 0.02f);
    UIContract::Show();
    // Checked with no wait after Show, so the reset to -1, meaning no row selected, has to happen
    // within the call. Accept is hidden with it, since there is nothing to accept.
    EXPECT_EQ(Board().currentIdx, -1);
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(Board().buttonAccept.rootObj->ActiveSelf());
    EXPECT_EQ(Board().lableTooltip->GetText(), "");
}

TEST_F(UIContractTest, BackWithThePopUpOpenLeavesASoundBoardForTheNextOpening) {
    Open({2, 3});
    Board().OnItem(0);
    Board().OnAcceptButton();
    // Back is pressed while the main panel is hidden behind the pop-up. The board must swap the
    // two back as it closes, or the next opening would start on a stale pop-up.
    Board().OnBackButton();
    EXPECT_FALSE(Shown(Board().popUpObject));
    EXPECT_FALSE(Shown(Board().popUpScreen));
    EXPECT_TRUE(Shown(Board().mainObj));
    RunFor(0.3f, 0.02f);
    // The panels are put right at once, but the board's own object goes inactive only after the
    // wait.
    EXPECT_FALSE(Board().GetObject().ActiveSelf());
    EXPECT_TRUE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
}

TEST_F(UIContractTest, ConfirmChecksTheRowAgainstTheOffersOfNow) {
    Open({2, 3});
    Board().OnItem(1);
    Board().OnAcceptButton();
    QuestManager::availableQuest = {2};  // the second offer went while the pop-up was open
    // With one offer left, row 1 points past the end of the list. Confirm must notice this, start
    // nothing, and return to a main panel whose rows match the shorter list, so row 1 disappears.
    const std::int32_t active = QuestManager::GetQuestIndex();
    Board().OnConfirmButton();
    EXPECT_EQ(QuestManager::GetQuestIndex(), active) << "no contract started";
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "no longer on the board"), 1);
    EXPECT_TRUE(Shown(Board().mainObj));
    EXPECT_FALSE(Shown(Board().popUpObject));
    EXPECT_FALSE(Board().itemList[1].rootObj->ActiveSelf());
}

// Every contract of the registry shows its own title, pay and giver in its row and its own offer
// text when its row is selected; the pay grows with the completed quests where the contract
// has the bonus. The side-given contracts are shown to a company of that side.
TEST_F(UIContractTest, EachContractShowsItsOwnTextPayAndGiver) {
    // The last two fields have defaults, so most entries leave them out. A null desp means that
    // the text is only checked for not being empty.
    struct Case {
        std::int32_t idx;
        const char* name;
        const char* giver;
        std::int32_t pay;
        const char* desp;
        std::int32_t side = -1;  // the side joined: -1 none, 0 Federation, 1 Alliance
        bool bonus = true;       // the pay grows with the completed quests
    };
    // Entries of one side must stand next to each other to share an opening, because the loop
    // below groups only neighbours. Quest 19 is listed twice, since its giver and its text depend
    // on the side joined.
    const Case cases[] = {
        {1, "Search And Destroy", "Federation", 220,
         "Help the Federation to hunt down some warband that attacked their colonies in the "
         "area."},
        {2, "Outbreak", "Hammer-Tech", 145,
         "Secure a locked down research facility from rogue automatic sentries"},
        {3, "Kidnapped CEO", "Anonymous", 200,
         "You are required to handle a rather delicate situation involve a kidnapping"},
        {4, "Weapon Recovery", "Alliance", 180,
         "An Alliance weapon manufacturing plant has been broken in.\n\nHelp them to recover "
         "the stolen caches of weapons."},
        {6, "Bounty Hunting", "Federation", 220,
         "A notorious crew has been spotted in the area. Bring them in dead or alive."},
        {7, "Prison Break", "Syndicate", 190,
         "You have been asked to participate in series of operation to break some men out of "
         "prison"},
        {8, "Supply Raid", "Alliance", 250,
         "Attack the Federation supply depot to hinder their operation in the area"},
        {9, "Nexus-117", "Alliance", 160, "Defend an alliance colony from a potential threat"},
        {10, "Corporate Heist", "Anonymous", 180,
         "Break into some high-security compound to secure valuable prototype device from "
         "high-security compound."},
        {13, "Pay Back", "Syndicate", 200, "Take on the local gang on behalf of the Syndicate"},
        {16, "Dead Drop", "Alliance", 150,
         "Confidential. You will be briefed further once you accepted the contract. ", 1},
        {17, "Extraction", "Federation", 230,
         "Confidential. You will be briefed further once you accepted the contract.", 0},
        {19, "Counter Reconnaissance", "Federation", 280,
         "A Federation territory is under threat from potential Alliance invasion. The "
         "Federation is asking for your assistance.",
         0, false},
        {19, "Counter Reconnaissance", "Alliance", 280,
         "An Alliance territory is under threat from potential Federation invasion. The "
         "Alliance is asking for your assistance.",
         1, false},
        {20, "Operation Foxhound", "Federation", 250,
         "Search and neutralize some covert Alliance bases in the area."},
        {21, "A Mild Inconvenience", "Anonymous", 270,
         "Confidential. You will be briefed further once you accepted the contract. "},
        {5, "Confidential", "Trade Union", 220,
         "Confidential. You will be briefed further once you accepted the contract."},
        {11, "Might Is Right", "Syndicate", 230,
         "Show some people why messing with the syndicate is a bad idea"},
        {12, "Pirates!", "Trade Union", 280, nullptr},  // its offer text is the game's own prose
        {18, "Deserter", "Alliance", 300,
         "Help Alliance to take care of a deserter problem in the area"},
    };
    // One completed quest gives no bonus and three give 60, so Search And Destroy pays 220 and
    // then 280, while quest 19, which has no bonus, stays at 280.
    for (const std::int32_t earlier : {1, 3}) {
        // 30 more for each completed quest after the first.
        QuestManager::completedQuest.assign(static_cast<std::size_t>(earlier), 0);
        const std::int32_t bonus = 30 * (earlier - 1);
        // Up to four rows at a time, all of one side.
        for (std::size_t first = 0, next = 0; first < std::size(cases); first = next) {
            std::vector<std::int32_t> offers;
            // Next stops at the fourth entry, at a change of side or at the end of the table. The
            // entry at first always matches its own side, so a group is never empty and the outer
            // loop moves on. For example, quests 10 and 13 form a group of two, because quest 16
            // after them belongs to side 1.
            for (next = first; next < std::min(first + 4, std::size(cases)) &&
                               cases[next].side == cases[first].side;
                 ++next)
                offers.push_back(cases[next].idx);
            // Set before the board opens, since the rows are filled then and quest 19 reads
            // differently for each side.
            QuestManager::playerSide = cases[first].side;
            Open(offers);
            for (std::size_t row = 0; row < offers.size(); ++row) {
                // Offers were added in table order, so a row's entry lies that many places after
                // the group's first.
                const Case& c = cases[first + row];
                SCOPED_TRACE(c.name);
                const Korvane_UI::UIButton& item = Board().itemList[row];
                EXPECT_EQ(item.label->GetText(), c.name);
                EXPECT_EQ(item.labelAlt->GetText(),
                          "reward: <B>" +
                              Korvane_UI::UI::TextToColor1(
                                  std::to_string(c.pay + (c.bonus ? bonus : 0)) + "credits") +
                              "</B>");
                EXPECT_EQ(item.labelAlt2->GetText(), std::string("Issued by: ") + c.giver);
                Click(*item.rectT);
                if (c.desp) {
                    EXPECT_EQ(Board().lableTooltip->GetText(), c.desp);
                } else {
                    EXPECT_FALSE(Board().lableTooltip->GetText().empty());
                }
            }
            // Closed and waited out, so that the next group is read in by a fresh opening.
            UIContract::Hide();
            RunFor(0.3f, 0.02f);
        }
    }
}

// The player's way: the Contracts button on the star map, a row, Accept and Confirm, which
// leads on to the restock dialog.
TEST_F(UIContractTest, ClickingThroughTheBoardStartsTheContract) {
    auto& restock = *Korvane_UI::UIRestock::instance;
    auto& jump = *Korvane_UI::UIJumpScreen::instance;
    Offer({2, 3, 4});
    Korvane_UI::UIStarmap::Show();
    RunFor(0.3f, 0.02f);
    Click(*Korvane_UI::UIStarmap::instance->buttonContract.rectT);
    // Stops the test here if the board did not open, as the later clicks would have nothing to
    // land on.
    ASSERT_TRUE(Board().GetObject().ActiveSelf()) << "the board opened";
    EXPECT_TRUE(TimeControl::IsPaused());
    RunFor(0.3f, 0.02f);
    // The third row holds quest 4, the index expected to be active after Confirm.
    Click(*Board().itemList[2].rectT);
    EXPECT_EQ(Board().currentIdx, 2);
    Click(*Board().buttonAccept.rectT);
    ASSERT_TRUE(Shown(Board().popUpObject));
    Click(*Board().buttonConfirm.rectT);
    EXPECT_EQ(QuestManager::GetQuestIndex(), 4);
    EXPECT_FALSE(QuestManager::enableJump);
    EXPECT_FALSE(MainControl::startNewGame);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Set MainControl.startNewGame to false"), 1);
    EXPECT_TRUE(restock.GetObject().ActiveSelf()) << "the restock dialog comes next";
    EXPECT_FALSE(jump.GetObject().ActiveSelf());
    // The restock dialog is up as soon as Confirm is clicked; the board itself needs this wait to
    // close behind it.
    RunFor(0.3f, 0.02f);
    EXPECT_FALSE(Board().GetObject().ActiveSelf());
    EXPECT_TRUE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
}

TEST_F(UIContractTest, ALongVoyageConfirmsStraightIntoTheJump) {
    auto& restock = *Korvane_UI::UIRestock::instance;
    auto& jump = *Korvane_UI::UIJumpScreen::instance;
    // Set before Confirm, which chooses the next screen by it: the jump screen here, the restock
    // dialog in the test above.
    MainControl::SetLongVoyage(true);
    Open({2, 3});
    Board().OnItem(0);
    Board().OnAcceptButton();
    Board().OnConfirmButton();
    EXPECT_EQ(QuestManager::GetQuestIndex(), 2);
    EXPECT_TRUE(jump.GetObject().ActiveSelf());
    EXPECT_FALSE(restock.GetObject().ActiveSelf());
    EXPECT_TRUE(Shown(Board().mainObj)) << "the pop-up is closed for the next opening";
    EXPECT_FALSE(Shown(Board().popUpObject));
}

}  // namespace
}  // namespace Korvane
