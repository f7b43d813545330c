// The crew events: an enhancement, a transfer from an old acquaintance, a request for money and
// a buy-out by another band.
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Rand_CrewModified.h"
#include "encounters/ENC_Rand_Crew_AddNew.h"
#include "encounters/ENC_Rand_Crew_Release.h"
#include "encounters/ENC_Rand_Crew_Request.h"
#include "presentation/UIText.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using C = KVCrewManager;
using Korvane_UI::UIText;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

// Plays four random crew events as a player would: the encounter is opened, its page read, a
// choice picked, and the effect on crew and credits checked. Other checks ask CheckAvailability
// whether an event may come up at all, which depends on crew size, credits or the time since the
// last hire. The events differ in when they take effect: the enhancement, transfer and release act
// on the choice itself, the request only when its closing page is left. Crew, credits and clock
// are static, so the tests set up the ones they rely on.
class CrewEventTest : public ContentTest {
protected:
    // Long after a late hire the crew's need for hands is certain up to 13 members.
    static void LongAfterLastHire() {
        // The gap is 10000 minutes, well past the 4320 that must follow a hire. Called after
        // CrewOf, so that these times stand whatever building the crew recorded.
        C::instance->lastAddCrewTime = 40000;
        TimeControl::SetTotalMin(50000);
    }
};

TEST_F(CrewEventTest, RequestAndReleaseGrowMoreLikelyWithEachMemberBeyondFour) {
    RscControl::ResetValue(100, 0, 0);
    for (const int id : {ENC_Rand_Crew_Request::ID, ENC_Rand_Crew_Release::ID}) {
        SCOPED_TRACE(id);
        Encounter& enc = Enc(id);
        CrewOf(0);
        // The check makes a draw, so a chance of 0 or 1 is tried many times over.
        for (int i = 0; i < 50; ++i) ASSERT_FALSE(enc.CheckAvailability());
        CrewOf(4);
        for (int i = 0; i < 100; ++i) ASSERT_FALSE(enc.CheckAvailability());
        CrewOf(6);  // 2 x 0.065 = 0.13
        ArrangeDraws({ValueIn(0.0f, 0.125f)});
        EXPECT_TRUE(enc.CheckAvailability());
        ArrangeDraws({ValueIn(0.135f, 1.0f)});
        EXPECT_FALSE(enc.CheckAvailability());
        CrewOf(20);
        // 16 members beyond four give 16 x 0.065 = 1.04, so every draw passes.
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(enc.CheckAvailability());
    }
    // The request only from 51 credits.
    RscControl::ResetValue(50, 0, 0);
    // The crew is still 20 from the loop above, which makes the draw certain: a refusal can only
    // come from the credits.
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(Enc<ENC_Rand_Crew_Request>().CheckAvailability());
    RscControl::ResetValue(51, 0, 0);
    EXPECT_TRUE(Enc<ENC_Rand_Crew_Request>().CheckAvailability());
    EXPECT_TRUE(Enc<ENC_Rand_Crew_Release>().CheckAvailability());
}

TEST_F(CrewEventTest, TheEnhancementRaisesTwoDifferentSkillsNamedInOrder) {
    // a and b are the two skill draws; first and second are the names the page must give, and the
    // last four the expected gain of each skill.
    struct Case {
        int a, b;
        std::string first, second;
        int navigation, logistic, engineering, combat;
    };
    // The draws count navigation, logistic, engineering, combat from 0. When both are equal, the
    // first moves on one place and wraps round: 3, 3 becomes 0, 3 (navigation, combat) and 0, 0
    // becomes 1, 0 (logistic, navigation). The names keep the order of the draws, so 2, 0 reads
    // engineering before navigation.
    const std::vector<Case> cases = {
        {3, 3, "navigation", "combat", 5, 0, 0, 5},
        {0, 0, "logistic", "navigation", 5, 5, 0, 0},
        {1, 2, "logistic", "engineering", 0, 5, 5, 0},
        {2, 0, "engineering", "navigation", 5, 0, 5, 0},
    };
    CrewOf(1);
    const auto crew = C::GetCrew(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        RscControl::ResetValue(30, 0, 0);
        Open<ENC_Rand_CrewModified>();
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], ::testing::HasSubstr(
                                  " is offering to install an enchancement mod on one of your "
                                  "crew. "));
        EXPECT_THAT(pages[0], EndsWith("\n\nAgree to the deal?"));
        EXPECT_EQ(walker.TagOf("Yes"), "30-credits");
        // A copy, because the same member is raised again in each case and only the difference
        // counts.
        const KVCrew before = *crew;
        // The member (the only one), then the two skills.
        ArrangeDraws({AnyDraw(), IntIs(0, 4, c.a), IntIs(0, 4, c.b)});
        // The draws are made on the choice, not when the page is built, so they are arranged after
        // Open.
        ASSERT_TRUE(walker.Pick("Yes"));
        EXPECT_EQ(RscControl::GetCredits(), 0);
        EXPECT_EQ(crew->navigation - before.navigation, c.navigation);
        EXPECT_EQ(crew->logistic - before.logistic, c.logistic);
        EXPECT_EQ(crew->engineering - before.engineering, c.engineering);
        EXPECT_EQ(crew->combat - before.combat, c.combat);
        EXPECT_THAT(
            walker.ReadPages(),
            ElementsAre("The enchancement mod has been installed on " +
                        UIText::WrapTextGain(crew->name) + " and is working great.\n\nBoth " +
                        crew->name + "'s " + UIText::WrapTextGain(c.first) + " and " +
                        UIText::WrapTextGain(c.second) + " have been increased by 5."));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    CrewOf(0);
    EXPECT_FALSE(Enc<ENC_Rand_CrewModified>().CheckAvailability());
}

TEST_F(CrewEventTest, TheTransferOffersThreeDepartmentsAndHiresTheOnePicked) {
    const std::set<std::string> tags = {" <I>(Navigation)</I>", " <I>(Combat)</I>",
                                        " <I>(Logistic)</I>", " <I>(Engineering)</I>"};
    for (int seed = 0; seed < 10; ++seed) {
        CrewOf(4);
        Open<ENC_Rand_Crew_AddNew>();
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], EndsWith("\n\nYou have been given following choice."));
        const auto labels = walker.Labels();
        ASSERT_EQ(labels.size(), 3u);
        std::set<std::string> seen;
        for (const auto& label : labels) {
            // A label is the name followed by the department tag; cutting at the tag leaves the
            // department alone to compare.
            const auto at = label.find(" <I>(");
            ASSERT_NE(at, std::string::npos) << label;
            EXPECT_TRUE(tags.count(label.substr(at))) << label;
            seen.insert(label.substr(at));
        }
        EXPECT_EQ(seen.size(), 3u) << "three different departments";
        // The position picked changes with the round, so first, second and third are each taken at
        // least three times.
        const std::string picked = labels[static_cast<std::size_t>(seed % 3)];
        ASSERT_TRUE(walker.Pick(picked));
        ASSERT_EQ(C::GetCrewCount(), 5);
        const auto hired = C::GetCrewList().back();
        EXPECT_THAT(picked, StartsWith(hired->name));
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre(UIText::WrapTextGain(hired->name) +
                                " has joined your squad and is currently waiting for further "
                                "assignment."));
        walker.Continue();
    }
}

TEST_F(CrewEventTest, NoTransferWithThirteenCrewOrWithinThreeDaysOfAHire) {
    Encounter& enc = Enc<ENC_Rand_Crew_AddNew>();
    CrewOf(12);
    LongAfterLastHire();
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(enc.CheckAvailability());
    CrewOf(13);
    LongAfterLastHire();
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(enc.CheckAvailability());
    CrewOf(4);
    LongAfterLastHire();
    // Three days are 3 x 1440 = 4320 minutes: one minute less refuses, the exact count is enough.
    TimeControl::SetTotalMin(40000 + 4319);
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(enc.CheckAvailability());
    TimeControl::SetTotalMin(40000 + 4320);
    EXPECT_TRUE(enc.CheckAvailability());
}

TEST_F(CrewEventTest, TheRequestIsPaidOrTheMemberResignsWhenThePageCloses) {
    for (const bool help : {true, false}) {
        SCOPED_TRACE(help ? "help" : "refuse");
        CrewOf(6);
        RscControl::ResetValue(100, 0, 0);
        Open<ENC_Rand_Crew_Request>();
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        std::shared_ptr<KVCrew> crew;
        // The page opens with the member's name, which tells whom the event chose; rfind from
        // position 0 matches only at the very start.
        for (const auto& m : C::GetCrewList())
            if (pages[0].rfind(m->name + " is having problems", 0) == 0) crew = m;
        ASSERT_TRUE(crew) << pages[0];
        const std::string he = crew->sex != 0 ? "she" : "he";
        EXPECT_EQ(pages[0], crew->name +
                                " is having problems with some unfortunate personal issue. "
                                "Unless " +
                                he + " has been given a sum of credits, " + he +
                                " will be forced to resign from the squad.\n\nHelp " + he + "?");
        const std::string tag = walker.TagOf("Yes");
        // The tag reads like 35-credits, and the part before the hyphen is the sum.
        const int sum = std::stoi(tag.substr(0, tag.find('-')));
        EXPECT_TRUE(sum == 35 || sum == 40 || sum == 45 || sum == 50) << sum;
        ASSERT_TRUE(walker.Pick(help ? "Yes" : "No"));
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre(crew->name + (help ? " is very grateful that you have choose to "
                                                     "help. "
                                                   : " has resigned from the squad.")));
        // Neither answer has taken effect while the closing page is open; Continue then takes the
        // sum or the member.
        EXPECT_EQ(RscControl::GetCredits(), 100);
        EXPECT_EQ(C::GetCrewCount(), 6);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), help ? 100 - sum : 100);
        EXPECT_EQ(C::GetCrewCount(), help ? 6 : 5);
    }
}

TEST_F(CrewEventTest, AReleasePaysAtOnce) {
    CrewOf(8);
    // Starting from 0 makes the credits afterwards equal the price.
    RscControl::ResetValue(0, 0, 0);
    Open<ENC_Rand_Crew_Release>();
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 1u);
    std::shared_ptr<KVCrew> crew;
    int price = 0;
    // Member and price are read from the page text here, so each pair is tried against its closing
    // question.
    for (const auto& m : C::GetCrewList())
        for (const int p : {150, 160, 170, 180})
            if (pages[0].size() > m->name.size() &&
                pages[0].find("\n\nLet " + m->name + " go for " + std::to_string(p) + "credits?") !=
                    std::string::npos) {
                crew = m;
                price = p;
            }
    ASSERT_TRUE(crew) << pages[0];
    const std::string he = crew->sex != 0 ? "she" : "he";
    EXPECT_THAT(pages[0], ::testing::HasSubstr("Ther are willing to pay you a hefty sum of "
                                               "credits if you agree to let " +
                                               he + ".\n\nLet "));
    ASSERT_TRUE(walker.Pick("Yes"));
    EXPECT_EQ(RscControl::GetCredits(), price) << "paid before the page is closed";
    EXPECT_EQ(C::GetCrewCount(), 7);
    EXPECT_THAT(walker.ReadPages(), ElementsAre(crew->name + " has left the squad."));
    walker.Continue();

    Open<ENC_Rand_Crew_Release>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("No"));
    // A refusal has no closing page and leaves crew and credits as the first release left them.
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(C::GetCrewCount(), 7);
    EXPECT_EQ(RscControl::GetCredits(), price);
}

}  // namespace
}  // namespace Korvane
