// The dead-drop jobs: the site sentence over its nine draws, the safe pick-up and its pay, the
// drone ambush whose escape always fails and whose battle pages pay either way, the decline
// that leaves one job on the map object, and launch counts that stay 0.
#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "retired/encounters/ENC_DeadDrop.h"
#include "retired/encounters/ENC_DeadDropAmbush.h"
#include "retired/encounters/ENC_DeadDropSafe.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "starmap/SMObject.h"

#include "retired/encounters/RetiredFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::ElementsAre;

// Plays the dead-drop scripts page by page through the walker and compares page text, portrait,
// choices and credits with what is expected. TakeTheJob is the shared way in: it opens the
// briefing, fixes the two draws that pick the site sentence and accepts, so each test starts from
// the page after the briefing. Battles are not fought here. The ambush's later pages are reached
// by handing the script a result through Report, where 0 leads to the won pages and 1 to the lost
// ones.
class DeadDropTest : public RetiredTest {
protected:
    // Takes the job on the briefing with the site drawn as (a, b).
    void TakeTheJob(Encounter& drop, int a, int b) {
        // A failed ASSERT in this helper returns from the helper only, and gtest allows it here
        // because the function returns void.
        Play(drop);
        ASSERT_EQ(Pages().size(), 1u);
        EXPECT_EQ(Icon(), PortraitDB::GetHQ());
        EXPECT_EQ(IconPos(), 1);
        ASSERT_THAT(walker.Labels(), ElementsAre("Consider it done", "We will let this one pass"));
        // The draws are arranged once the briefing is open and right before the pick, so that they
        // meet the acceptance. The upper bound is exclusive: a and b run from 0 to 2.
        ArrangeDraws({IntIs(0, 3, a), IntIs(0, 3, b)});
        ASSERT_TRUE(walker.Pick("Consider it done"));
    }
    // The leading line breaks and the trailing blank belong to the compared text. This sentence
    // ends the site page in every case and is the whole page when no site sentence is drawn.
    static constexpr const char* quiet = "\n\nThere's no sign of any ships activity. ";
};

// Walks all nine pairs of draws. With b at 0 the place "turns out to be" the site for each of the
// three a; with b at 1 or 2 only a = 1 gets the "arrive" sentence, which makes two; the other four
// pairs, a at 0 or 2 with b at 1 or 2, name no place.
TEST_F(DeadDropTest, ThreeSitesTurnOutTwoArriveAtAtAndFourSayNothing) {
    // Indexed by the first draw, so the order of the entries matters.
    const std::vector<std::string> places = {"a small asteroid field",
                                             "a debris field full of ship wreckage",
                                             "a lone beacon in the middle of no where"};
    auto drop = Make<ENC_DeadDropSafe>();
    int turnsOut = 0, arrive = 0, none = 0;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
            TakeTheJob(*drop, a, b);
            const auto pages = Pages();
            ASSERT_EQ(pages.size(), 2u);
            const std::string place = places[static_cast<std::size_t>(a)];
            // The second draw is looked at first: the pair (1, 0) gives the "turns out" sentence
            // although a is 1.
            if (b == 0) {
                EXPECT_EQ(pages[0],
                          "The designated pick up site turns out to be " + place + ". " + quiet);
                ++turnsOut;
            } else if (a == 1) {
                EXPECT_EQ(pages[0], "You arrive at at " + place +
                                        ", which is suppose to be the pick up site. " + quiet);
                ++arrive;
            } else {
                EXPECT_EQ(pages[0], quiet);
                ++none;
            }
            // Leaves the conversation at the pick-up, before its pay, so the same script can be
            // opened at its briefing again for the next pair.
            walker.PutAway();
        }
    }
    // The three tallies add up to nine, so each pair has landed in exactly one branch.
    EXPECT_EQ(turnsOut, 3);
    EXPECT_EQ(arrive, 2);
    EXPECT_EQ(none, 4);
}

// The draws (2, 1) give the case without a site sentence, so the first page is the quiet line
// alone.
TEST_F(DeadDropTest, TheSafeDropPaysThirtyForItsData) {
    auto drop = Make<ENC_DeadDropSafe>();
    Stock(0, 0, 0);
    TakeTheJob(*drop, 2, 1);
    EXPECT_THAT(Pages(), ElementsAre(quiet,
                                     "You carefully approach and manage to retrieve the objective "
                                     "package without any incident.\n\nAfter relaying the data on "
                                     "the package to HQ. You received a transmission."));
    EXPECT_EQ(Icon(), nullptr);
    walker.Continue();
    EXPECT_THAT(Pages(), ElementsAre("Thanks for the data. You have done the corp a great "
                                     "service.\n\nHere's some credit for your trouble."));
    EXPECT_EQ(Icon(), PortraitDB::GetHQ());
    EXPECT_EQ(IconPos(), 1);
    // The thanks page is already on show and nothing has been paid: the 30 credits arrive only
    // when that page is continued.
    EXPECT_EQ(RscControl::GetCredits(), 0);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), 30);
}

// The escape is tried on five runs because one failure would not show that it fails each time.
TEST_F(DeadDropTest, TheAmbushsEscapeAlwaysFailsAndNoBattleStarts) {
    auto drop = Make<ENC_DeadDropAmbush>();
    for (int seed = 0; seed < 5; ++seed) {
        engine::Random::InitState(seed);
        TakeTheJob(*drop, 0, 0);
        EXPECT_THAT(Pages(),
                    ElementsAre(std::string("The designated pick up site turns out to be a small "
                                            "asteroid field. ") +
                                    quiet,
                                "As you approach. A swarm of rogue assault drone sprung out of no "
                                "where and attack you.\n\nIt's a trap!"));
        ASSERT_THAT(walker.Labels(), ElementsAre("Prepare for battle!", "Try to escape"));
        ASSERT_TRUE(walker.Pick("Try to escape"));
        EXPECT_THAT(Pages(), ElementsAre("Your attempt has failed"));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    TakeTheJob(*drop, 0, 0);
    // The briefing after the site has its pages read before a choice is picked, as before the
    // other picks here; the text was compared in the loop above.
    Pages();
    ASSERT_TRUE(walker.Pick("Prepare for battle!"));
    EXPECT_FALSE(walker.IsOpen());
    // Picking the fight closes the conversation and leaves the game out of battle, which is why
    // the next test reports results by hand.
    EXPECT_FALSE(MainControl::IsInBattle());
}

TEST_F(DeadDropTest, TheAmbushPaysThirtyAfterAWonAndAfterALostBattle) {
    auto drop = Make<ENC_DeadDropAmbush>();
    Stock(0, 0, 0);
    Report(*drop, 0);
    EXPECT_THAT(Pages(), ElementsAre("Having clear out the site. You proceed to scan the area for "
                                     "the drop, without any success. It's false intel after "
                                     "all. "));
    ASSERT_TRUE(walker.Pick("Report back to HQ"));
    EXPECT_THAT(Pages(), ElementsAre("It's a shame the intel is bogus. Anyway, the corp "
                                     "appreciates that you checked it out\n\nHere's your payment "
                                     "for the effort."));
    EXPECT_EQ(Icon(), PortraitDB::GetHQ());
    walker.Continue();
    EXPECT_EQ(RscControl::GetCredits(), 30);

    // The stock is not reset between the two reports, so the second payment adds to the first: 30
    // + 30 = 60.
    Report(*drop, 1);
    EXPECT_THAT(Pages(), ElementsAre("You make a hasty retreat. Looks like there's no way to "
                                     "retrieve the drop for now"));
    walker.Continue();
    EXPECT_THAT(Pages(), ElementsAre("Boss, I've make a report to the HQ. They have agreed "
                                     "imbused our lost with some credit"));
    EXPECT_EQ(Icon(), PortraitDB::GetLiasion());
    EXPECT_EQ(IconPos(), 0);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), 60);
}

TEST_F(DeadDropTest, DecliningTwiceLeavesOneJobWithTheRewardDrawnFirst) {
    // The sector has to exist first, since the decline is checked on one of its locations.
    SectorBuilt();
    SMLocation* loc = SMControl::GetLocation(0);
    ASSERT_NE(loc, nullptr);
    SMControl::GetInstance()->currentSMObject = loc;
    // Both fields are cleared so that the job found later is the one the decline left, not one the
    // location came with.
    loc->jobEncID = -1;
    loc->jobRewardType = -1;
    auto drop = Make<ENC_DeadDropAmbush>(77);
    Play(*drop);
    Pages();
    ASSERT_TRUE(walker.Pick("We will let this one pass"));
    EXPECT_THAT(Pages(), ElementsAre("Very well, we understand. The job is still open should you "
                                     "change your mind."));
    EXPECT_EQ(Icon(), PortraitDB::GetHQ());
    EXPECT_EQ(IconPos(), 1);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    ASSERT_TRUE(loc->HasJob());
    // The job refers to its script by id, here the 77 it was built with.
    EXPECT_EQ(loc->jobEncID, 77);
    // The reward left by the first decline is kept for comparison. Five more declines under other
    // seeds must leave it alone; a reward drawn anew each time would be likely to differ at least
    // once.
    const int type = loc->jobRewardType;
    const int value = loc->jobRewardValue;
    for (int seed = 1; seed < 6; ++seed) {
        engine::Random::InitState(seed);
        Play(*drop);
        Pages();
        walker.Pick("We will let this one pass");
        Pages();
        walker.Continue();
    }
    EXPECT_EQ(loc->jobEncID, 77);
    EXPECT_EQ(loc->jobRewardType, type);
    EXPECT_EQ(loc->jobRewardValue, value);
}

// Accepting each job three times moves neither the count the object returns nor the class's static
// one. The ids 4 and 5 hold side by side, so the two kinds do not share an id.
TEST_F(DeadDropTest, TheLaunchCountsStayZero) {
    auto safe = Make<ENC_DeadDropSafe>(4);
    auto ambush = Make<ENC_DeadDropAmbush>(5);
    EXPECT_EQ(safe->GetID(), 4);
    EXPECT_EQ(ambush->GetID(), 5);
    for (int i = 0; i < 3; ++i) {
        // The two scripts have different types, and the braced list needs one common type, hence
        // the casts to the base pointer.
        for (Encounter* drop :
             {static_cast<Encounter*>(safe.get()), static_cast<Encounter*>(ambush.get())}) {
            TakeTheJob(*drop, 0, 0);
            walker.PutAway();
        }
    }
    EXPECT_EQ(safe->GetCount(), 0);
    EXPECT_EQ(ambush->GetCount(), 0);
    EXPECT_EQ(ENC_DeadDropSafe::count, 0);
    EXPECT_EQ(ENC_DeadDropAmbush::count, 0);
    // The family's base has no pick-up of its own.
    ENC_DeadDrop base;
    EXPECT_EQ(base.GetSecondNode(), nullptr);
    // The base object is built without an id and reports 0, untouched by the ids given to the two
    // kinds.
    EXPECT_EQ(base.GetID(), 0);
}

}  // namespace
}  // namespace Korvane
