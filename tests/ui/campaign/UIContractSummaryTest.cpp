// The contract payout summary of the game scene: the rows, caption and total of a payout with
// and without crew bonus and the Greedy perk, rounding, thousands, the base at first and later
// completions with and without the completed-quest bonus, and a base that cannot go below 0;
// the pay and save as the summary opens, and what Continue does.
#include "ui/campaign/UIContractSummary.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UIMain.h"

#include "platform/Object.h"
#include "platform/ui/Text.h"

#include "encounters/EncounterFixture.h"

#include <memory>
#include <string>

namespace Korvane {
namespace {

using Korvane_UI::UIContractSummary;

// A contract with a fixed pay, which grows with the completed quests only when it takes the
// completed-quest bonus, and a fixed extra pay.
class PaidContract : public Quest {
public:
    PaidContract(std::int32_t pay, std::int32_t extraPay, bool bonus)
        : pay(pay), extraPay(extraPay), bonus(bonus) {}
    std::string GetName() override { return "Test Contract"; }
    std::int32_t GetRewardCredits() override {
        return pay + (bonus ? Quest::GetRewardCredits() : 0);
    }
    std::int32_t GetRewardCreditsEX() override { return extraPay; }
    std::int32_t pay, extraPay;
    bool bonus;
};

class UIContractSummaryTest : public EncounterTest {
protected:
    void SetUp() override {
        EncounterTest::SetUp();
        ASSERT_TRUE(
            RunUntil([] { return UIContractSummary::instance.Get() != nullptr; }, 2.0f, 0.02f));
        summary = UIContractSummary::instance.Get();
        ASSERT_FALSE(summary->thisObj->ActiveSelf()) << "the summary waits hidden";
    }

    // The crew's logistics department: one officer whose skill counts twice, holding the
    // Greedy perk or not.
    static void Logistics(int total, bool greedy) {
        for (const auto& m : KVCrewManager::GetCrewList()) KVCrewManager::RemoveCrewAssignment(m);
        KVCrewManager::SetCrewList({});
        if (total == 0 && !greedy) return;
        auto officer = std::make_shared<KVCrew>();
        officer->navigation = officer->combat = officer->engineering = 0;
        officer->logistic = total / 2;
        if (greedy) officer->perkList.emplace_back(static_cast<int>(_CPerkType::Greedy));
        officer->SortPerkList();
        KVCrewManager::AddCrew(officer);
        KVCrewManager::AssignCrew(officer, _CrewAssignment::Logistic, 0);
    }

    // The quest as the active one, completed after `earlier` other completed quests.
    static void Completed(const std::shared_ptr<Quest>& quest, int earlier) {
        constexpr std::int32_t kSlot = 5;
        QuestManager::questList[kSlot] = quest;
        QuestManager::questIndex = kSlot;
        QuestManager::completedQuest.assign(static_cast<std::size_t>(earlier), 1);
        QuestManager::completedQuest.push_back(kSlot);
        QuestManager::questCompleted = true;
    }

    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "?"; }

    UIContractSummary* summary = nullptr;
};

TEST_F(UIContractSummaryTest, RowsCaptionAndTotalOfEachPayout) {
    struct Case {
        const char* what;
        int pay, extra;
        bool bonusQuest;
        int earlier;  // completed quests before this one
        int logistic;
        bool greedy;
        const char *base, *extraRow, *bonusRow;
        bool greedyCaption;
        const char *detail, *total;
        int paid;
    };
    const Case cases[] = {
        {"second completion", 200, 80, true, 1, 100, false, "200", "80", "14", false, "(5.0%)",
         "294", 294},
        {"with Greedy", 200, 80, true, 1, 100, true, "200", "80", "56", true, "(20.0%)", "336",
         336},
        {"no extra, no bonus", 200, 0, true, 1, 0, false, "200", "-", "-", false, "(0.0%)", "200",
         200},
        {"2.5 rounds down", 20, 0, true, 0, 250, false, "20", "-", "2", false, "(12.5%)", "22", 22},
        {"3.5 rounds up", 28, 0, true, 0, 250, false, "28", "-", "4", false, "(12.5%)", "32", 32},
        {"thousands", 12345, 0, false, 0, 0, false, "12,345", "-", "-", false, "(0.0%)", "12,345",
         12345},
        {"first completion", 170, 0, true, 0, 0, false, "170", "-", "-", false, "(0.0%)", "170",
         170},
        {"no-bonus quest", 280, 0, false, 2, 0, false, "280", "-", "-", false, "(0.0%)", "280",
         280},
        {"third completion", 100, 0, true, 2, 0, false, "130", "-", "-", false, "(0.0%)", "130",
         130},
        {"pay below nothing", -20, 0, false, 1, 0, false, "0", "-", "-", false, "(0.0%)", "0", 0},
        {"Greedy on nothing", 0, 0, false, 1, 0, true, "0", "-", "-", false, "(15.0%)", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Logistics(c.logistic, c.greedy);
        const auto quest = std::make_shared<PaidContract>(c.pay, c.extra, c.bonusQuest);
        Completed(quest, c.earlier);
        const std::int32_t credits = RscControl::GetCredits();
        UIContractSummary::Show(quest);
        EXPECT_TRUE(UIContractSummary::IsShowing());
        EXPECT_EQ(Text(summary->lbValueBase), c.base);
        EXPECT_EQ(Text(summary->lbValueExtra), c.extraRow);
        EXPECT_EQ(Text(summary->lbValueBonus), c.bonusRow);
        EXPECT_EQ(Text(summary->lbValueBonusLabel),
                  c.greedyCaption ? "   - crew bonus + <color=#64ff64ff>greedy</color>"
                                  : "   - crew bonus");
        EXPECT_EQ(Text(summary->lbValueBonusDetail), c.detail);
        EXPECT_EQ(Text(summary->lbValueTotal), c.total);
        EXPECT_EQ(summary->totalCreditGain, c.paid);
        EXPECT_EQ(RscControl::GetCredits(), credits + c.paid) << "paid as the summary opens";
        EXPECT_FALSE(summary->extraObj->ActiveSelf());
        // The completed list is as the director left it.
        EXPECT_EQ(QuestManager::GetCompletedQuestCount(), c.earlier + 1);
        summary->OnContinueButton(nullptr, -1);
        RunFor(0.4f, 0.02f);
        EXPECT_EQ(RscControl::GetCredits(), credits + c.paid) << "Continue pays nothing more";
    }
}

TEST_F(UIContractSummaryTest, OpeningPaysAndSavesContinueSavesAndCloses) {
    Logistics(100, false);
    const auto quest = std::make_shared<PaidContract>(200, 80, true);
    Completed(quest, 1);
    const std::int32_t credits = RscControl::GetCredits();
    const int saves = AutoSaves();
    TimeControl::ResumeGame();

    UIContractSummary::Show(quest);
    EXPECT_EQ(RscControl::GetCredits(), credits + 294);
    EXPECT_EQ(AutoSaves(), saves + 1) << "the payout is in the save before Continue";
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_FALSE(Korvane_UI::UIMain::EnableSMCamTilt());
    RunFor(0.3f, 0.02f);
    EXPECT_TRUE(summary->thisObj->ActiveSelf());
    EXPECT_TRUE(summary->buttonContinue.rootObj->ActiveSelf());

    // A second call while it shows pays nothing.
    UIContractSummary::Show(quest);
    EXPECT_EQ(RscControl::GetCredits(), credits + 294);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "is not paid twice"), 1);

    summary->OnContinueButton(nullptr, -1);
    EXPECT_FALSE(UIContractSummary::IsShowing());
    EXPECT_EQ(AutoSaves(), saves + 2);
    EXPECT_TRUE(Korvane_UI::UIMain::EnableSMCamTilt());
    EXPECT_FALSE(Korvane_UI::UITopPanel::IsTimeControlDisabled());
    EXPECT_TRUE(TimeControl::IsPaused()) << "the player resumes the clock";
    RunFor(0.4f, 0.02f);
    EXPECT_FALSE(summary->thisObj->ActiveSelf());

    // A late press of the closed summary does nothing.
    summary->OnContinueButton(nullptr, -1);
    EXPECT_EQ(AutoSaves(), saves + 2);
    EXPECT_EQ(RscControl::GetCredits(), credits + 294);
}

}  // namespace
}  // namespace Korvane
