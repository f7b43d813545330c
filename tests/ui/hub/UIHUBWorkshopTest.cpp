// The workshop screen of the game scene: its views of the catalogue, its information panel, the
// queues it draws and the cancels it asks about, driven through its handlers and, in the
// click-through, by the pointer.
#include "ui/hub/UIHUBWorkshop.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/KVWorkshop.h"
#include "core/RscControl.h"
#include "core/WorkItem.h"
#include "tactics/units/_UnitType.h"
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/EconomyScreensFixture.h"
#include "ui/hub/UIMechStatsDisplay.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <functional>

namespace Korvane {
namespace {

using Korvane_UI::UIHUBWorkshop;
using Korvane_UI::UIPopUp;
using Tab = UIHUBWorkshop::_Tab;
using M = KVUnitManager;

// Calls the screen's handlers directly and compares what it draws with the same facts worked out
// from the model. Catalogue and Expected give the model's side, Shown and Text the screen's side,
// and Job makes queue entries at a chosen point of progress.
class UIHUBWorkshopTest : public EconomyScene<KorvaneTest> {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        OpenCampaign();
        // The arguments start with credits, which pay for research, then parts, which pay for
        // building. Both are high enough here that a test has to lower them to see a refusal for
        // cost.
        RscControl::ResetValue(5000, 5000, 100);
        ASSERT_NE(S(), nullptr);
    }

    static UIHUBWorkshop* S() { return UIHUBWorkshop::instance.Get(); }

    // Opens the screen and lets its first frame select the first row.
    void Open() {
        UIHUBWorkshop::Show();
        RunFor(0.3f, kFrame);
    }
    void SwitchTo(Tab tab) {
        UIHUBWorkshop& s = *S();
        if (tab == Tab::Unit) s.OnUnitTab(nullptr, -1);
        if (tab == Tab::Module) s.OnModuleTab(nullptr, -1);
        if (tab == Tab::Weapon) s.OnWeaponTab(nullptr, -1);
    }
    // Tiers count from 1 and the buttons from 0, so tier 2 is button 1. The handler gets that
    // button's own object, the one argument here that differs between tiers.
    void Tier(int tier) {
        S()->OnTierButton(S()->buttonTierList[static_cast<std::size_t>(tier - 1)].rootObj.Get(),
                          -1);
    }
    // Null templates are kept in place, so a position in the result is still the template's index
    // and the screen's row index.
    static std::vector<std::shared_ptr<KVItem>> Catalogue(Tab tab) {
        std::vector<std::shared_ptr<KVItem>> out;
        if (tab == Tab::Unit)
            for (const auto& u : M::GetTemplateUnitList()) out.push_back(u);
        if (tab == Tab::Module)
            for (const auto& u : M::GetTemplateUnitModuleList()) out.push_back(u);
        if (tab == Tab::Weapon)
            for (const auto& u : M::GetTemplateUnitWeaponList()) out.push_back(u);
        return out;
    }
    // The rows the view should show: owned schematics of the tier, or of the mech class.
    static std::vector<int> Expected(Tab tab, int tier) {
        std::vector<int> rows;
        const auto list = Catalogue(tab);
        // Looks at no more than the first 50 templates; a schematic further down is not expected
        // in any view. For units the tier picks a class by counting on from AssaultMech: tier 1 is
        // assault, 2 support, 3 tactical.
        for (std::size_t i = 0; i < list.size() && i < 50; ++i) {
            const auto& item = list[i];
            if (!item || !item->OwnedSchematic()) continue;
            const bool inView = tab == Tab::Unit
                                    ? item->GetUnit()->GetUnitType() == AssaultMech + tier - 1
                                    : item->GetTier() == tier;
            if (inView) rows.push_back(static_cast<int>(i));
        }
        return rows;
    }
    // Gives indices of active rows rather than a count, so the result can be compared directly
    // with Expected and shows which row is wrong.
    static std::vector<int> Shown() {
        std::vector<int> rows;
        for (std::size_t i = 0; i < S()->itemList.size(); ++i)
            if (S()->itemList[i].rootObj->ActiveSelf()) rows.push_back(static_cast<int>(i));
        return rows;
    }
    // A missing text object gives "?", which keeps it apart from a label that is there but empty;
    // the checks for a cleared panel expect "".
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "?"; }
    // left is the time still to run and total the whole length, so a job with 90 of 100 left is
    // one tenth done.
    static WorkItem Job(int type, int index, float left, float total, const char* name) {
        WorkItem job;
        job.type = type;
        job.index = index;
        job.duration = left;
        job.durationT = total;
        job.name = name;
        return job;
    }
};

TEST_F(UIHUBWorkshopTest, EachViewShowsTheOwnedSchematicsOfItsTierAndAnEmptyViewClearsThePanel) {
    Open();
    struct Case {
        Tab tab;
        int tier;
    };
    const std::vector<Case> cases = {{Tab::Unit, 1},   {Tab::Unit, 2},   {Tab::Unit, 3},
                                     {Tab::Module, 1}, {Tab::Module, 3}, {Tab::Weapon, 1},
                                     {Tab::Weapon, 3}};
    // Records whether a case reached the empty branch. Without it the test could pass on a
    // catalogue where every view has rows, and the clearing of the panel would go unchecked.
    bool sawEmpty = false;
    for (const Case& c : cases) {
        SwitchTo(c.tab);
        Tier(c.tier);
        // The next showing selects its first row a frame after it opened.
        UIHUBWorkshop::Hide();
        RunFor(0.4f, kFrame);
        Open();
        const std::vector<int> expected = Expected(c.tab, c.tier);
        const std::string what =
            std::to_string(static_cast<int>(c.tab)) + "/" + std::to_string(c.tier);
        EXPECT_EQ(Shown(), expected) << what;
        EXPECT_EQ(S()->activeItemCount, static_cast<int>(expected.size())) << what;
        // The scrolled content is 76 high per row plus 14: three rows make 242, and an empty view
        // keeps the 14.
        EXPECT_FLOAT_EQ(S()->contentRect->SizeDelta().y, 76.0f * expected.size() + 14.0f) << what;
        EXPECT_EQ(S()->buttonBuild.rootObj->ActiveSelf(), !expected.empty()) << what;
        if (expected.empty()) {
            sawEmpty = true;
            EXPECT_EQ(Text(S()->lbName), "") << what;
            EXPECT_EQ(Text(S()->lbCost), "") << what;
        } else {
            // Rows keep their catalogue index, so the first visible row need not be row 0; the
            // selection has to be the first one that passes the filter.
            EXPECT_EQ(S()->selectedIdx, expected.front()) << what;
            EXPECT_EQ(Text(S()->lbName), Catalogue(c.tab)[expected.front()]->GetName()) << what;
        }
    }
    EXPECT_TRUE(sawEmpty) << "a new campaign has a view without schematics";
}

TEST_F(UIHUBWorkshopTest, TheTierSurvivesATabSwitchAndTheButtonsAreRelabelled) {
    Open();
    using Labels = std::vector<std::string>;
    auto labels = [] {
        Labels out;
        for (const auto& b : S()->buttonTierList) out.push_back(Text(b.label));
        return out;
    };
    EXPECT_EQ(labels(), (Labels{"Assault Mech", "Support Mech", "Tactical Mech"}));
    // The tier is chosen on the unit tab, where button 3 means the tactical class, and is then
    // carried over to weapons, where the same button means Tier-3.
    Tier(3);
    SwitchTo(Tab::Weapon);
    EXPECT_EQ(S()->currentTier, 3);
    EXPECT_EQ(labels(), (Labels{"Tier-1", "Tier-2", "Tier-3"}));
    EXPECT_EQ(Shown(), Expected(Tab::Weapon, 3));
    EXPECT_TRUE(S()->weaponInfoObj->ActiveSelf());
    EXPECT_FALSE(S()->mechInfoObj->ActiveSelf());
    SwitchTo(Tab::Unit);
    EXPECT_EQ(labels(), (Labels{"Assault Mech", "Support Mech", "Tactical Mech"}));
    EXPECT_EQ(Shown(), Expected(Tab::Unit, 3));
}

TEST_F(UIHUBWorkshopTest, QueueRowsShowTheirHoursProgressAndTheCount) {
    Open();
    S()->UpdateProgressList();
    EXPECT_EQ(Text(S()->lbProgressCount), "0/4");
    struct Case {
        float left;
        float total;
        std::string hours;
        float bar;
    };
    // Hours are the remaining ticks over 12, rounded up: 12 gives 1, 13 gives 2 and 0 gives 0. The
    // bar is 220 wide when done and grows with the finished share, so 13 left of 24 is 220 * 11 /
    // 24, about 100.8.
    const std::vector<Case> cases = {{1, 24, "1hours", 220.0f * 23 / 24},
                                     {12, 24, "1hours", 110.0f},
                                     {13, 24, "2hours", 220.0f * 11 / 24},
                                     {24, 24, "2hours", 0.0f},
                                     {0, 24, "0hours", 220.0f}};
    for (const Case& c : cases) {
        KVWorkshop::SetWorkItemList({Job(WorkItem::kindWeapon, 0, c.left, c.total, "Rail")});
        // The list was replaced directly in the model, so the rows are redrawn by hand before they
        // are read.
        S()->UpdateProgressList();
        const auto& row = S()->progressList[0];
        EXPECT_EQ(Text(row.labelAlt), c.hours) << c.left;
        EXPECT_NEAR(
            row.imgHighlight->GetObject().GetComponent<engine::RectTransform>()->SizeDelta().x,
            c.bar, 0.01f)
            << c.left;
        EXPECT_EQ(Text(S()->lbProgressCount), "1/4");
        EXPECT_TRUE(row.rootObj->ActiveSelf());
        // One job must light one row; the next row stays off, so nothing of the empty slots shows.
        EXPECT_FALSE(S()->progressList[1].rootObj->ActiveSelf());
    }
}

TEST_F(UIHUBWorkshopTest, ACancelUpToATenthIsAtOnceWithFullRefundLaterItAsksFirst) {
    Open();
    const auto weapon = M::GetTemplateUnitWeapon(0);
    const auto mech = M::GetTemplateUnit(0);
    struct Case {
        bool research;
        float left;  // of 100 ticks
        bool asks;
        int refund;
    };
    const int build = weapon->GetBuildCost();
    const int research = mech->GetResearchCost();
    // The limit is tested on both sides. With 90 of 100 left exactly a tenth is done, and the
    // whole cost returns unasked; with 89 left the pop-up asks and the refund is cost * 0.89 cut
    // to a whole number, so a cost of 50 would return 44.
    const std::vector<Case> cases = {
        {false, 90, false, build},
        {false, 89, true, static_cast<int>(build * 0.89f)},
        {true, 90, false, research},
        {true, 89, true, static_cast<int>(research * 0.89f)},
    };
    for (const Case& c : cases) {
        // Both stocks go back to 1000 before each case, so the final amount is 1000 plus this
        // case's refund and nothing from the case before.
        RscControl::ResetValue(1000, 1000, 100);
        if (c.research) {
            KVWorkshop::SetResearchItemList({Job(WorkItem::kindMech, 0, c.left, 100, "Study")});
            // Draws the queue put into the model so that the row exists on screen before its
            // cancel button is used. The button's object tells the handler which row is meant.
            S()->UpdateResearchItem();
            S()->OnCancelResearchButton(S()->cancelResearchButtonList[0].rootObj.Get(), -1);
        } else {
            KVWorkshop::SetWorkItemList({Job(WorkItem::kindWeapon, 0, c.left, 100, "Rail")});
            S()->UpdateProgressList();
            S()->OnCancelBuildButton(S()->cancelBuildButtonList[0].rootObj.Get(), -1);
        }
        Step(kFrame);
        EXPECT_EQ(UIPopUp::IsOn(), c.asks) << c.research << " " << c.left;
        if (c.asks) {
            const std::string text = Text(UIPopUp::instance->labelMsg);
            EXPECT_NE(text.find(c.research ? "Cancel the research of " : "Cancel the building of "),
                      std::string::npos)
                << text;
            EXPECT_EQ(Text(UIPopUp::instance->buttonConfirm.label), "Confirm");
            EXPECT_EQ(Text(UIPopUp::instance->buttonCancel.label), "Cancel");
            // The job is given up on confirmation, so the checks below hold for both paths: those
            // that asked have been confirmed by now, the others were cancelled at the press.
            UIPopUp::instance->OnConfirmButton();
            Step(kFrame);
        }
        // Research gives back credits and building gives back parts; each branch also checks that
        // its own queue is empty and its display follows.
        if (c.research) {
            EXPECT_EQ(RscControl::GetCredits(), 1000 + c.refund) << c.left;
            EXPECT_TRUE(KVWorkshop::GetResearchItemList().empty());
            EXPECT_FALSE(S()->researchList[0].rootObj->ActiveSelf());
        } else {
            EXPECT_EQ(RscControl::GetParts(), 1000 + c.refund) << c.left;
            EXPECT_TRUE(KVWorkshop::GetWorkItemList().empty());
            EXPECT_EQ(Text(S()->lbProgressCount), "0/4");
        }
    }
}

TEST_F(UIHUBWorkshopTest, ALockedItemTurnsBuildableWhenItsResearchCompletesWhileOpen) {
    Open();
    // A schematic owned and not researched: mech template 0 of sponsor 0, a support mech.
    const auto mech = M::GetTemplateUnit(0);
    ASSERT_TRUE(mech->OwnedSchematic());
    ASSERT_FALSE(mech->IsBuildable());
    ASSERT_EQ(mech->GetUnitType(), SupportMech);
    // Template 0 is a support mech, so it is visible in the view of tier 2; in the other classes
    // its row would be inactive.
    Tier(2);
    S()->OnItem(0);
    const auto& row = S()->itemList[0];
    // An unresearched row is drawn locked: the lock image is on, the owned count is off and the
    // name is grey. The panel prices it in credits and offers research instead of building.
    EXPECT_TRUE(row.rootObj->ActiveSelf());
    EXPECT_TRUE(row.imgLocked->IsEnabled());
    EXPECT_FALSE(row.labelAlt->IsEnabled());
    EXPECT_EQ(row.label->Color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Text(S()->lbCost), std::to_string(mech->GetResearchCost()) + "credits");
    EXPECT_EQ(Text(S()->buttonBuild.label), "Research");
    EXPECT_EQ(Text(S()->buttonBuild.labelAlt),
              "require " + std::to_string(mech->GetResearchDuration()) + "-hours");
    EXPECT_TRUE(S()->isResearchItem);

    S()->OnBuildButton(nullptr, -1);
    ASSERT_EQ(KVWorkshop::GetResearchItemList().size(), 1u);
    EXPECT_TRUE(S()->researchList[0].rootObj->ActiveSelf());
    // Advances the model until the research completes. The bound of 2400 calls is 200 hours at 12
    // ticks an hour and keeps a research that never ends from hanging the test; the assertion
    // after it then fails.
    for (int i = 0; i < 12 * 200 && !mech->IsBuildable(); ++i) KVWorkshop::NewMinuteQ();
    ASSERT_TRUE(mech->IsBuildable());
    // No row is chosen or redrawn by the test between the research and these checks, so the open
    // screen must have updated the row by itself.
    EXPECT_FALSE(row.imgLocked->IsEnabled());
    EXPECT_TRUE(row.labelAlt->IsEnabled());
    EXPECT_EQ(Text(row.labelAlt),
              "owned:<B>" + std::to_string(M::GetUnitCount(mech->GetID())) + "</B>");
    EXPECT_EQ(row.label->Color(), glm::vec4(1.0f, 0.5882353f, 0.0f, 1.0f));
    // The panel keeps what it showed until the row is chosen again.
    EXPECT_EQ(Text(S()->buttonBuild.label), "Research");
    S()->OnItem(0);
    EXPECT_EQ(Text(S()->buttonBuild.label), "Build");
    EXPECT_EQ(Text(S()->lbCost), std::to_string(mech->GetBuildCost()) + "Parts");
}

TEST_F(UIHUBWorkshopTest, TheModelsRefusalsReachTheMessagesAndChangeNoQueue) {
    Open();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool research;
        std::string message;
    };
    // What a case arranges stays for the next, so later ones undo it: "credits short" empties the
    // research queue, "production full" restores the credits, and "parts short" empties
    // production. That leaves a single reason for each refusal.
    const std::vector<Case> cases = {
        {"research full",
         [] {
             KVWorkshop::SetResearchItemList({Job(WorkItem::kindModule, 0, 10, 10, "a"),
                                              Job(WorkItem::kindModule, 3, 10, 10, "b")});
         },
         true, "Invalid action. Research capacity reached."},
        {"already researching",
         [] { KVWorkshop::SetResearchItemList({Job(WorkItem::kindMech, 0, 10, 10, "a")}); }, true,
         "Invalid action. Research already in progress."},
        {"credits short",
         [] {
             KVWorkshop::SetResearchItemList({});
             RscControl::ResetValue(0, 5000, 100);
         },
         true, "Insufficient credits"},
        {"production full",
         [] {
             RscControl::ResetValue(5000, 5000, 100);
             std::vector<WorkItem> four(4, Job(WorkItem::kindWeapon, 0, 10, 10, "w"));
             KVWorkshop::SetWorkItemList(four);
         },
         false, "Build failed. Production capacity reached."},
        {"parts short",
         [] {
             KVWorkshop::SetWorkItemList({});
             RscControl::ResetValue(5000, 0, 100);
         },
         false, "Insufficient parts"},
    };
    for (const Case& c : cases) {
        c.arrange();
        if (c.research) {
            SwitchTo(Tab::Unit);
            Tier(2);
            S()->OnItem(0);  // mech 0: owned, not researched
        } else {
            SwitchTo(Tab::Weapon);
            Tier(1);
            S()->OnItem(0);  // weapon 0: buildable for sponsor 0
        }
        // The same button orders research or a build depending on the chosen item, so this makes
        // sure the case is on the path whose refusal it expects.
        ASSERT_EQ(S()->isResearchItem, c.research) << c.what;
        const auto research = KVWorkshop::GetResearchItemList().size();
        const auto production = KVWorkshop::GetWorkItemList().size();
        // Cleared so that the message read afterwards comes from this press; the check for an
        // empty list also guards back(), which needs at least one element.
        messages.clear();
        S()->OnBuildButton(nullptr, -1);
        ASSERT_FALSE(messages.empty()) << c.what;
        EXPECT_EQ(messages.back(), c.message) << c.what;
        EXPECT_EQ(KVWorkshop::GetResearchItemList().size(), research) << c.what;
        EXPECT_EQ(KVWorkshop::GetWorkItemList().size(), production) << c.what;
    }
}

// The button's label names the page it would lead to, not the one on view: "Stats Info" while the
// overview is open and "Quick View" while the stats are.
TEST_F(UIHUBWorkshopTest, TheMechPageSwitchTogglesAndReturns) {
    Open();
    EXPECT_EQ(S()->currentMechTab, 0);
    EXPECT_EQ(Text(S()->buttonMechSwitchTab.label), "Stats Info");
    S()->OnMechSwitchTab(nullptr, -1);
    EXPECT_TRUE(S()->mechStatsTab->ActiveSelf());
    EXPECT_FALSE(S()->mechOverviewTab->ActiveSelf());
    EXPECT_EQ(Text(S()->buttonMechSwitchTab.label), "Quick View");
    S()->OnMechSwitchTab(nullptr, -1);
    EXPECT_TRUE(S()->mechOverviewTab->ActiveSelf());
    EXPECT_FALSE(S()->mechStatsTab->ActiveSelf());
    EXPECT_EQ(Text(S()->buttonMechSwitchTab.label), "Stats Info");
}

// The chassis templates keep the stats of their first build, which the menu makes with no
// sponsor; the workshop shows a chassis as the campaign would build it.
TEST_F(UIHUBWorkshopTest, AChassisIsShownWithTheSponsorsBonusAsTheBuiltMechHasIt) {
    struct Case {
        int sponsor;
        int type;
        int powerBonus;
        int shieldBonus;
    };
    // Each sponsor is paired with a class it improves: sponsor 1 adds 3 power to support mechs,
    // sponsor 2 adds 2 shield to tactical ones. The zero in the other column checks that the other
    // stat is left alone.
    for (const Case& c : std::vector<Case>{{1, SupportMech, 3, 0}, {2, TacticalMech, 0, 2}}) {
        std::shared_ptr<KVUnit> chassis;
        int row = -1;
        // Takes the first template of the class and keeps its index, which is also the number of
        // its row on the screen.
        const auto& list = M::GetTemplateUnitList();
        for (std::size_t i = 0; i < list.size() && !chassis; ++i)
            if (list[i] && list[i]->GetUnitType() == c.type) {
                chassis = list[i];
                row = static_cast<int>(i);
            }
        ASSERT_TRUE(chassis) << c.type;
        // The templates were made for sponsor 0; the running campaign has another.
        MainControl::SetPlayerFaction(c.sponsor);
        // The schematic puts the chassis into the view, and being buildable makes the button order
        // a mech instead of research.
        chassis->GainSchematic();
        chassis->SetBuildable(true);
        // Taken before the screen opens, so the expected values are the template's own stats plus
        // the bonus, whatever the display works out afterwards.
        const int templatePower = chassis->power;
        const int templateShield = chassis->shield;
        Open();
        SwitchTo(Tab::Unit);
        // Turns the class back into a tier, the reverse of the sum in Expected: a support mech
        // gives 2 and a tactical mech 3.
        Tier(c.type - AssaultMech + 1);
        S()->OnItem(row);
        const auto& stats = *S()->uiStatsDisplay;
        EXPECT_EQ(stats.itemPower.value, templatePower + c.powerBonus) << c.sponsor;
        EXPECT_EQ(stats.itemShield.value, templateShield + c.shieldBonus) << c.sponsor;

        // The mech the workshop then builds has the same.
        S()->OnBuildButton(nullptr, -1);
        // The count of owned mechs of this chassis rises when the job is done, which ends the
        // loop; 2400 ticks is the limit if it never does.
        const int before = M::GetUnitCount(chassis->GetID());
        for (int i = 0; i < 12 * 200 && M::GetUnitCount(chassis->GetID()) == before; ++i)
            KVWorkshop::NewMinuteQ();
        std::shared_ptr<KVUnit> built;
        // Finds the mech by its chassis ID and keeps the last match in the player's list. Its
        // stats are then compared with the numbers the panel displayed before the order.
        for (const auto& mech : M::GetPlayerUnitList())
            if (mech && mech->GetID() == chassis->GetID()) built = mech;
        ASSERT_TRUE(built) << c.sponsor;
        EXPECT_EQ(built->power, stats.itemPower.value) << c.sponsor;
        EXPECT_EQ(built->shield, stats.itemShield.value) << c.sponsor;
        UIHUBWorkshop::Hide();
        RunFor(0.4f, kFrame);
        // Sponsor 0 returns at the end of each case, so the next one looks up its chassis under
        // the sponsor the templates were made for.
        MainControl::SetPlayerFaction(0);
    }
}

TEST_F(UIHUBWorkshopTest, ThePlayerResearchesBuildsAndCancelsWithThePointer) {
    Open();
    // The workshop's tutorial page comes first; the player closes it.
    RunFor(1.0f, kFrame);
    if (Korvane_UI::UITutorial::IsShowing()) Click(Korvane_UI::UITutorial::instance->buttonClose);
    RunFor(0.4f, kFrame);
    ASSERT_FALSE(Korvane_UI::UITutorial::IsShowing());
    const auto mech = M::GetTemplateUnit(0);
    // Research the first mech, a support mech, by pointer: its class, its row, the button.
    Click(S()->buttonTierList[1]);
    EXPECT_EQ(S()->currentTier, 2);
    Click(S()->itemList[0]);
    EXPECT_EQ(S()->selectedIdx, 0);
    EXPECT_EQ(Text(S()->buttonBuild.label), "Research");
    // Read just before the click, so that the later checks measure what this order costs and what
    // its cancel gives back.
    const int credits = RscControl::GetCredits();
    Click(S()->buttonBuild);
    ASSERT_EQ(KVWorkshop::GetResearchItemList().size(), 1u);
    EXPECT_EQ(RscControl::GetCredits(), credits - mech->GetResearchCost());
    EXPECT_TRUE(S()->researchList[0].rootObj->ActiveSelf());

    // Build a weapon: the weapon tab, its first row, the button.
    Click(S()->buttonTabWeapon);
    EXPECT_EQ(S()->tab, Tab::Weapon);
    // The tier chosen for the mech carries over to the weapon tab, so tier 1 has to be picked
    // again before the rows are read.
    Click(S()->buttonTierList[0]);
    // The pointer needs a visible row, and the first one in this view may have any index, so it is
    // looked up instead of assuming row 0.
    const std::vector<int> rows = Shown();
    ASSERT_FALSE(rows.empty());
    Click(S()->itemList[static_cast<std::size_t>(rows[0])]);
    EXPECT_EQ(Text(S()->buttonBuild.label), "Build");
    const int parts = RscControl::GetParts();
    Click(S()->buttonBuild);
    ASSERT_EQ(KVWorkshop::GetWorkItemList().size(), 1u);
    EXPECT_EQ(Text(S()->lbProgressCount), "1/4");
    // The price is taken from the drop in parts; being above zero, it makes the later check for a
    // full refund mean something.
    const int cost = parts - RscControl::GetParts();
    EXPECT_GT(cost, 0);

    // Cancel it at once: nothing is done yet, so all comes back without a question.
    Click(S()->cancelBuildButtonList[0]);
    EXPECT_FALSE(UIPopUp::IsOn());
    EXPECT_TRUE(KVWorkshop::GetWorkItemList().empty());
    EXPECT_EQ(RscControl::GetParts(), parts);
    EXPECT_EQ(Text(S()->lbProgressCount), "0/4");

    // The research, half done, asks; the pop-up's confirm cancels it.
    auto& job = KVWorkshop::GetResearchItemList()[0];
    job.duration = job.durationT / 2;
    // Calls the screen's hourly update directly, without running the clock, so the job stays at
    // exactly half.
    S()->NewHour();
    Click(S()->cancelResearchButtonList[0]);
    ASSERT_TRUE(UIPopUp::IsOn());
    Click(UIPopUp::instance->buttonConfirm);
    EXPECT_TRUE(KVWorkshop::GetResearchItemList().empty());
    EXPECT_FALSE(S()->researchList[0].rootObj->ActiveSelf());
    // Half the time is left, so half the cost returns, cut to a whole number: a research costing
    // 101 would give back 50 and leave the player 51 short of the starting credits.
    EXPECT_EQ(RscControl::GetCredits(),
              credits - mech->GetResearchCost() + static_cast<int>(mech->GetResearchCost() * 0.5f));
}

}  // namespace
}  // namespace Korvane
