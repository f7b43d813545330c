/*
 * Checks the banner that announces the end of a battle or a contract: its text, its colour, how
 * long it stays and what follows it. The tests raise it through its static calls, then advance
 * time in 0.02 s steps and sample whether it can be seen. A battle banner appears at once and
 * fades by itself. A contract banner stays transparent for about a second first, and only a
 * completed contract goes on to open the summary.
 */
#include "ui/campaign/UIContractBattleEndPopUp.h"

#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UITopPanel.h"

#include "platform/Object.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "ui/campaign/CampaignBarsFixture.h"

#include <algorithm>
#include <string>

namespace Korvane {
namespace {

using Korvane_UI::UIContractBattleEndPopUp;

class UIContractBattleEndPopUpTest : public CampaignBarsTest {
protected:
    UIContractBattleEndPopUp& Banner() { return *UIContractBattleEndPopUp::instance; }
    // Both conditions are needed: a contract banner is already active during its first second
    // while its alpha is still 0.
    bool Up() { return Banner().GetObject().ActiveSelf() && Banner().canvasGroup->Alpha() > 0.0f; }
    void ExpectBanner(const std::string& text, const glm::vec4& colour) {
        for (const auto& t : Banner().textList) EXPECT_EQ(t->GetText(), text);
        for (const auto& i : Banner().imageList) EXPECT_EQ(i->Color(), colour);
    }
    static int Played(const std::string& clip) {
        const auto& h = engine::Audio::History();
        return static_cast<int>(
            std::count_if(h.begin(), h.end(), [&clip](const auto& e) { return e.clip == clip; }));
    }
    struct Sample {
        float at;
        bool up;
    };
    // Sample times count from this call, not from the banner's start, and must ascend, as only the
    // difference is run: 0.1 then 2.4 runs 0.1 s and 2.3 s.
    void Timeline(const std::vector<Sample>& samples) {
        float t = 0.0f;
        for (const Sample& s : samples) {
            RunFor(s.at - t, 0.02f);
            t = s.at;
            EXPECT_EQ(Up(), s.up) << "at " << s.at << " s";
        }
    }
};

TEST_F(UIContractBattleEndPopUpTest, AWonBattleShowsOrangeAndIsGoneAfterThreeAndAHalfSeconds) {
    engine::Audio::ClearHistory();
    UIContractBattleEndPopUp::ShowBattleEnd(true);
    ExpectBanner("Battle Won", UIContractBattleEndPopUp::kWonColor);
    // ExpectBanner compares with the same constant, so the colour's real value is pinned here.
    EXPECT_EQ(UIContractBattleEndPopUp::kWonColor, glm::vec4(1.0f, 150.0f / 255.0f, 0.0f, 1.0f));
    Timeline({{0.1f, true}, {2.4f, true}, {3.3f, true}, {3.6f, false}});
    EXPECT_EQ(Banner().canvasGroup->Alpha(), 0.0f);

    UIContractBattleEndPopUp::ShowBattleEnd(false);
    ExpectBanner("Battle Lost", UIContractBattleEndPopUp::kLostColor);
    RunFor(4.0f, 0.02f);
    EXPECT_FALSE(Up());
}

TEST_F(UIContractBattleEndPopUpTest, AFailedContractShowsRedAfterASecondAndOpensNoSummary) {
    // Clock and buttons are turned on first, so that the checks below show the banner turning them
    // off.
    TimeControl::ResumeGame();
    Korvane_UI::UITopPanel::SetFFButtonStatus(true);
    UIContractBattleEndPopUp::ShowContractEnd(QuestManager::GetActiveQuest(), false);
    EXPECT_TRUE(Banner().GetObject().ActiveSelf()) << "up at once";
    EXPECT_EQ(Banner().canvasGroup->Alpha(), 0.0f) << "but transparent";
    Timeline({{0.9f, false}, {1.1f, true}});
    ExpectBanner("Contract Failed", UIContractBattleEndPopUp::kLostColor);
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_TRUE(Korvane_UI::UITopPanel::IsTimeControlDisabled());
    EXPECT_FALSE(Korvane_UI::UITopPanel::instance->buttonOption.button->Interactable());
    Timeline({{3.4f, true}, {4.6f, false}});
    RunFor(2.0f, 0.02f);
    EXPECT_FALSE(Korvane_UI::UIContractSummary::showing);
    EXPECT_TRUE(Korvane_UI::UITopPanel::IsTimeControlDisabled())
        << "the banner turns nothing back on";
}

TEST_F(UIContractBattleEndPopUpTest, ACompletedContractOpensTheSummaryWhileTheBannerFades) {
    UIContractBattleEndPopUp::ShowContractEnd(QuestManager::GetActiveQuest(), true);
    RunFor(1.1f, 0.02f);
    ExpectBanner("Contract Completed", UIContractBattleEndPopUp::kWonColor);
    RunFor(3.0f, 0.02f);  // 4.1 s
    EXPECT_FALSE(Korvane_UI::UIContractSummary::showing);
    // The summary must open between 4.1 s and 4.3 s, before the banner has gone.
    RunFor(0.2f, 0.02f);  // 4.3 s
    EXPECT_TRUE(Korvane_UI::UIContractSummary::showing);
    EXPECT_TRUE(Up()) << "the banner is still fading out";
    RunFor(0.3f, 0.02f);
    EXPECT_FALSE(Up());
}

}  // namespace
}  // namespace Korvane
