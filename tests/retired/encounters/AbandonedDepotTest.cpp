// The abandoned depot: the crew member sent in to disable the sentries, the four rewards with
// their lines, the battle pages with and without a member inside, and the empty crew.
#include "core/KVCrewManager.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "presentation/UIText.h"
#include "retired/encounters/ENC_POI_AbandonedDepot.h"

#include "retired/encounters/RetiredFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using C = KVCrewManager;
using Korvane_UI::UIText;
using ::testing::ElementsAre;

// A visit runs through ToTheCrewChoice and then SendIn. Battle results are handed in separately
// with Report, because the depot's pages close without starting a battle here. The member sent in
// is kept in the static Encounter::chosenCrew, which later decides between the two sets of battle
// pages.
class AbandonedDepotTest : public RetiredTest {
protected:
    // To the crew choice, past the first page and the sentries.
    void ToTheCrewChoice(ENC_POI_AbandonedDepot& depot) {
        Play(depot);
        EXPECT_THAT(Pages(), ElementsAre("You have come across what an abandoned storage depot. "
                                         "Scanning shows that there might still be valuable "
                                         "supplies stored on site."));
        ASSERT_THAT(walker.Labels(), ElementsAre("Check it out", "Leave it"));
        ASSERT_TRUE(walker.Pick("Check it out"));
        EXPECT_THAT(Pages(), ElementsAre("As you approach, you found that the site security "
                                         "sentries are still active."));
        ASSERT_THAT(walker.Labels(), ElementsAre("Use force to clear them out (Battle)",
                                                 "Send in one of the crew to disable them"));
        ASSERT_TRUE(walker.Pick("Send in one of the crew to disable them"));
        // The window stays open on this page, with the crew members as its answers, ready for
        // SendIn.
        EXPECT_THAT(Pages(), ElementsAre("Pick a crew."));
    }
    // The first member offered goes in; the draws decide the operation and the reward.
    std::shared_ptr<KVCrew> SendIn(const std::vector<Draw>& draws) {
        const auto labels = walker.Labels();
        // An empty crew leaves no label to pick, so the helper records a failure and returns null
        // instead of reading past the end of the list.
        if (labels.empty()) {
            ADD_FAILURE() << "nobody to pick";
            return nullptr;
        }
        // The draws must be in place before the pick, because the pick itself runs the operation
        // and builds the page with its reward.
        ArrangeDraws(draws);
        walker.Pick(labels[0]);
        return Encounter::chosenCrew;
    }
    // This text ends in two line breaks and each reward line begins with two more, so the expected
    // page has four in a row.
    static constexpr const char* success =
        "The operation was a success. The sentries is disabled and you move in to salvage what you "
        "can.\n\n";
};

TEST_F(AbandonedDepotTest, EachRewardHasItsLineAndIsGrantedWhenThePageIsLeft) {
    struct Case {
        int kind, draw;
        std::string line;
        int credits, parts, supplies;
    };
    // Supplies and parts are granted as drawn, while credits are five times the draw: 7 gives 35
    // and 4 gives 20. The full stop lies inside the highlighted text for parts and credits but
    // outside it for supplies, so the lines cannot share one pattern.
    const std::vector<Case> cases = {
        {0, 7, "\n\nYou have found " + UIText::WrapTextGain("7 supplies") + ".", 0, 0, 7},
        {1, 9, "\n\nYou have found " + UIText::WrapTextGain("9 parts.") + ".", 0, 9, 0},
        {2, 7, "\n\nYou have found " + UIText::WrapTextGain("35 credits.") + ".", 35, 0, 0},
        {2, 4, "\n\nYou have found " + UIText::WrapTextGain("20 credits.") + ".", 20, 0, 0},
        {1, 5, "\n\nYou have found " + UIText::WrapTextGain("5 parts.") + ".", 0, 5, 0},
    };
    auto depot = Make<ENC_POI_AbandonedDepot>();
    EXPECT_TRUE(depot->eLocation);
    EXPECT_TRUE(depot->eInterest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CrewOf(3);
        Stock(0, 0, 0);
        ToTheCrewChoice(*depot);
        // Credits are drawn from a different range than supplies and parts, 4 to 8 instead of 5 to
        // 10, and the arranged draw has to name the range the encounter asks for.
        const int a = c.kind == 2 ? 4 : 5;
        const int b = c.kind == 2 ? 8 : 10;
        // The order is operation, kind of reward, amount. Success is arranged below 0.45 and
        // failure elsewhere above 0.55, which keeps both clear of the middle without fixing the
        // exact limit.
        SendIn({ValueIn(0.0f, 0.45f), IntIs(0, 4, c.kind), IntIs(a, b, c.draw)});
        EXPECT_THAT(Pages(), ElementsAre(success + c.line));
        EXPECT_FALSE(walker.Node()->showReward);
        // All three stocks began at 0, so this shows that reading the page grants nothing yet; the
        // amounts arrive with Continue.
        EXPECT_EQ(RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies(), 0);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), c.credits);
        EXPECT_EQ(RscControl::GetParts(), c.parts);
        EXPECT_EQ(RscControl::GetSupplies(), c.supplies);
        // A successful operation brings the member back.
        EXPECT_EQ(C::GetCrewCount(), 3);
    }
    // The item, granted as the page is built and listed by the window.
    CrewOf(3);
    ToTheCrewChoice(*depot);
    // An item takes no amount, so two draws are enough.
    SendIn({ValueIn(0.0f, 0.45f), IntIs(0, 4, 3)});
    EXPECT_THAT(Pages(), ElementsAre(std::string(success) + "\n\nYou have gain following item."));
    EXPECT_TRUE(walker.Node()->showReward);
    EXPECT_EQ(RewardGenerator::GetRewardItemList().size(), 1u);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(AbandonedDepotTest, AFailedOperationAndALostBattleCostTheMemberSentIn) {
    auto depot = Make<ENC_POI_AbandonedDepot>();
    CrewOf(3);
    ToTheCrewChoice(*depot);
    const auto member = SendIn({ValueIn(0.55f, 1.0f)});
    ASSERT_NE(member, nullptr);
    EXPECT_THAT(Pages(),
                ElementsAre("The operation has gone wrong. Your crew is now trapped in the "
                            "site and is in grave danger. You must now fight to extract "
                            "him"));
    walker.Continue();  // no battle is started
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
    // The failed operation alone costs nobody; the member is still listed until a lost battle is
    // reported.
    EXPECT_TRUE(InCrew(member));

    // The result is handed to the encounter directly, and 1 stands for a defeat. The member chosen
    // above is still remembered, which selects the page about leaving the crew behind.
    Report(*depot, 1);
    EXPECT_THAT(Pages(), ElementsAre("You are force to retreat and leaving your crew "
                                     "behind.\n\nYou have lost a crew member."));
    EXPECT_TRUE(walker.Node()->encEndNode);
    EXPECT_FALSE(InCrew(member)) << "lost as the page is built";
    walker.Continue();
    // Three less one: leaving the page does not take a second member.
    EXPECT_EQ(C::GetCrewCount(), 2);
}

TEST_F(AbandonedDepotTest, TheBattlePagesTellWhetherAMemberWasInside) {
    auto depot = Make<ENC_POI_AbandonedDepot>();
    CrewOf(3);
    ToTheCrewChoice(*depot);
    SendIn({ValueIn(0.55f, 1.0f)});
    Pages();
    walker.Continue();
    // The reward for a won battle is drawn while its page is built, so the draws are arranged just
    // before the result is reported.
    ArrangeDraws({IntIs(0, 4, 0), IntIs(5, 10, 6)});
    Report(*depot, 0);
    EXPECT_THAT(Pages(), ElementsAre("Having clear out the site. You manage retrieve your crew, "
                                     "and salvage what you can in the process.\n\nYou have found " +
                                     UIText::WrapTextGain("6 supplies") + "."));
    EXPECT_TRUE(walker.Node()->encEndNode);
    // The stock is emptied while the page is open, so the 6 supplies counted afterwards can only
    // have come from leaving it.
    Stock(0, 0, 0);
    walker.Continue();
    EXPECT_EQ(RscControl::GetSupplies(), 6);

    // A new visit forgets the member; leaving on the first page changes nothing.
    Stock(5, 5, 5);
    Play(*depot);
    // The field is static and outlives a visit. Without this reset the next battle would be told
    // as a rescue of the member from the visit before.
    EXPECT_EQ(Encounter::chosenCrew, nullptr);
    Pages();
    ASSERT_TRUE(walker.Pick("Leave it"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies(), 15);

    Play(*depot);
    Pages();
    walker.Pick("Check it out");
    Pages();
    ASSERT_TRUE(walker.Pick("Use force to clear them out (Battle)"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());
    // A credit draw of 5 is worth 25, which on top of the 5 in stock makes the 30 checked below.
    ArrangeDraws({IntIs(0, 4, 2), IntIs(4, 8, 5)});
    Report(*depot, 0);
    EXPECT_THAT(Pages(), ElementsAre("Having clear out the site. You move in to salvage what you "
                                     "can. \n\nYou have found " +
                                     UIText::WrapTextGain("25 credits.") + "."));
    walker.Continue();
    EXPECT_EQ(RscControl::GetCredits(), 30);
    // A defeat with nobody inside gives the plain retreat page, and the crew stays at three.
    Report(*depot, 1);
    EXPECT_THAT(Pages(), ElementsAre("You make a hasty retreat and decided to leave the depot to "
                                     "its own device for now"));
    walker.Continue();
    EXPECT_EQ(C::GetCrewCount(), 3);
    // A result that is neither a win (0) nor a defeat (1) gets no page.
    EXPECT_EQ(depot->BattleCallback(5), nullptr);
    EXPECT_EQ(depot->GetCount(), 0) << "the depot counts no launch";
}

TEST_F(AbandonedDepotTest, WithNoCrewThePickOffersNobodyAndTheEncounterEnds) {
    auto depot = Make<ENC_POI_AbandonedDepot>();
    CrewOf(0);
    ToTheCrewChoice(*depot);
    // SendIn is not used here because it treats an empty list as a failure. With no answers on the
    // page, Continue ends the visit and no member is ever recorded.
    EXPECT_TRUE(walker.Choices().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(Encounter::chosenCrew, nullptr);
}

}  // namespace
}  // namespace Korvane
