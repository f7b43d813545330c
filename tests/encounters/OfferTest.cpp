// The traders' offers: parts, supplies, items, schematics, a damaged mech and a new crew member,
// each priced as a credits condition of its choice.
#include "core/KVCrewManager.h"
#include "core/KVItem.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Offer_Crew.h"
#include "encounters/ENC_Offer_Item.h"
#include "encounters/ENC_Offer_ItemSchematic.h"
#include "encounters/ENC_Offer_Mech.h"
#include "encounters/ENC_Offer_MechSchematic.h"
#include "encounters/ENC_Offer_Parts.h"
#include "encounters/ENC_Offer_Supplies.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"

#include "encounters/ContentFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Plays the traders' offers through the encounter window and checks price, goods and availability.
// A test sets progress, resources, crew or roster first, opens an offer, reads its page and picks
// an answer, then compares the company's stores or the generated reward list with what was
// promised. Whether an offer may come up at all is asked separately through CheckAvailability,
// since opening one by its id is a different path. The managers hold this state statically, so
// each test arranges what it depends on.
class OfferTest : public ContentTest {
protected:
    static void RosterOf(int n) {
        // Slots are emptied one by one up to the limit, since the occupied ones need not be next
        // to each other.
        for (int slot = 0; slot < M::playerUnitLimit; ++slot)
            if (M::GetPlayerUnit(slot)) M::RemoveUnit(slot);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(M::GainNewUnit(14));
        ASSERT_EQ(M::GetPlayerUnitCount(), n);
    }
};

TEST_F(OfferTest, BelowItsPriceAChoiceShowsItsTagAndCannotBeTaken) {
    // The refusal is kept beside the prices because its label differs between offers and must work
    // with no credits at all.
    struct Case {
        int id;
        std::vector<std::pair<std::string, int>> priced;  // label, price
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {ENC_Offer_Parts::ID, {{"Buy 40 parts", 40}, {"Buy 20 parts", 20}}, "I'll pass"},
        {ENC_Offer_Supplies::ID,
         {{"Buy 15 supplies", 30}, {"Buy 10 supplies", 20}},
         "Turn down the offer"},
        {ENC_Offer_Item::ID, {{"Yes", 30}}, "No"},
        {ENC_Offer_ItemSchematic::ID, {{"Yes", 10}}, "No"},
        {ENC_Offer_Mech::ID, {{"Yes", 50}}, "No"},
        {ENC_Offer_MechSchematic::ID, {{"Yes", 30}}, "No"},
        {ENC_Offer_Crew::ID, {{"Yes", 40}}, "No"},
    };
    // Two mechs leave an empty slot for the mech offer.
    RosterOf(2);
    MainControl::SetProgress(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (const auto& [label, price] : c.priced) {
            // Each price is tried one credit short and then exactly met. For the 40 parts that
            // means 39 credits, where the choice is shown but disabled, and 40, where it is
            // enabled.
            for (const int credits : {price - 1, price}) {
                // Every finished encounter adds progress, which raises the crew fee.
                MainControl::SetProgress(0.0f);
                RscControl::ResetValue(credits, 0, 0);
                Open(c.id);
                walker.ReadPages();
                EXPECT_EQ(walker.TagOf(label), std::to_string(price) + "-credits");
                EXPECT_EQ(walker.Enabled(label), credits == price);
                // The window is put away without an answer, so nothing is bought and the next pass
                // opens the offer afresh.
                walker.PutAway();
            }
        }
        RscControl::ResetValue(0, 0, 0);
        Open(c.id);
        walker.ReadPages();
        EXPECT_TRUE(walker.Enabled(c.refusal));
        ASSERT_TRUE(walker.Pick(c.refusal));
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), 0);
    }
}

TEST_F(OfferTest, PartsAndSuppliesAreBoughtAndTheEncounterEndsAtOnce) {
    struct Case {
        int id;
        std::string label;
        int credits, parts, supplies;  // after buying from 100, 0, 0
    };
    // Every row starts from 100 credits: 40 parts cost 40 and leave 60, and 15 supplies cost 30
    // and leave 70.
    const std::vector<Case> cases = {
        {ENC_Offer_Parts::ID, "Buy 40 parts", 60, 40, 0},
        {ENC_Offer_Parts::ID, "Buy 20 parts", 80, 20, 0},
        {ENC_Offer_Supplies::ID, "Buy 15 supplies", 70, 0, 15},
        {ENC_Offer_Supplies::ID, "Buy 10 supplies", 80, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RscControl::ResetValue(100, 0, 0);
        Open(c.id);
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], HasSubstr(" is looking to offload their overstocked "));
        EXPECT_THAT(pages[0], EndsWith(". They are offering to sell you some on the cheap."));
        ASSERT_TRUE(walker.Pick(c.label));
        // Unlike the item offers, these have no page after the purchase; the goods and the payment
        // are already booked when the window closes.
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), c.credits);
        EXPECT_EQ(RscControl::GetParts(), c.parts);
        EXPECT_EQ(RscControl::GetSupplies(), c.supplies);
    }
}

TEST_F(OfferTest, TheCrewFeeGrowsWithProgressUpToAHundredAndTwenty) {
    // The values fit 40 plus a third of the progress, rounded: 238 gives 119.33 and so 119, 239
    // gives 119.67 and so 120. At 600 the same sum would be 240, which the cap holds at 120.
    for (const auto& [progress, fee] : std::vector<std::pair<float, int>>{
             {0.0f, 40}, {100.0f, 73}, {238.0f, 119}, {239.0f, 120}, {600.0f, 120}}) {
        MainControl::SetProgress(progress);
        EXPECT_EQ(ENC_Offer_Crew::GetCost(), fee) << progress;
    }
}

TEST_F(OfferTest, TheCrewOfferHiresItsCandidateForTheFee) {
    CrewOf(4);
    MainControl::SetProgress(100.0f);
    RscControl::ResetValue(100, 0, 0);
    Open<ENC_Offer_Crew>();
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], EndsWith("\n\nHire the new crew? "));
    // The candidate is created with the page and kept in a static field. Holding on to it here
    // lets the test show that the person described is the very one who joins.
    const auto candidate = ENC_Offer_Crew::newCrew;
    ASSERT_TRUE(candidate);
    const std::string his = candidate->sex == 1 ? "her" : "his";
    EXPECT_THAT(
        pages[0],
        ::testing::AnyOf(
            StartsWith("You have found a potential crew member that works for the local "
                       "security forces. However, you will have to pay for " +
                       his + " current contract's severance fee to secure " + his + " service."),
            StartsWith("An out of work mecenary has offered you " + his + " service. ")));
    ASSERT_TRUE(walker.Pick("Yes"));
    // The fee at progress 100 is 73, which leaves 27 of the 100 credits.
    EXPECT_EQ(RscControl::GetCredits(), 27);
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 5);
    EXPECT_EQ(KVCrewManager::GetCrewList().back(), candidate);
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre(Korvane_UI::UIText::WrapTextGain(candidate->name) +
                            " has joined your squad and is currently waiting for your "
                            "assignment."));
}

TEST_F(OfferTest, TheCrewOfferFollowsTheNeedForCrewUpToFourteen) {
    CrewOf(15);
    // The checks are repeated 50 times so that an answer hanging on a random draw would very
    // likely show itself. Fifteen members must refuse every time.
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(Enc<ENC_Offer_Crew>().CheckAvailability());
    // The crew is rebuilt before the hire time is written, so adding these members cannot disturb
    // the value set below.
    CrewOf(4);
    // Long after a late hire the need is certain; within three days of it there is none.
    KVCrewManager::instance->lastAddCrewTime = 12000;
    TimeControl::SetTotalMin(20000);
    ASSERT_EQ(KVCrewManager::NeedMoreCrew(), 1.0f);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Enc<ENC_Offer_Crew>().CheckAvailability());
    // Three days are 3 x 1440 = 4320 minutes, so 4319 is the last minute without a need.
    TimeControl::SetTotalMin(12000 + 4319);
    ASSERT_EQ(KVCrewManager::NeedMoreCrew(), 0.0f);
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(Enc<ENC_Offer_Crew>().CheckAvailability());
    // Going back to the later time shows that the answer follows the clock and that an earlier
    // refusal is not remembered.
    TimeControl::SetTotalMin(20000);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(Enc<ENC_Offer_Crew>().CheckAvailability());
}

TEST_F(OfferTest, WithEveryWeaponSchematicOwnedAModuleSchematicIsOffered) {
    // Owning every weapon schematic leaves modules as the only kind still missing, so each of the
    // ten offers below must be for a module.
    for (const auto& w : M::GetTemplateUnitWeaponList()) w->SetOwnedSchematic(true);
    ASSERT_TRUE(M::HasAllWeaponSchematic());
    ASSERT_FALSE(M::HasAllModuleSchematic());
    EXPECT_TRUE(Enc<ENC_Offer_ItemSchematic>().CheckAvailability());
    RscControl::ResetValue(1000, 0, 0);
    for (int i = 0; i < 10; ++i) {
        Open<ENC_Offer_ItemSchematic>();
        EXPECT_THAT(walker.ReadPages()[0],
                    EndsWith(" has offered to sell you an unidentified mech module schematic at "
                             "cheap.\n\nTake the offer?"));
        ASSERT_TRUE(walker.Pick("Yes"));
        EXPECT_THAT(walker.ReadPages(), ElementsAre("You have gained following schematic:"));
        EXPECT_TRUE(walker.Node()->showReward);
        ASSERT_EQ(RewardGenerator::GetRewardItemList().size(), 1u);
        EXPECT_EQ(RewardGenerator::GetRewardItemList()[0].rewardType, RewardItem::kindModule);
        EXPECT_TRUE(RewardGenerator::GetRewardItemList()[0].isSchematic);
        walker.Continue();
    }
    // Ten schematics at 10 credits each take 100 from the 1000.
    EXPECT_EQ(RscControl::GetCredits(), 900);
}

TEST_F(OfferTest, TheMechSchematicOfferNeverGivesAMechEvenWithAFullRoster) {
    // One completed quest opens this offer; emptying the list at the end closes it again.
    QuestManager::completedQuest.assign(1, 0);
    RosterOf(0);
    while (M::GetFirstEmptyUnitSlot() != -1) ASSERT_TRUE(M::GainNewUnit(14));
    // Counted once the roster is full, so a mech handed over in place of its schematic would
    // change the number or fail for want of a slot.
    const int mechs = M::GetPlayerUnitCount();
    ASSERT_TRUE(Enc<ENC_Offer_MechSchematic>().CheckAvailability());
    RscControl::ResetValue(100, 0, 0);
    Open<ENC_Offer_MechSchematic>();
    EXPECT_THAT(walker.ReadPages()[0],
                EndsWith(" has offered to sell you a mech schematic at a low price. \n\nAccept "
                         "the offer?"));
    ASSERT_TRUE(walker.Pick("Yes"));
    EXPECT_THAT(walker.ReadPages(), ElementsAre("You have gained a new mech schematic."));
    ASSERT_EQ(RewardGenerator::GetRewardItemList().size(), 1u);
    EXPECT_TRUE(RewardGenerator::GetRewardItemList()[0].isSchematic);
    EXPECT_EQ(RewardGenerator::GetRewardItemList()[0].rewardType, RewardItem::kindMech);
    EXPECT_EQ(M::GetPlayerUnitCount(), mechs);
    EXPECT_EQ(RscControl::GetCredits(), 70);
    QuestManager::completedQuest.clear();
    EXPECT_FALSE(Enc<ENC_Offer_MechSchematic>().CheckAvailability());
}

TEST_F(OfferTest, TheDamagedMechIsAWreckInItsOwnSlotAndNeedsAFreeSlot) {
    QuestManager::completedQuest.assign(1, 0);
    RosterOf(2);
    ASSERT_TRUE(Enc<ENC_Offer_Mech>().CheckAvailability());
    // The slot has to be looked up before the purchase, because the wreck goes into the first
    // empty one and fills it.
    const int slot = M::GetFirstEmptyUnitSlot();
    RscControl::ResetValue(60, 0, 0);
    Open<ENC_Offer_Mech>();
    EXPECT_THAT(walker.ReadPages()[0],
                EndsWith(" has offered to sell you a damaged mech at a low price. The catch, of "
                         "course, is that you will have to repair it before it's "
                         "operational.\n\nAccept the offer?"));
    ASSERT_TRUE(walker.Pick("Yes"));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("You have gained a new mech!\n\nYou will need to repair it before "
                            "you can deploy it to battle."));
    EXPECT_EQ(RscControl::GetCredits(), 10);
    ASSERT_TRUE(M::GetPlayerUnit(slot));
    // A status of -1 marks the wreck, against 1 for a sound mech. Checking both slots catches
    // damage applied to the wrong unit.
    EXPECT_EQ(M::GetPlayerUnit(slot)->status, -1.0f);
    EXPECT_EQ(M::GetPlayerUnit(0)->status, 1.0f) << "the squad's first mech is untouched";
    walker.Continue();

    // With every unlocked slot taken there is no place for the wreck.
    while (M::GetFirstEmptyUnitSlot() != -1) ASSERT_TRUE(M::GainNewUnit(14));
    // The slots run out before the roster reaches 13 mechs, so a full roster here does not mean a
    // large one.
    ASSERT_LT(M::GetPlayerUnitCount(), 13);
    EXPECT_FALSE(Enc<ENC_Offer_Mech>().CheckAvailability());
    QuestManager::completedQuest.clear();
    // There is room again, which leaves the missing completed quest as the reason for the refusal.
    RosterOf(2);
    EXPECT_FALSE(Enc<ENC_Offer_Mech>().CheckAvailability()) << "before the first contract";
}

TEST_F(OfferTest, TheItemOfferGivesAnItemOfTierTwoOrHigher) {
    MainControl::SetProgress(500.0f);
    RscControl::ResetValue(1000, 0, 0);
    for (int i = 0; i < 12; ++i) {
        Open<ENC_Offer_Item>();
        const std::string page = walker.ReadPages()[0];
        // The page promises a weapon or a module before payment. The answer is kept so that the
        // reward drawn after the purchase can be held to that promise.
        const bool weapon = page.find("unidentified mech weapon at cheap.") != std::string::npos;
        EXPECT_TRUE(weapon || page.find("unidentified mech module at cheap.") != std::string::npos)
            << page;
        ASSERT_TRUE(walker.Pick("Yes"));
        EXPECT_THAT(walker.ReadPages(), ElementsAre("You have gained following item:"));
        ASSERT_EQ(RewardGenerator::GetRewardItemList().size(), 1u);
        const RewardItem& item = RewardGenerator::GetRewardItemList()[0];
        EXPECT_EQ(item.rewardType, weapon ? RewardItem::kindWeapon : RewardItem::kindModule);
        EXPECT_FALSE(item.isSchematic);
        ASSERT_TRUE(item.item);
        EXPECT_GE(item.item->GetTier(), 2);
        walker.Continue();
    }
    // Twelve purchases at 30 come to 360, so 640 credits remain.
    EXPECT_EQ(RscControl::GetCredits(), 1000 - 12 * 30);
}

}  // namespace
}  // namespace Korvane
