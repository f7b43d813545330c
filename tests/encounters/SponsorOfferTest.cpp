// The sponsor's crew, mech and schematic offers, the combined offer, and the test reward.
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Rand_SponsorOffer_Choice.h"
#include "encounters/ENC_Rand_SponsorOffer_Crew.h"
#include "encounters/ENC_Rand_SponsorOffer_Mech.h"
#include "encounters/ENC_Rand_SponsorOffer_MechSchematic.h"
#include "encounters/ENC_TestReward.h"
#include "presentation/UIText.h"

#include "encounters/ContentFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using M = KVUnitManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The offers' conditions and prices are tested by setting the roster, the crew and the credits
// directly, then either asking CheckAvailability or opening the encounter and reading what the
// walker shows.
class SponsorOfferTest : public ContentTest {
protected:
    // The roster with exactly n mechs.
    static void RosterOf(int n) {
        // All 14 slots are emptied before mechs are added, so the count ends at n whatever the
        // roster held before. An n above 14 would fail the assertion. The helper returns void
        // because gtest's ASSERT macros need that.
        for (int slot = 0; slot < 14; ++slot)
            if (M::GetPlayerUnit(slot)) M::RemoveUnit(slot);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(M::GainNewUnit(14));
        ASSERT_EQ(M::GetPlayerUnitCount(), n);
    }
    // Counts how many of several checks say yes. A check with a random part would tend to give a
    // number between 0 and tries, so 0 of 50 or 50 of 50 shows that the answer is settled by the
    // state.
    static int Available(Encounter& enc, int tries) {
        int yes = 0;
        for (int i = 0; i < tries; ++i) yes += enc.CheckAvailability() ? 1 : 0;
        return yes;
    }
};

TEST_F(SponsorOfferTest, TheMechOfferNeedsMechsAndAFreeBay) {
    Encounter& offer = Enc<ENC_Rand_SponsorOffer_Mech>();
    RosterOf(0);
    EXPECT_EQ(Available(offer, 50), 0);
    RosterOf(7);
    EXPECT_EQ(Available(offer, 50), 50);
    // A full roster has no bay for the mech.
    while (M::GetFirstEmptyUnitSlot() != -1) ASSERT_TRUE(M::GainNewUnit(14));
    EXPECT_EQ(Available(offer, 50), 0);
}

// Three mechs and four crew are both below eleven, so opening the mech encounter shows the
// three-way choice. The opening still counts towards the mech encounter.
TEST_F(SponsorOfferTest, ASmallCompanyIsOfferedTheChoiceInstead) {
    RosterOf(3);
    CrewOf(4);
    Open<ENC_Rand_SponsorOffer_Mech>();
    EXPECT_EQ(ENC_Rand_SponsorOffer_Mech::count, 1);
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre(StartsWith(MainControl::GetSponsorName() +
                                       " is offering to provide some aid to help your effort. ")));
    EXPECT_THAT(walker.Labels(),
                ElementsAre("Get a new crew", "Get a new mech", "Refuse the offer"));
    // Exactly the price: 50 credits must be enough, and the purchase must leave 0.
    RscControl::ResetValue(50, 0, 0);
    ASSERT_TRUE(walker.Pick("Get a new mech"));
    EXPECT_EQ(RscControl::GetCredits(), 0);
    EXPECT_EQ(M::GetPlayerUnitCount(), 4);
    EXPECT_THAT(walker.ReadPages(), ElementsAre("You have obtained a new mech!"));
    EXPECT_TRUE(walker.Node()->showReward);
}

TEST_F(SponsorOfferTest, ABigCompanyGetsTheMechOfferGatedAtFiftyCredits) {
    // Eleven mechs are enough to bring up the single offer, so the crew is not set here.
    RosterOf(11);
    Open<ENC_Rand_SponsorOffer_Mech>();
    const auto pages = walker.ReadPages();
    EXPECT_THAT(pages, ElementsAre(MainControl::GetSponsorName() +
                                   " is offering to provide you an additional mech at a price "
                                   "much lower than market rate.\n\nAccept the offer?"));
    EXPECT_THAT(walker.Labels(), ElementsAre("Yes", "No"));
    EXPECT_EQ(walker.TagOf("Yes"), "50-credits");
    // The credits change while the page is already open, so Enabled has to follow the current
    // balance. With 49 the choice is one credit short; with 60 the purchase leaves 10.
    RscControl::ResetValue(49, 0, 0);
    EXPECT_FALSE(walker.Enabled("Yes"));
    RscControl::ResetValue(60, 0, 0);
    ASSERT_TRUE(walker.Pick("Yes"));
    EXPECT_EQ(RscControl::GetCredits(), 10);
    EXPECT_EQ(M::GetPlayerUnitCount(), 12);
    EXPECT_TRUE(walker.Node()->showReward);
}

TEST_F(SponsorOfferTest, TheSchematicOfferStopsOnceEveryAllowedSchematicIsOwned) {
    Encounter& offer = Enc<ENC_Rand_SponsorOffer_MechSchematic>();
    const int stage = MainControl::GetProgressStage(false);
    // Counts what the offer can still give: schematics of the player's faction whose minimum stage
    // has been reached and which are not owned yet. The stage is read once, so the target stays
    // fixed during the loop.
    auto unowned = [stage] {
        int n = 0;
        for (const auto& m : M::GetTemplateUnitOfFaction(MainControl::GetPlayerFaction()))
            n += m->GetMinStage() <= stage && !m->OwnedSchematic() ? 1 : 0;
        return n;
    };
    RscControl::ResetValue(10000, 0, 0);
    int bought = 0;
    // The offer itself ends the loop. The cap of 30 stops a run in which it never would, and the
    // last expectation then fails because the offer is still available.
    while (offer.CheckAvailability() && bought < 30) {
        // Taken before the second availability check, so that a check which granted a schematic
        // itself would show as a lower count.
        const int left = unowned();
        EXPECT_TRUE(offer.CheckAvailability());
        EXPECT_EQ(unowned(), left) << "the check grants nothing";
        Open<ENC_Rand_SponsorOffer_MechSchematic>();
        walker.ReadPages();
        ASSERT_TRUE(walker.Pick("Yes"));
        EXPECT_THAT(walker.ReadPages(), ElementsAre("You have obtained a new mech schematic!"));
        walker.Continue();
        // Compared only after Continue, so the test holds whether the schematic is granted at the
        // pick or when the page is left. Exactly one must go: a duplicate would leave the count
        // unchanged.
        EXPECT_EQ(unowned(), left - 1);
        ++bought;
    }
    // Without this, a start with nothing left to offer would skip the loop and pass the two checks
    // below.
    EXPECT_GT(bought, 0);
    EXPECT_EQ(unowned(), 0);
    EXPECT_FALSE(offer.CheckAvailability());
}

TEST_F(SponsorOfferTest, TheTestRewardHandsOutItemsAtOnce) {
    Open<ENC_TestReward>();
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(pages[0].empty());
    EXPECT_TRUE(walker.Node()->showReward);
    // Only an upper bound: an empty list passes as well.
    EXPECT_LE(RewardGenerator::GetRewardItemList().size(), 2u);
    EXPECT_EQ(ENC_TestReward::count, 1);
}

TEST_F(SponsorOfferTest, ElevenMechsOrElevenCrewGetTheSingleOffers) {
    const std::string crewOffer = MainControl::GetSponsorName() +
                                  " is offering to send you a new crew to aid in your effort, for "
                                  "a small price.\n\nAccept the offer?";
    const std::string mechOffer = MainControl::GetSponsorName() +
                                  " is offering to provide you an additional mech at a price "
                                  "much lower than market rate.\n\nAccept the offer?";
    struct Case {
        int mechs, crew;
        bool single;
    };
    // Ten and ten lies just under both limits and gives the choice. The other two cases cross one
    // limit each, 11 mechs with 4 crew and 3 mechs with 11 crew, so either one alone is enough for
    // the single offers.
    for (const Case c : {Case{10, 10, false}, Case{11, 4, true}, Case{3, 11, true}}) {
        SCOPED_TRACE(std::to_string(c.mechs) + " mechs, " + std::to_string(c.crew) + " crew");
        RosterOf(c.mechs);
        CrewOf(c.crew);
        // The choice is available exactly when the single offers are not.
        EXPECT_EQ(ENC_Rand_SponsorOffer_Choice::CheckAvailability(), !c.single);
        Open<ENC_Rand_SponsorOffer_Crew>();
        const auto crewPages = walker.ReadPages();
        ASSERT_EQ(crewPages.size(), 1u);
        if (c.single) {
            EXPECT_EQ(crewPages[0], crewOffer);
            EXPECT_THAT(walker.Labels(), ElementsAre("Yes", "No"));
            EXPECT_EQ(walker.TagOf("Yes"), "50-credits");
        } else {
            EXPECT_THAT(walker.Labels(),
                        ElementsAre("Get a new crew", "Get a new mech", "Refuse the offer"));
        }
        // Refusing closes the encounter, so the mech offer below opens on a closed walker. The
        // label to pick depends on which of the two pages was shown.
        walker.Pick(c.single ? "No" : "Refuse the offer");
        EXPECT_FALSE(walker.IsOpen());
        Open<ENC_Rand_SponsorOffer_Mech>();
        const auto mechPages = walker.ReadPages();
        ASSERT_EQ(mechPages.size(), 1u);
        if (c.single)
            EXPECT_EQ(mechPages[0], mechOffer);
        else
            EXPECT_EQ(walker.Labels().size(), 3u);
        walker.Pick(c.single ? "No" : "Refuse the offer");
    }
    // One opening for each of the three cases, including the one that showed the combined page.
    // The three mech openings add nothing to this count.
    EXPECT_EQ(ENC_Rand_SponsorOffer_Crew::count, 3);
}

TEST_F(SponsorOfferTest, TheCrewOfferIsMadeUnlessTheNeedForCrewIsCertain) {
    Encounter& offer = Enc<ENC_Rand_SponsorOffer_Crew>();
    // Need 1: long after a late hire.
    CrewOf(4);
    // The hire is at minute 12000 and the clock at 20000, a gap of 8000 minutes or over five days.
    // A need of exactly 1 is the value that withholds the offer.
    KVCrewManager::instance->lastAddCrewTime = 12000;
    TimeControl::SetTotalMin(20000);
    ASSERT_EQ(KVCrewManager::NeedMoreCrew(), 1.0f);
    EXPECT_FALSE(offer.CheckAvailability());
    // Need 0: within three days of the hire.
    TimeControl::SetTotalMin(12000 + 100);
    // Only 100 minutes have passed since the hire, far less than the 4320 minutes in three days.
    ASSERT_EQ(KVCrewManager::NeedMoreCrew(), 0.0f);
    EXPECT_TRUE(offer.CheckAvailability());
    // Need -1: more than 14 members, still offered.
    CrewOf(15);
    ASSERT_EQ(KVCrewManager::NeedMoreCrew(), -1.0f);
    EXPECT_TRUE(offer.CheckAvailability());
}

TEST_F(SponsorOfferTest, TheSponsorsCrewJoinsWithAPerkAboutHalfOfTheTime) {
    RosterOf(12);
    CrewOf(12);
    RscControl::ResetValue(60, 0, 0);
    Open<ENC_Rand_SponsorOffer_Crew>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Yes"));
    EXPECT_EQ(RscControl::GetCredits(), 10);
    ASSERT_EQ(KVCrewManager::GetCrewCount(), 13);
    // The newest member is taken from the end of the list. The count asserted just before shows
    // that someone was added, so the list is not empty.
    const auto hired = KVCrewManager::GetCrewList().back();
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre(Korvane_UI::UIText::WrapTextGain(hired->name) +
                            " has joined your squad and is currently waiting for further "
                            "assignment."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());

    int perks = 0;
    // Pays for exactly 400 hires at 50 each, 20000 credits in all. Ending at 0 therefore also
    // proves that each call below charged the price.
    RscControl::ResetValue(50 * 400, 0, 0);
    for (int i = 0; i < 400; ++i) {
        // Called directly, without the pages, to get a sample large enough to judge the chance of
        // a perk.
        ENC_Rand_SponsorOffer_Choice::GetCrew();
        perks += KVCrewManager::GetCrewList().back()->perkList.empty() ? 0 : 1;
    }
    EXPECT_EQ(RscControl::GetCredits(), 0);
    // An even chance gives 200 perks in 400 hires with a standard deviation of 10, so the bounds
    // lie four deviations to either side and a chance failure is rare.
    EXPECT_GT(perks, 160);
    EXPECT_LT(perks, 240);
}

TEST_F(SponsorOfferTest, TheCombinedOfferHiresACrewForFiftyCredits) {
    RosterOf(3);
    CrewOf(4);
    RscControl::ResetValue(49, 0, 0);
    Open<ENC_Rand_SponsorOffer_Crew>();
    walker.ReadPages();
    // At 49 credits both purchases are closed, but refusing costs nothing and must stay possible.
    EXPECT_FALSE(walker.Enabled("Get a new crew"));
    EXPECT_FALSE(walker.Enabled("Get a new mech"));
    EXPECT_TRUE(walker.Enabled("Refuse the offer"));
    ASSERT_TRUE(walker.Pick("Refuse the offer"));
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 4);
    RscControl::ResetValue(50, 0, 0);
    // Opened again after the refusal, now with exactly the price: the crew goes from 4 to 5 and
    // the credits to 0.
    Open<ENC_Rand_SponsorOffer_Crew>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Get a new crew"));
    EXPECT_EQ(RscControl::GetCredits(), 0);
    ASSERT_EQ(KVCrewManager::GetCrewCount(), 5);
    EXPECT_THAT(
        walker.ReadPages(),
        ElementsAre(Korvane_UI::UIText::WrapTextGain(KVCrewManager::GetCrewList().back()->name) +
                    " has joined your squad and is currently waiting for further "
                    "assignment."));
}

}  // namespace
}  // namespace Korvane
