#include "core/RewardGenerator.h"

#include "core/KVCrew.h"
#include "core/KVItem.h"
#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/RosterFixture.h"
#include "core/RscControl.h"

#include "platform/Random.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;
using R = RewardGenerator;

class RewardGeneratorTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        Start(0);
        MainControl::SetDifficulty(1);
    }
    static void OwnAllSchematics() {
        for (const auto& t : M::GetTemplateUnitModuleList()) t->SetOwnedSchematic(true);
        for (const auto& t : M::GetTemplateUnitWeaponList()) t->SetOwnedSchematic(true);
        for (const auto& t : M::GetTemplateUnitList()) t->SetOwnedSchematic(true);
    }
};

// ---- Battle won -----------------------------------------------------------------------------

TEST_F(RewardGeneratorTest, AWonBattleAtStageOnePaysInTheStatedRanges) {
    EXPECT_FLOAT_EQ(R::GetRwdMultiplier(), 1.15f);
    std::set<int> supplies;
    int minParts = 1000, maxParts = 0, minCredits = 1000, maxCredits = 0;
    for (int seed = 0; seed < 400; ++seed) {
        engine::Random::InitState(seed);
        R::GenerateBattleWon(5, 20, 60, false);
        const int s = R::rewardSupplies, p = R::rewardParts, c = R::rewardCredits;
        ASSERT_EQ((s == 0) + (p == 0) + (c == 0), 1) << seed;
        if (s) supplies.insert(s);
        if (p) {
            minParts = std::min(minParts, p);
            maxParts = std::max(maxParts, p);
        }
        if (c) {
            minCredits = std::min(minCredits, c);
            maxCredits = std::max(maxCredits, c);
        }
        EXPECT_FALSE(R::generateForBattleWon);
        EXPECT_LE(R::GetRewardItemList().size(), 2u);
    }
    EXPECT_EQ(supplies, (std::set<int>{1, 2, 3, 5}));
    EXPECT_EQ(minParts, 12);
    EXPECT_EQ(maxParts, 23);
    EXPECT_GE(minCredits, 34);
    EXPECT_LE(minCredits, 36);
    EXPECT_GE(maxCredits, 67);
    EXPECT_LE(maxCredits, 69);
    EXPECT_EQ(R::hoarderParts + R::hoarderCredits, 0);
}

TEST_F(RewardGeneratorTest, ARaidPaysPartsAndCreditsAndNoSupplies) {
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        R::GenerateBattleWon(0, 20, 60, true);
        EXPECT_EQ(R::rewardSupplies, 0);
        EXPECT_GE(R::rewardParts, 12);
        EXPECT_GE(R::rewardCredits, 34);
        EXPECT_LE(R::GetRewardItemList().size(), 1u);
    }
}

TEST_F(RewardGeneratorTest, ALongVoyageTriplesTheBaseBeforeTheMultiplier) {
    MainControl::SetLongVoyage(true);
    int lo = 1000, hi = 0;
    for (int i = 0; i < 400; ++i) {
        const int c = R::GenerateCredits(180);
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    // 60 to 90 credits before the 1.15 of stage 1.
    EXPECT_GE(lo, 69);
    EXPECT_LE(hi, 104);
    EXPECT_GT(hi, 100);
    EXPECT_EQ(R::GenerateSupplies(1), 1);
    EXPECT_EQ(R::GenerateSupplies(0), 0);
    EXPECT_EQ(R::GenerateParts(-3), 0);
}

TEST_F(RewardGeneratorTest, TheHoarderAddsPartsAndCreditsWhenCashedIn) {
    AddOfficer(_CrewAssignment::Logistic, {_CPerkType::Hoarder});
    R::GenerateBattleWon(0, 20, 60, true);
    EXPECT_GE(R::hoarderParts, 2);
    EXPECT_LE(R::hoarderParts, 4);
    EXPECT_GE(R::hoarderCredits, 5);
    EXPECT_LE(R::hoarderCredits, 12);
    ASSERT_TRUE(R::HasReward());
    const int parts = RscControl::GetParts() + R::rewardParts + R::hoarderParts;
    const int credits = RscControl::GetCredits() + R::rewardCredits + R::hoarderCredits;
    R::CacheRscReward();
    EXPECT_EQ(RscControl::GetParts(), parts);
    EXPECT_EQ(RscControl::GetCredits(), credits);
    EXPECT_EQ(R::rewardParts + R::rewardCredits + R::rewardSupplies, 0);
}

TEST_F(RewardGeneratorTest, ASurrenderOrALossSetsThePendingRewards) {
    R::SetRscGain(3, 4, 5);
    EXPECT_TRUE(R::HasReward());
    R::ClearBattleReward();
    EXPECT_EQ(R::rewardParts, 0);
    EXPECT_TRUE(R::GetRewardItemList().empty());
    R::SetRscGain(0, 0, 0);
    EXPECT_FALSE(R::HasReward());
}

// ---- Item rewards ---------------------------------------------------------------------------

TEST_F(RewardGeneratorTest, AtMostTwoRewardsAreGrantedAtOnce) {
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        const auto& list = R::Generate(3, false, 0, 0, 0, false, 0);
        EXPECT_GE(list.size(), 1u);
        EXPECT_LE(list.size(), 2u);
        if (list.size() == 2 && list[0].rewardType == list[1].rewardType) {
            EXPECT_NE(list[0].GetID(), list[1].GetID()) << "the same item is not given twice";
        }
    }
}

TEST_F(RewardGeneratorTest, RewardsAreGrantedAsTheyAreListed) {
    const auto& list = R::Generate(1, false, 0, 1, 0, false, 0);
    ASSERT_EQ(list.size(), 1u);
    const RewardItem& reward = list[0];
    EXPECT_EQ(reward.rewardType, RewardItem::kindModule);
    EXPECT_FALSE(reward.isSchematic);
    const auto module = M::GetTemplateUnitModule(reward.GetID());
    EXPECT_GE(module->StockCount(), 1);
    EXPECT_TRUE(module->Known());

    const auto forced = R::Generate(1, false, 0, 0, 1, true, 0);
    ASSERT_EQ(forced.size(), 1u);
    EXPECT_TRUE(forced[0].isSchematic);
    EXPECT_TRUE(M::GetTemplateUnitWeapon(forced[0].GetID())->OwnedSchematic());
    EXPECT_EQ(RewardItem(0, false, nullptr).GetID(), -1);
}

TEST_F(RewardGeneratorTest, AFullRosterGetsNoMechs) {
    FillRoster(12);
    for (int seed = 0; seed < 30; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_TRUE(R::Generate(2, false, 1, 0, 0, false, 0).empty());
    }
    M::RemoveUnit(6);
    const auto& list = R::Generate(1, false, 1, 0, 0, false, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].rewardType, RewardItem::kindMech);
    EXPECT_EQ(M::GetPlayerUnitCount(), 12);
    EXPECT_EQ(M::GetPlayerUnit(6)->ID, list[0].GetID());
}

TEST_F(RewardGeneratorTest, AFamilyWithNothingEligibleGivesNothing) {
    EXPECT_TRUE(R::Generate(2, false, 0, 1, 0, false, 4).empty()) << "no module of tier 4";
    for (const auto& t : M::GetTemplateUnitWeaponList()) t->minStage = 5;
    EXPECT_FALSE(R::GenerateRewardWeapon(false, false).has_value());
    EXPECT_GE(CountLog(engine::LogLevel::Info, "no item available?"), 2);
}

TEST_F(RewardGeneratorTest, ASchematicRewardFallsBackToTheItem) {
    OwnAllSchematics();
    const auto reward = R::GenerateRewardModule(true, true);
    ASSERT_TRUE(reward.has_value());
    EXPECT_FALSE(reward->isSchematic);
    EXPECT_GE(M::GetTemplateUnitModule(reward->GetID())->StockCount(), 1);

    // A schematic pass over complete families is an item pass.
    const auto& list = R::Generate(1, true, 0, 1, 1, true, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].isSchematic);
}

TEST_F(RewardGeneratorTest, ItemsFarBelowTheStageDropOut) {
    SetStage(5);
    R::generateForBattleWon = true;  // the stage is then 5 or 6, never lower
    // Four or more stages below: always out. One below: out with chance 0.25.
    for (const auto& t : M::GetTemplateUnitModuleList()) t->minStage = 1;
    M::GetTemplateUnitModule(20)->minStage = 5;
    int given = 0;
    for (int i = 0; i < 60; ++i) {
        const auto reward = R::GenerateRewardModule(false, false);
        if (!reward) continue;
        ++given;
        EXPECT_EQ(reward->GetID(), 20);
    }
    EXPECT_GT(given, 35);
    EXPECT_LT(given, 60);
    R::generateForBattleWon = false;
}

TEST_F(RewardGeneratorTest, ExcludedIdsAreNotDrawn) {
    std::vector<std::int32_t> excluded;
    for (int t = 0; t < 48; ++t)
        if (t != 9) excluded.push_back(t);
    for (int i = 0; i < 10; ++i) {
        const auto reward = R::GenerateRewardModule(false, false, excluded);
        if (reward) {
            EXPECT_EQ(reward->GetID(), 9);
        }
    }
}

// ---- Sponsor mechs --------------------------------------------------------------------------

TEST_F(RewardGeneratorTest, SponsorMechsComeFromTheSponsorsMaker) {
    ASSERT_TRUE(R::GenerateFactionMech(false));
    ASSERT_EQ(R::GetRewardItemList().size(), 1u);
    const RewardItem& reward = R::GetRewardItemList()[0];
    EXPECT_EQ(reward.item->GetManufacturer(), 0);
    EXPECT_EQ(M::GetPlayerUnitCount(), 4);
    EXPECT_EQ(M::GetPlayerUnit(5)->ID, reward.GetID());

    ASSERT_TRUE(R::GenerateFactionMech(true));
    const RewardItem& schematic = R::GetRewardItemList()[0];
    EXPECT_TRUE(schematic.isSchematic);
    EXPECT_TRUE(schematic.item->OwnedSchematic());

    OwnAllSchematics();
    EXPECT_FALSE(R::GenerateFactionMech(true));
    EXPECT_TRUE(R::GetRewardItemList().empty());
    FillRoster(12);
    EXPECT_FALSE(R::GenerateFactionMech(false)) << "no bay to put it in";
}

}  // namespace
}  // namespace Korvane
