// The distress signals: ransom, costs of help, department checks, battles, and thanks rolled
// when built and paid when left.
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/_CrewAssignment.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENC_Distress_Gain_Module.h"
#include "encounters/ENC_Distress_Gain_Parts.h"
#include "encounters/ENC_Distress_Hostage.h"
#include "encounters/ENC_Distress_RogueAIDrone.h"
#include "encounters/ENC_Distress_Station.h"
#include "encounters/ENC_Distress_StrandedShip.h"
#include "encounters/ENC_Distress_Trap.h"
#include "encounters/ENC_Distress_Trap_Ransom.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// These tests play the distress encounters the way a player would and check what each one costs,
// pays or starts. Opening an encounter builds its first node, ReadPages uncovers the choices, and
// Pick or Continue moves on to the next node, the payment or a battle. Chance is fixed by seeding
// the generator before opening, or by arranging draws just before the step that consumes them.
// Stock, crew and the battle flag are global state, so tests set what they depend on first and
// leave one battle before going on to the next.
class DistressTest : public ContentTest {
protected:
    // The order is credits, parts, supplies. The values replace the stock instead of adding to it,
    // so a later reading can be compared with an exact number.
    void Stock(int credits, int parts, int supplies) {
        RscControl::ResetValue(credits, parts, supplies);
    }
};

TEST_F(DistressTest, TheRansomIsSeventyToAHundredAndGated) {
    std::set<int> seen;
    // Each seed rolls one ransom. The set at the end must hold exactly the four steps of ten, so
    // the range of seeds has to be wide enough to meet each of them.
    for (int seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        // 1000 credits cover any ransom, so the choice is enabled when its page comes up and can
        // still be picked after the stock is changed below.
        Stock(1000, 0, 0);
        Open<ENC_Distress_Trap_Ransom>();
        walker.ReadPages();
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("Pay the ransom", "Refuse and attack", "Try to disengage"));
        const std::string tag = walker.TagOf("Pay the ransom");
        // The conversion stops at the dash, so "70-credits" gives 70. Rebuilding the tag from that
        // number then proves that nothing else stands in it.
        const int cost = std::stoi(tag);
        seen.insert(cost);
        EXPECT_EQ(tag, std::to_string(cost) + "-credits");
        // The stock changes under an open page, and the check has to follow it. For a ransom of
        // 70, 69 credits refuse and 70 are enough, which leaves 0.
        Stock(cost - 1, 0, 0);
        EXPECT_FALSE(walker.Enabled("Pay the ransom"));
        Stock(cost, 0, 0);
        ASSERT_TRUE(walker.Pick("Pay the ransom"));
        EXPECT_EQ(RscControl::GetCredits(), 0);
        EXPECT_THAT(walker.ReadPages(), ElementsAre("You were let go after the ransom is paid"));
        walker.Continue();
    }
    EXPECT_EQ(seen, (std::set<int>{70, 80, 90, 100}));
}

TEST_F(DistressTest, PartsAndSuppliesGivenAreExactAndNeverPaidBack) {
    struct Case {
        int id;
        std::string give;
        int parts, supplies;  // before
        int partsAfter, suppliesAfter;
        std::string neverPaid;
    };
    // The station takes 10 parts (40 to 30) and the stranded ship 3 supplies (20 to 17). The
    // resource that was not asked for must stay as it was.
    const std::vector<Case> cases = {
        {ENC_Distress_Station::ID, "Give them parts", 40, 20, 30, 20, " parts"},
        {ENC_Distress_StrandedShip::ID, "Give them supplies", 40, 20, 40, 17, " supplies"},
    };
    for (const Case& c : cases) {
        // Several seeds give the rolled thanks a chance to come up with the wrong kind.
        for (int seed = 0; seed < 12; ++seed) {
            engine::Random::InitState(seed);
            // Only the requested resource is short, 9 parts against 10 or 2 supplies against 3, so
            // a disabled choice can have no other cause.
            Stock(0, c.id == ENC_Distress_Station::ID ? 9 : 40,
                  c.id == ENC_Distress_StrandedShip::ID ? 2 : 20);
            Open(c.id);
            walker.ReadPages();
            EXPECT_FALSE(walker.Enabled(c.give)) << "below the cost";
            // The window shows a choice as its check stood when the page came up: the same
            // signal again with the stock to give.
            walker.PutAway();
            engine::Random::InitState(seed);
            Stock(0, c.parts, c.supplies);
            Open(c.id);
            walker.ReadPages();
            ASSERT_TRUE(walker.Pick(c.give));
            // The cost is taken by the pick itself, before the answer's page is read.
            EXPECT_EQ(RscControl::GetParts(), c.partsAfter);
            EXPECT_EQ(RscControl::GetSupplies(), c.suppliesAfter);
            walker.ReadPages();
            walker.Continue();  // to the thanks
            const auto thanks = walker.ReadPages();
            ASSERT_EQ(thanks.size(), 1u);
            EXPECT_THAT(thanks[0], HasSubstr("You have gained "));
            EXPECT_THAT(thanks[0], Not(HasSubstr(c.neverPaid)));
            walker.Continue();
            EXPECT_FALSE(walker.IsOpen());
            // What was given is never paid back; the other kinds may be.
            if (c.id == ENC_Distress_Station::ID) {
                // The same figure as right after the pick, now that leaving the thanks has paid
                // them out.
                EXPECT_EQ(RscControl::GetParts(), c.partsAfter);
            } else {
                EXPECT_EQ(RscControl::GetSupplies(), c.suppliesAfter);
            }
        }
    }
}

TEST_F(DistressTest, AFailedRepairAtTheFacilityCostsOneEngineerOrNobody) {
    for (const int engineers : {2, 0}) {
        // The crew is built anew in each pass, because the first pass loses a member.
        CrewOf(3);
        for (int i = 0; i < engineers; ++i)
            KVCrewManager::AssignCrew(KVCrewManager::GetCrew(i), _CrewAssignment::Engineering, i);
        Open<ENC_Distress_Station>();
        walker.ReadPages();
        EXPECT_EQ(walker.TagOf("Send your engineers"), "Engineering");
        // A draw this high fails the check with two engineers as well as with none. It has to be
        // arranged before the pick, which makes the roll.
        ArrangeDraws({ValueIn(0.8f, 1.0f)});  // the check fails
        ASSERT_TRUE(walker.Pick("Send your engineers"));
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("You sent over your engineering team. Unfortunately, they are a "
                                "few seconds too late. The structure collapse in a huge bang.\n\n"
                                "One of your crew was tragically killed."));
        walker.Continue();
        // With two engineers, 3 crew become 2 and one engineer is left. With none, all 3 stay and
        // the engineer count stays at 0.
        EXPECT_EQ(KVCrewManager::GetCrewCount(), 3 - (engineers > 0 ? 1 : 0));
        EXPECT_EQ(KVCrewManager::GetEngineeringCount(), std::max(0, engineers - 1));
    }
}

TEST_F(DistressTest, LeavingTheStrandedShipAfterAFailedRepairCostsNothing) {
    Stock(10, 10, 10);
    Open<ENC_Distress_StrandedShip>();
    walker.ReadPages();
    ArrangeDraws({ValueIn(0.8f, 1.0f)});
    ASSERT_TRUE(walker.Pick("Send your engineers"));
    walker.ReadPages();
    // The failed repair is no longer offered, so it cannot be tried again from this node.
    EXPECT_THAT(walker.Labels(), ElementsAre("Give them supplies", "Just Leave"));
    ASSERT_TRUE(walker.Pick("Just Leave"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetSupplies(), 10);
}

TEST_F(DistressTest, TheHostagesAreFoughtForHalfOfTheTime) {
    // The intervention's draw decides.
    Open<ENC_Distress_Hostage>();
    walker.ReadPages();
    // This range and the one in the second half stay 0.05 clear of one half, so the test does not
    // depend on which side the exact middle falls.
    ArrangeDraws({ValueIn(0.0f, 0.45f)});
    ASSERT_TRUE(walker.Pick("Intervene"));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("The pirates do not take too kindly to your intervention.\n\nPrepare "
                            "for battle!"));
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    // The faction is compared with itself and thereby left open; the other fields are pinned.
    EXPECT_EQ(Started(), (Battle{Started().fac, 1.0f, {1, 0, 0, 1}, -1.0f}));
    LeaveBattle();
    // Result 1 is the lost battle, which leads to the retreat page.
    ASSERT_TRUE(walker.FeedBattleResult(1));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("You make a hasty retreat from the scene. There's no telling what "
                            "happens to the hostage now."));
    walker.Continue();

    Open<ENC_Distress_Hostage>();
    walker.ReadPages();
    ArrangeDraws({ValueIn(0.55f, 1.0f)});
    ASSERT_TRUE(walker.Pick("Intervene"));
    walker.ReadPages();
    // The thanks may be credits, parts or supplies, so the sum of the three shows a payment of any
    // kind.
    const int before =
        RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies();
    walker.Continue();
    EXPECT_THAT(walker.ReadPages()[0],
                HasSubstr("Having been rescued, the hostages are very grateful. "));
    EXPECT_EQ(RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies(), before)
        << "paid when the player moves on";
    walker.Continue();
    EXPECT_GT(RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies(),
              before);
    EXPECT_FALSE(MainControl::IsInBattle());
}

// The hostages' thanks: 35 to 59 credits, 20 to 29 parts or 5 to 9 supplies, at the lowest and
// the highest draw of the amount.
TEST_F(DistressTest, TheHostagesThanksRunToTheirUpperEnds) {
    struct Case {
        int kind;
        // The raw 32-bit draw behind the amount: 0 gives the lowest amount and all bits set the
        // highest.
        std::uint32_t word;
        int credits, parts, supplies;
    };
    const Case cases[] = {
        {ENC_Distress_Gain::kCredits, 0u, 35, 0, 0},
        {ENC_Distress_Gain::kCredits, 0xFFFFFFFFu, 59, 0, 0},
        {ENC_Distress_Gain::kParts, 0u, 0, 20, 0},
        {ENC_Distress_Gain::kParts, 0xFFFFFFFFu, 0, 29, 0},
        {ENC_Distress_Gain::kSupplies, 0u, 0, 0, 5},
        {ENC_Distress_Gain::kSupplies, 0xFFFFFFFFu, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", word " << c.word);
        // Starting from nothing makes the final stock equal to the thanks alone.
        Stock(0, 0, 0);
        Open(46);
        walker.ReadPages();
        ArrangeDraws({ValueIn(0.55f, 1.0f)});  // the pirates flee
        ASSERT_TRUE(walker.Pick("Intervene"));
        walker.ReadPages();
        // A plain lambda capture cannot name a struct member, so the word is copied into a local
        // first.
        const std::uint32_t word = c.word;
        // The thanks are rolled when the next Continue builds them, first the kind and then the
        // amount. The draws are therefore arranged here, after the intervention has used its own.
        ArrangeDraws({IntIs(0, 3, c.kind), Draw{[word](std::uint32_t) { return word; },
                                                [word](std::uint32_t w) { return w == word; }}});
        walker.Continue();
        walker.ReadPages();
        walker.Continue();
        EXPECT_EQ(RscControl::GetCredits(), c.credits);
        EXPECT_EQ(RscControl::GetParts(), c.parts);
        EXPECT_EQ(RscControl::GetSupplies(), c.supplies);
    }
}

TEST_F(DistressTest, AFailedCovertAttemptFightsWeakerDrones) {
    Open<ENC_Distress_RogueAIDrone>();
    walker.ReadPages();
    EXPECT_EQ(walker.TagOf("Disable the drones covertly"), "Combat");
    ArrangeDraws({ValueIn(0.8f, 1.0f)});
    ASSERT_TRUE(walker.Pick("Disable the drones covertly"));
    walker.ReadPages();
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    // Kept as a copy, because a second battle is started before the two are compared.
    const Battle covert = Started();
    EXPECT_FLOAT_EQ(covert.difMul, 0.6f);
    LeaveBattle();

    Open<ENC_Distress_RogueAIDrone>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Destroy the drones"));
    walker.ReadPages();
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    Battle destroy = Started();
    EXPECT_FLOAT_EQ(destroy.difMul, 1.0f);
    EXPECT_EQ(destroy.odds, (std::vector<float>{1, 0, 0, 0})) << "drones only";
    // Strength and faction are the two permitted differences. Levelling them lets one comparison
    // cover all the other fields.
    destroy.difMul = 0.6f;
    destroy.fac = covert.fac;
    EXPECT_EQ(destroy, covert);
}

TEST_F(DistressTest, TheTrapsFightTheSameBattleEveryWay) {
    for (const int id : {ENC_Distress_Trap::ID, ENC_Distress_Trap_Ransom::ID}) {
        Open(id);
        walker.ReadPages();
        // This choice goes straight into battle, while the failed escape below shows a page first
        // and starts the battle on Continue.
        ASSERT_TRUE(
            walker.Pick(id == ENC_Distress_Trap::ID ? "To battle station!" : "Refuse and attack"));
        ASSERT_TRUE(MainControl::IsInBattle());
        Battle direct = Started();
        LeaveBattle();
        Open(id);
        walker.ReadPages();
        ArrangeDraws({ValueIn(0.99f, 1.0f)});  // the escape fails
        ASSERT_TRUE(walker.Pick("Try to disengage"));
        walker.ReadPages();
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle());
        Battle escaped = Started();
        LeaveBattle();
        // The faction may differ between two openings, so it is left out of the comparison.
        escaped.fac = direct.fac;
        EXPECT_EQ(escaped, direct);
        EXPECT_EQ(direct, (Battle{direct.fac, 1.2f, {0.5f, 0, 0.5f, 1}, -1.0f}));
    }
}

TEST_F(DistressTest, AbandonedSitesAnnounceBeforeTheyGrant) {
    Stock(0, 0, 0);
    Open<ENC_Distress_Gain_Parts>();
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr(" which has long since been abandoned. You crew manage to find "
                                    "some parts "));
    // Reading the announcement grants nothing; the parts arrive with the Continue that follows.
    EXPECT_EQ(RscControl::GetParts(), 0);
    walker.Continue();
    EXPECT_GE(RscControl::GetParts(), 20);
    // The upper bound moves with the progress stage: at stage 0 it is 37, so 36 parts are the most
    // allowed, and each further stage adds 2.
    EXPECT_LT(RscControl::GetParts(), 30 + 2 * MainControl::GetProgressStage(false) + 7);

    Open<ENC_Distress_Gain_Module>();
    const auto item = walker.ReadPages();
    EXPECT_THAT(item[0], HasSubstr("\n\nYou have gained following item!"));
    EXPECT_TRUE(walker.Node()->showReward);
}

}  // namespace
}  // namespace Korvane
