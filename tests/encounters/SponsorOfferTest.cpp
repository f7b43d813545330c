// The sponsor's mech and schematic offers and the test reward.
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/ENC_Rand_SponsorOffer_Mech.h"
#include "encounters/ENC_Rand_SponsorOffer_MechSchematic.h"
#include "encounters/ENC_TestReward.h"

#include "encounters/ContentFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using M = KVUnitManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SponsorOfferTest : public ContentTest {
protected:
    // The roster with exactly n mechs.
    static void RosterOf(int n) {
        for (int slot = 0; slot < 14; ++slot)
            if (M::GetPlayerUnit(slot)) M::RemoveUnit(slot);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(M::GainNewUnit(14));
        ASSERT_EQ(M::GetPlayerUnitCount(), n);
    }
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

TEST_F(SponsorOfferTest, ASmallCompanyIsOfferedTheChoiceInstead) {
    RosterOf(3);
    CrewOf(4);
    Open<ENC_Rand_SponsorOffer_Mech>();
    EXPECT_EQ(ENC_Rand_SponsorOffer_Mech::count, 1);
    walker.ReadPages();
    EXPECT_THAT(walker.Labels(),
                ElementsAre("Get a new crew", "Get a new mech", "Refuse the offer"));
    RscControl::ResetValue(50, 0, 0);
    ASSERT_TRUE(walker.Pick("Get a new mech"));
    EXPECT_EQ(RscControl::GetCredits(), 0);
    EXPECT_EQ(M::GetPlayerUnitCount(), 4);
    EXPECT_THAT(walker.ReadPages(), ElementsAre("You have obtained a new mech!"));
    EXPECT_TRUE(walker.Node()->showReward);
}

TEST_F(SponsorOfferTest, ABigCompanyGetsTheMechOfferGatedAtFiftyCredits) {
    RosterOf(11);
    Open<ENC_Rand_SponsorOffer_Mech>();
    const auto pages = walker.ReadPages();
    EXPECT_THAT(pages, ElementsAre(MainControl::GetSponsorName() +
                                   " is offering to provide you an additional mech at a price "
                                   "much lower than market rate.\n\nAccept the offer?"));
    EXPECT_THAT(walker.Labels(), ElementsAre("Yes", "No"));
    EXPECT_EQ(walker.TagOf("Yes"), "50-credits");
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
    auto unowned = [stage] {
        int n = 0;
        for (const auto& m : M::GetTemplateUnitOfFaction(MainControl::GetPlayerFaction()))
            n += m->GetMinStage() <= stage && !m->OwnedSchematic() ? 1 : 0;
        return n;
    };
    RscControl::ResetValue(10000, 0, 0);
    int bought = 0;
    while (offer.CheckAvailability() && bought < 30) {
        const int left = unowned();
        EXPECT_TRUE(offer.CheckAvailability());
        EXPECT_EQ(unowned(), left) << "the check grants nothing";
        Open<ENC_Rand_SponsorOffer_MechSchematic>();
        walker.ReadPages();
        ASSERT_TRUE(walker.Pick("Yes"));
        EXPECT_THAT(walker.ReadPages(), ElementsAre("You have obtained a new mech schematic!"));
        walker.Continue();
        EXPECT_EQ(unowned(), left - 1);
        ++bought;
    }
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
    EXPECT_LE(RewardGenerator::GetRewardItemList().size(), 2u);
    EXPECT_EQ(ENC_TestReward::count, 1);
}

}  // namespace
}  // namespace Korvane
