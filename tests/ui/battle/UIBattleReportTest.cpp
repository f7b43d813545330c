// The battle report: the status lines of the squad, the salvage offers with their price and
// warning, High Stake, the reward page with the Hoarder's extra, and the grant of the pending
// resources exactly once however often Continue is pressed.
#include "ui/battle/UIBattleReport.h"

#include "assets/BattleReportAssets.h"
#include "assets/FrontEndAssets.h"
#include "assets/UiKit.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RosterFixture.h"
#include "core/RscControl.h"
#include "tactics/battle/GameControl.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UIBattleReport;
using M = KVUnitManager;
using R = RewardGenerator;

// Opens the battle report over a roster of three mechs and follows it from the squad page to the
// reward page and back to the campaign. SetUp builds the report, the pop-up and a battle
// controller whose waitingForUI flag stands for the battle waiting on the report. The tests set up
// mechs, resources and pending rewards first, then open the report and call its button handlers
// directly. Continue asks about mechs that can still be salvaged, then goes to the reward page if
// there is something to gain, and otherwise releases the battle. Pending rewards are static, so
// tests that depend on them clear them first.
class UIBattleReportTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        Start();
        // Fills slots 0 to 2, which leaves the rows from 3 on without a mech.
        FillRoster(3);
        engine::Canvas& canvas = UiKit::MakeCanvas("BattleCanvas", nullptr, -1);
        engine::Canvas& main = UiKit::MakeCanvas("Canvas", nullptr, 0);
        BattleReportAssets::BuildReport(canvas.GetTransform());
        FrontEndAssets::PopUp(main.GetTransform());
        // The battle controller that waits for the report.
        control_ = &engine::Object::Create("GameControl").AddComponent<GameControl>();
        // The new objects get one step before the report is looked up and checked to be closed.
        Step();
        report = UIBattleReport::instance.Get();
        ASSERT_NE(report, nullptr);
        ASSERT_FALSE(report->GetObject().ActiveSelf()) << "the report starts closed";
    }

    void Open() {
        // No battle runs here to set the flag, so it is raised by hand; Released then tells
        // whether the report lowered it.
        control_->waitingForUI = true;
        UIBattleReport::Show();
        Step(0.3f);
    }
    std::string Status(int row) const { return report->itemList[row].labelAlt->GetText(); }
    bool RowShown(int row) const { return report->itemList[row].rootObj->ActiveSelf(); }
    bool SalvageShown(int row) const {
        return report->salvageButtonList[row].rootObj->ActiveSelf();
    }
    // The page counts as open only when it is active and also takes input.
    bool OnRewards() const {
        return report->canvasSalvage->GetObject().ActiveSelf() &&
               report->canvasSalvage->Interactable();
    }
    bool Released() const { return !control_->waitingForUI; }
    engine::Object* SalvageButton(int row) const {
        return report->salvageButtonList[row].rootObj.Get();
    }
    // A lost mech has both the destroyed mark and a status of 0. A status of -1 means something
    // else: a wreck already salvaged.
    void Lose(int slot) {
        M::GetPlayerUnit(slot)->destroyed = true;
        M::GetPlayerUnit(slot)->status = 0.0f;
    }

    UIBattleReport* report = nullptr;
    // Owned by its object; kept here only to set and read the waiting flag.
    GameControl* control_ = nullptr;
};

TEST_F(UIBattleReportTest, StatusLinesShowTheSquadAndHideEmptySlots) {
    struct Case {
        float status;
        const char* line;
    };
    // The share is rounded and not cut off: 0.456 gives 46%.
    const std::vector<Case> cases = {{1.0f, " - Status: <I><B>100%</B></I>"},
                                     {0.456f, " - Status: <I><B>46%</B></I>"},
                                     {0.12f, " - Status: <I><B>12%</B></I>"}};
    for (std::size_t i = 0; i < cases.size(); ++i)
        M::GetPlayerUnit(static_cast<int>(i))->status = cases[i].status;
    Open();
    EXPECT_TRUE(report->GetObject().ActiveSelf());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int row = static_cast<int>(i);
        EXPECT_TRUE(RowShown(row)) << row;
        EXPECT_EQ(Status(row), cases[i].line) << row;
        EXPECT_EQ(report->itemList[row].label->GetText(), M::GetPlayerUnit(row)->GetName());
        EXPECT_FALSE(SalvageShown(row)) << row;
    }
    for (int row = 3; row < BattleReportAssets::kMechRows; ++row) EXPECT_FALSE(RowShown(row));
    EXPECT_EQ(report->salvageCount, 0);
    // A wreck salvaged before stays off the report.
    M::GetPlayerUnit(2)->status = -1.0f;
    // Showing the report again fills the rows anew, so the changed status takes effect.
    Open();
    EXPECT_FALSE(RowShown(2));
}

TEST_F(UIBattleReportTest, ALostMechIsSalvagedAtItsPriceAndNoLongerAsked) {
    struct Case {
        bool restorative;
        int price;
    };
    // The officer's perk halves the price from 20 to 10. The officer stays once added, so the pass
    // at full price has to come first.
    for (const Case c : {Case{false, 20}, Case{true, 10}}) {
        SCOPED_TRACE(c.price);
        if (c.restorative) AddOfficer(_CrewAssignment::Logistic, {_CPerkType::Restorative});
        Lose(1);
        // With no reward pending, Continue has no reward page to go to and can release the battle
        // directly.
        R::ClearBattleReward();
        Open();
        EXPECT_EQ(Status(1), " - Status: <color=#ff3232ff><I><B>Destroyed</B></I></color>");
        ASSERT_TRUE(SalvageShown(1));
        EXPECT_EQ(report->salvageCount, 1);
        // The price while the pointer is over the button.
        report->OnHoverSalvageButton(SalvageButton(1));
        EXPECT_EQ(report->lbSalvageCost->GetText(),
                  "<color=#ffe1afff><I><B>" + std::to_string(c.price) + "-credits</B></I></color>");
        report->OnExitSalvageButton(SalvageButton(1));
        EXPECT_EQ(report->lbSalvageCost->GetText(), "");
        // Continue asks first; Cancel keeps the page.
        report->OnContinueButtonBattle(nullptr, -1);
        ASSERT_TRUE(Korvane_UI::UIPopUp::IsOn());
        EXPECT_EQ(Korvane_UI::UIPopUp::instance->labelMsg->GetText(),
                  UIBattleReport::kSalvageWarning);
        Korvane_UI::UIPopUp::instance->OnCancelButton();
        // Cancel must leave the battle waiting, as the player is still on the report.
        EXPECT_FALSE(Released());

        // The arguments are credits, parts and supplies. The company gets exactly the price, which
        // must be enough and leaves 0.
        RscControl::ResetValue(c.price, 0, 10);
        report->OnSalvageMechButton(SalvageButton(1), -1);
        EXPECT_EQ(RscControl::GetCredits(), 0);
        EXPECT_EQ(Status(1), " - Status: <color=#ffe1afff><I><B>Salvaged</B></I></color>");
        EXPECT_FALSE(SalvageShown(1));
        EXPECT_EQ(report->salvageCount, 0);
        // A second release on the same slot pays nothing more.
        RscControl::ResetValue(100, 0, 10);
        // The account was filled up so that a second charge would show, as 80 or 90 credits.
        report->OnSalvageMechButton(SalvageButton(1), -1);
        EXPECT_EQ(RscControl::GetCredits(), 100);
        // Nothing to ask any more; no reward: straight back to the campaign.
        report->OnContinueButtonBattle(nullptr, -1);
        EXPECT_TRUE(Released());
        // The battle is released at once, but the report is checked as closed only after this
        // step.
        Step(0.3f);
        EXPECT_FALSE(report->GetObject().ActiveSelf());
        M::GetPlayerUnit(1)->status = 1.0f;
    }
}

TEST_F(UIBattleReportTest, ASalvageTheCompanyCannotPayChangesNothing) {
    Lose(0);
    // One credit short of the price of 20, so the boundary itself is tested.
    RscControl::ResetValue(19, 0, 10);
    Open();
    // A refused salvage must leave everything as it was: the credits, the wreck, its button and
    // the count of open offers.
    report->OnSalvageMechButton(SalvageButton(0), -1);
    EXPECT_EQ(RscControl::GetCredits(), 19);
    EXPECT_TRUE(M::GetPlayerUnit(0)->destroyed);
    EXPECT_TRUE(SalvageShown(0));
    EXPECT_EQ(report->salvageCount, 1);
    // An intact mech behind a button that should not be there is left alone.
    RscControl::ResetValue(100, 0, 10);
    // The credits would cover the price, so only the mech's own state can stop the salvage.
    report->OnSalvageMechButton(SalvageButton(2), -1);
    EXPECT_EQ(RscControl::GetCredits(), 100);
    EXPECT_GT(M::GetPlayerUnit(2)->status, 0.0f);
}

TEST_F(UIBattleReportTest, HighStakeOffersNoSalvageAndNeverAsks) {
    // Set before the report opens, since the offers are made when the rows are filled.
    MainControl::SetHighStake(true);
    Lose(0);
    R::ClearBattleReward();
    Open();
    EXPECT_FALSE(SalvageShown(0));
    EXPECT_EQ(report->salvageCount, 0);
    // A mech is lost here too, but with no offer open there is nothing to warn about, so Continue
    // releases the battle at once.
    report->OnContinueButtonBattle(nullptr, -1);
    EXPECT_FALSE(Korvane_UI::UIPopUp::IsOn());
    EXPECT_TRUE(Released());
}

TEST_F(UIBattleReportTest, TheRewardPageShowsTheHoarderAndGrantsOnceOnTwoContinues) {
    R::ClearBattleReward();
    // The order is supplies, parts and credits, the reverse of ResetValue below.
    R::SetRscGain(5, 20, 60);
    R::hoarderParts = 3;
    R::hoarderCredits = 0;
    R::rewardItemList.clear();
    R::rewardItemList.emplace_back(RewardItem::kindModule, false, M::GetPlayerUnit(0));
    R::rewardItemList.emplace_back(RewardItem::kindWeapon, true, M::GetPlayerUnit(1));
    RscControl::ResetValue(100, 50, 10);
    Open();
    report->OnContinueButtonBattle(nullptr, -1);
    Step(0.3f);
    ASSERT_TRUE(OnRewards());
    EXPECT_FALSE(report->canvasBattle->GetObject().ActiveSelf());
    // Reaching the reward page does not release the battle yet; that takes the second page's own
    // Continue.
    EXPECT_FALSE(Released());
    EXPECT_EQ(report->labelSupplies->GetText(),
              "Supplies: <B><color=#ffe1afff><B>5</B></color></B>");
    // The Hoarder's share stands apart from the gain, as 20 and +3. Where it is 0, as for the
    // credits, no extra is shown.
    EXPECT_EQ(report->labelParts->GetText(),
              "Parts: <B><color=#ffe1afff><B>20<color=#64ff64ff>+3</color></B></color></B>");
    EXPECT_EQ(report->labelCredits->GetText(),
              "Credits: <B><color=#ffe1afff><B>60</B></color></B>");
    // The two rows with their kinds, the first striped.
    const auto& rows = report->rewardItemList;
    EXPECT_EQ(rows[0].labelAlt2->GetText(), "Mech Module");
    EXPECT_EQ(rows[1].labelAlt2->GetText(), "Weapon Schematic");
    EXPECT_EQ(rows[1].labelAlt2->Color(), glm::vec4(100.0f / 255.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(rows[0].imgHighlight->IsEnabled());
    EXPECT_FALSE(rows[1].imgHighlight->IsEnabled());
    EXPECT_FALSE(rows[2].rootObj->ActiveSelf());

    // Both presses come without a step between them, so the second arrives before the report has
    // had time to close.
    report->OnContinueButtonSalvage(nullptr, -1);
    report->OnContinueButtonSalvage(nullptr, -1);
    // One grant gives 10 + 5 = 15 supplies, 50 + 20 + 3 = 73 parts and 100 + 60 = 160 credits. A
    // second would make them 20, 96 and 220.
    EXPECT_EQ(RscControl::GetSupplies(), 15);
    EXPECT_EQ(RscControl::GetParts(), 73);
    EXPECT_EQ(RscControl::GetCredits(), 160);
    EXPECT_TRUE(Released());
    Step(0.3f);
    EXPECT_FALSE(report->GetObject().ActiveSelf());
}

TEST_F(UIBattleReportTest, NothingToGainShowsDashesAndTheRewardAloneKeepsTheBattleWaiting) {
    R::ClearBattleReward();
    // The 2 credits keep this from being an empty reward, while supplies and parts stay at 0 and
    // show a dash.
    R::SetRscGain(0, 0, 2);
    R::hoarderParts = 0;
    R::hoarderCredits = 0;
    // Open is not used, because it would show the squad page, so the flag is raised here.
    control_->waitingForUI = true;
    UIBattleReport::ShowReward();
    Step(0.3f);
    ASSERT_TRUE(OnRewards());
    EXPECT_EQ(report->labelSupplies->GetText(), "Supplies: <B><color=#ffe1afff>-</color></B>");
    EXPECT_EQ(report->labelParts->GetText(), "Parts: <B><color=#ffe1afff>-</color></B>");
    report->OnContinueButtonSalvage(nullptr, -1);
    // Opened on its own, the reward page must not release the battle: the flag raised above stays
    // up.
    EXPECT_FALSE(Released());
    EXPECT_FALSE(report->showRewardOnly);
}

TEST_F(UIBattleReportTest, TheClassWideOperationsDoNothingWithoutAReport) {
    // The step after this lets the destruction take effect, so the calls below find no report.
    // That they return at all is the main check.
    engine::Object::Destroy(&report->GetObject());
    Step();
    UIBattleReport::Show();
    UIBattleReport::ShowReward();
    UIBattleReport::Hide();
    EXPECT_EQ(UIBattleReport::instance, nullptr);
}

}  // namespace
}  // namespace Korvane
