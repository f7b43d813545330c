// The crew tooltip of the game scene: the skill lines with the officer mark, the perk lines
// with their department tags, its sizes, the three frames of its showing and its closing.
#include "ui/hub/UITooltipCrew.h"

#include "core/KVCrew.h"
#include "core/KVCrewPerk.h"
#include "core/_CrewAssignment.h"
#include "ui/hub/HubFixture.h"

#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Korvane::KVCrew;
using Korvane::KVCrewPerk;
using Korvane_UI::UITooltipCrew;

// Opens the hub and keeps the scene's tooltip for the tests. Show is given the member, the officer
// code and the place; its result is then read from the tooltip's labels, sizes and alpha, some of
// them only after a layout and further frames.
class UITooltipCrewTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        Open();
        tip = UITooltipCrew::instance.Get();
        ASSERT_NE(tip, nullptr);
    }

    // Four different skill values, so that lines in the wrong order are noticed. The departments
    // decide the perks and their order: {2, 3} gives an engineering perk and then a combat perk.
    static std::shared_ptr<KVCrew> Member(std::vector<int> departments = {}) {
        auto crew = std::make_shared<KVCrew>();
        crew->navigation = 61;
        crew->logistic = 42;
        crew->engineering = 77;
        crew->combat = 35;
        // The first perk of each department's pool (0 navigation, 1 logistic, 2 engineering,
        // 3 combat).
        for (const int d : departments) crew->perkList.emplace_back(KVCrewPerk::GetPool(d)[0]);
        return crew;
    }
    // The tooltip over the middle of the screen, placed by its top left corner.
    void ShowAndLayOut(const std::shared_ptr<KVCrew>& crew, int leader) {
        UITooltipCrew::Show(crew, leader, {300, 500, 0}, 1, {0, 0, 0}, nullptr, 500, 22);
        // Two frames bring the tooltip to the third frame of its showing, each with a layout first
        // so that the sizes are worked out from the new text.
        DrawnFrame();
        DrawnFrame();
    }
    // A frame as the game runs it: the interface lays itself out in the drawing that follows
    // the frame's update, which these headless frames leave out.
    void DrawnFrame() {
        engine::UiSystem::LayoutNow();
        Step(kFrame);
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t at = 0;
        // Only text closed by a line break is kept, so "a\nb" gives just "a". The four skill lines
        // are counted correctly only if the last one ends in a break too.
        for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
            out.push_back(text.substr(at, nl - at));
        return out;
    }
    float Alpha() const { return tip->canvasGroup->Alpha(); }

    UITooltipCrew* tip = nullptr;
};

TEST_F(UITooltipCrewTest, TheOfficerMarkFollowsTheLeaderCode) {
    struct Case {
        int leader;
        int markedLine;  // -1: none
    };
    // Lines: navigation, logistic, engineering, combat.
    const Case cases[] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}, {-1, -1}, {4, -1}};
    const auto crew = Member();
    const std::string values[] = {"61", "42", "77", "35"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        const std::vector<std::string> lines = Lines(UITooltipCrew::StatsText(*crew, c.leader));
        ASSERT_EQ(lines.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // A whole line is compared, so an unmarked line must also be free of trailing tabs.
            std::string want = "<I><B>" + values[i] + "</B></I>";
            if (i == c.markedLine) want += "\t\t<I><B>x2</B> leader bonus</I>";
            EXPECT_EQ(lines[static_cast<std::size_t>(i)], want);
        }
    }
    ShowAndLayOut(crew, 3);
    EXPECT_EQ(tip->labelStats->GetText(), UITooltipCrew::StatsText(*crew, 3));
    EXPECT_EQ(tip->labelStats->FontSize(), 22);
}

TEST_F(UITooltipCrewTest, SizesByPerksAndOfficerMark) {
    struct Case {
        const char* what;
        std::vector<int> departments;
        int leader;
        float width;  // the height with perks follows the perk area
    };
    // Without perks the officer mark widens the tooltip from 200 to 400; with a perk it is 500
    // wide with or without the mark.
    const Case cases[] = {
        {"officer without perks", {}, 0, 400},
        {"member without perks", {}, -1, 200},
        {"officer with a perk", {3}, 2, 500},
        {"member with four perks", {0, 1, 2, 3}, -1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowAndLayOut(Member(c.departments), c.leader);
        EXPECT_FLOAT_EQ(tip->rectT->Size().x, c.width);
        if (c.departments.empty()) {
            // The height is fixed at 115 without perks. With them it is the perk area plus 150, so
            // an area of 60 gives 210.
            EXPECT_FLOAT_EQ(tip->rectT->Size().y, 115.0f);
            EXPECT_FALSE(tip->rectTPerk->GetObject().ActiveSelf());
        } else {
            EXPECT_TRUE(tip->rectTPerk->GetObject().ActiveSelf());
            // An area that was never laid out would be 0 high and could still satisfy the sum
            // below.
            EXPECT_GT(tip->rectTPerk->Size().y, 0.0f);
            EXPECT_FLOAT_EQ(tip->rectT->Size().y, tip->rectTPerk->Size().y + 150.0f);
        }
        UITooltipCrew::Hide();
    }
}

TEST_F(UITooltipCrewTest, TwoPerksShowTwoTaggedLinesAndHideTheRest) {
    // Engineering, then combat.
    const auto crew = Member({2, 3});
    ShowAndLayOut(crew, -1);
    // There are four perk slots whatever the member has; those past the last perk are switched
    // off, not removed.
    ASSERT_EQ(tip->perkTextList.size(), 4u);
    const std::string lines[] = {
        "<b><I><color=#ffff80ff>(Engineering)</color></I></b> " +
            crew->perkList[0].GetTooltipDesp(),
        "<b><I><color=#ff8080ff>(Combat)</color></I></b> " + crew->perkList[1].GetTooltipDesp()};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(tip->perkTextList[i]->GetObject().ActiveSelf());
        EXPECT_EQ(tip->perkTextList[i]->GetText(), lines[i]);
        EXPECT_EQ(tip->perkIconList[i]->GetSprite(), crew->perkList[i].icon);
    }
    EXPECT_FALSE(tip->perkTextList[2]->GetObject().ActiveSelf());
    EXPECT_FALSE(tip->perkTextList[3]->GetObject().ActiveSelf());

    EXPECT_EQ(UITooltipCrew::PerkTag(static_cast<int>(Korvane::_CrewAssignment::Logistic)),
              "<b><I><color=#80ffffff>(Logistic)</color></I></b> ");
    EXPECT_EQ(UITooltipCrew::PerkTag(static_cast<int>(Korvane::_CrewAssignment::Navigation)),
              "<b><I><color=#80ff80ff>(Navigation)</color></I></b> ");
    // An assignment without a department tag gives an empty text, not a pair of empty brackets.
    EXPECT_EQ(UITooltipCrew::PerkTag(static_cast<int>(Korvane::_CrewAssignment::Training)), "");
}

TEST_F(UITooltipCrewTest, VisibleOnTheThirdFrame) {
    UITooltipCrew::Show(Member({1}), 0, {300, 500, 0}, 1, {0, 0, 0}, nullptr, 500, 22);
    // The object is active from the first frame, so that it can be laid out, while alpha 0 keeps
    // it unseen.
    EXPECT_TRUE(tip->thisObj->ActiveSelf());
    EXPECT_EQ(Alpha(), 0.0f) << "the frame of the request";
    Step(kFrame);
    EXPECT_EQ(Alpha(), 0.0f) << "the next frame";
    Step(kFrame);
    EXPECT_EQ(Alpha(), 1.0f) << "the third frame";

    // A later request lays itself out again before it shows.
    UITooltipCrew::Show(Member(), -1, {300, 500, 0}, 1, {0, 0, 0}, nullptr, 500, 22);
    // The tooltip was fully visible just before, so the second request has to hide it at once;
    // otherwise the old size would show for two frames.
    EXPECT_EQ(Alpha(), 0.0f);
    Step(kFrame);
    EXPECT_EQ(Alpha(), 0.0f);
    Step(kFrame);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(tip->rectT->Size().x, 200.0f);
}

TEST_F(UITooltipCrewTest, AnUnknownCornerKeepsThePivot) {
    // The pivots of corners 0 to 3, where y = 1 is the top: corner 1 is the top left.
    const glm::vec2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int corner = 0; corner < 4; ++corner) {
        tip->SetPivot(corner);
        EXPECT_EQ(tip->rectT->Pivot(), pivots[corner]);
    }
    // The loop above ended on corner 3, so its pivot {1, 0} is the one that the unknown numbers 4
    // and -1 must leave in place.
    for (const int corner : {4, -1}) {
        tip->SetPivot(corner);
        EXPECT_EQ(tip->rectT->Pivot(), pivots[3]);
    }
}

TEST_F(UITooltipCrewTest, TheCloseButtonHidesAtOnce) {
    ShowAndLayOut(Member({0}), 3);
    Step(kFrame);
    // The tooltip has to be visible first, or the alpha of 0 after the click would prove nothing.
    ASSERT_EQ(Alpha(), 1.0f);
    Click(tip->closeButton);
    EXPECT_FALSE(tip->thisObj->ActiveSelf());
    EXPECT_EQ(Alpha(), 0.0f);

    // Hiding while it lays itself out ends the showing: it stays hidden.
    UITooltipCrew::Show(Member(), 0, {300, 500, 0}, 1, {0, 0, 0}, nullptr, 500, 22);
    UITooltipCrew::Hide();
    // Gives a showing that was not cancelled the time to come up after all.
    RunFor(0.2f, kFrame);
    EXPECT_FALSE(tip->thisObj->ActiveSelf());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(UITooltipCrewTest, NoMemberShowsNothing) {
    UITooltipCrew::Show(nullptr, 0, {300, 500, 0}, 1, {0, 0, 0}, nullptr, 500, 22);
    RunFor(0.2f, kFrame);
    EXPECT_FALSE(tip->thisObj->ActiveSelf());
    // Exactly one warning: the missing member is reported when Show is called and not again in the
    // frames that follow.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "UITooltipCrew.Show without a crew member"), 1);
}

}  // namespace
