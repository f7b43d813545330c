#include "core/RewardGenerator.h"

#include "core/KVCrew.h"
#include "core/KVItem.h"
#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/RosterFixture.h"
#include "core/RscControl.h"

#include "platform/Random.h"

#include "support/ArrangedDraws.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;
using R = RewardGenerator;
using namespace Korvane::testing;

class RewardGeneratorTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        Start(0);
        MainControl::SetDifficulty(1);
    }
    // Removes mechs from the roster until it holds `count`.
    static void ShrinkRoster(int count) {
        for (int slot = M::GetPlayerUnitLimit() - 1; slot >= 0; --slot)
            if (M::GetPlayerUnitCount() > count && M::GetPlayerUnit(slot)) M::RemoveUnit(slot);
    }
    // Every module offered from stage 1 on, so that a module reward at stage 1 draws only its
    // stage roll and its pick.
    static void ModulesFromStageOne() {
        for (const auto& t : M::GetTemplateUnitModuleList()) t->minStage = 1;
    }
    static int Dropped() {
        return R::rewardSupplies == 0  ? 0
               : R::rewardParts == 0   ? 1
               : R::rewardCredits == 0 ? 2
                                       : -1;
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

// Which resource a won battle leaves out: the supply weight is the larger of 2.5 and 2 % of the
// supplies held, parts and credits weigh 1 each. The draws before the drop are those of one
// item pass (pass, schematic roll, kind, stage roll, pick) and the second pass's roll.
TEST_F(RewardGeneratorTest, TheDroppedResourceFollowsTheSupplyWeight) {
    struct Row {
        int held;
        float drop;   // the weighted pick's draw, as a share of the total weight
        int dropped;  // 0 supplies, 1 parts, 2 credits
    };
    // 100 held: weights 2.5, 1, 1 of 4.5, so the bounds are 0.5556 and 0.7778.
    // 200 held: weights 4, 1, 1 of 6, so the bounds are 0.6667 and 0.8333.
    const Row rows[] = {{100, 0.5536f, 0}, {100, 0.5576f, 1}, {100, 0.7758f, 1}, {100, 0.7798f, 2},
                        {200, 0.6647f, 0}, {200, 0.6687f, 1}, {200, 0.8313f, 1}, {200, 0.8353f, 2}};
    ModulesFromStageOne();
    for (const Row& row : rows) {
        const int change = row.held - RscControl::GetSupplies();
        if (change > 0) RscControl::GainSupplies(change);
        if (change < 0) RscControl::SpendSupplies(-change);
        ASSERT_EQ(RscControl::GetSupplies(), row.held);
        // Stage 1 and three mechs: kind weights 0.05, 0.6, 0.4, so 0.06 to 0.6 picks a module.
        ArrangeDraws({AnyDraw(), ValueIn(0.3f, 1.0f), ValueIn(0.06f, 0.6f), ValueIn(0.3f, 1.0f),
                      AnyDraw(), ValueIn(0.61f, 1.0f), ValueNear(row.drop)});
        R::GenerateBattleWon(5, 20, 60, false);
        ASSERT_EQ(R::GetRewardItemList().size(), 1u);
        EXPECT_EQ(R::GetRewardItemList()[0].rewardType, RewardItem::kindModule);
        EXPECT_EQ(Dropped(), row.dropped) << row.held << " held, draw " << row.drop;
    }
}

// The Hoarder's extra: parts 2 to 4 and credits 5 to 12, both ends reached.
TEST_F(RewardGeneratorTest, TheHoarderBonusReachesBothEndsOfItsRanges) {
    AddOfficer(_CrewAssignment::Logistic, {_CPerkType::Hoarder});
    struct Row {
        int parts, credits;
    };
    for (const Row& row : {Row{2, 5}, Row{4, 12}, Row{3, 8}}) {
        ArrangeDraws({IntIs(2, 5, row.parts), IntIs(5, 13, row.credits)});
        R::GenerateHoarderBonus();
        EXPECT_EQ(R::hoarderParts, row.parts);
        EXPECT_EQ(R::hoarderCredits, row.credits);
    }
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

// The mech weight of a pass: the asked 0.05 plus max(0, ((stage - 1) x 1.5 + 3 - mechs) x 0.05)
// while the roster has room. The kind draw is the pass's third (after the pass and schematic
// rolls); it picks a mech just below weight / total and a module just above.
TEST_F(RewardGeneratorTest, TheMechWeightGrowsWithTheStageAndShrinksWithTheRoster) {
    struct Row {
        int stage, mechs;
        float weight;
    };
    const Row rows[] = {{3, 2, 0.25f}, {2, 1, 0.225f}, {1, 3, 0.05f}, {1, 5, 0.05f}};
    for (const Row& row : rows) {
        SetStage(row.stage);
        ShrinkRoster(row.mechs);
        FillRoster(row.mechs);
        ASSERT_EQ(M::GetPlayerUnitCount(), row.mechs);
        const float bound = row.weight / (row.weight + 1.0f);
        for (const auto& [share, kind] : {std::pair{bound - 0.002f, RewardItem::kindMech},
                                          std::pair{bound + 0.002f, RewardItem::kindModule}}) {
            ArrangeDraws({AnyDraw(), AnyDraw(), ValueNear(share)});
            const auto list = R::Generate(1, false, 0.05f, 0.6f, 0.4f, false, 0);
            ASSERT_EQ(list.size(), 1u) << "stage " << row.stage << ", " << row.mechs << " mechs";
            EXPECT_EQ(list[0].rewardType, kind)
                << "stage " << row.stage << ", " << row.mechs << " mechs, draw " << share;
            ShrinkRoster(row.mechs);  // a mech reward joined the roster
        }
    }
}

// The stage an item reward is drawn at: one lower with chance 0.65, or for a won battle one
// higher with chance 0.25, never below 1. The roll is the first draw.
TEST_F(RewardGeneratorTest, TheRewardStageRollsDownOrForAWonBattleUp) {
    struct Row {
        bool battleWon;
        int stage;
        float roll;
        int drawnAt;
    };
    const Row rows[] = {{false, 2, 0.649f, 1}, {false, 2, 0.651f, 2}, {false, 1, 0.1f, 1},
                        {false, 3, 0.649f, 2}, {true, 2, 0.249f, 3},  {true, 2, 0.251f, 2}};
    for (const Row& row : rows) {
        SetStage(row.stage);
        R::generateForBattleWon = row.battleWon;
        ArrangeDraws({ValueNear(row.roll)});
        const int before = CountLog(engine::LogLevel::Info, "GenerateRewardItem   stage-" +
                                                                std::to_string(row.drawnAt) + " ");
        R::GenerateRewardModule(false, false);
        EXPECT_EQ(CountLog(engine::LogLevel::Info,
                           "GenerateRewardItem   stage-" + std::to_string(row.drawnAt) + " "),
                  before + 1)
            << (row.battleWon ? "won battle" : "other reward") << ", stage " << row.stage
            << ", roll " << row.roll;
    }
    R::generateForBattleWon = false;
}

// The second pass of a call takes place when its roll is below 1.15 - 0.55 = 0.6; the first
// one always, even at a roll of exactly 1. Module weights only, at stage 1, so each pass draws
// its roll, the schematic roll, the kind, the stage roll and the pick.
TEST_F(RewardGeneratorTest, TheSecondPassComesWithChanceSixTenths) {
    struct Row {
        float first, second;
        std::size_t rewards;
    };
    const Row rows[] = {{1.0f, 0.599f, 2}, {0.5f, 0.599f, 2}, {0.5f, 0.601f, 1}, {1.0f, 0.9f, 1}};
    ModulesFromStageOne();
    for (const Row& row : rows) {
        ArrangeDraws({row.first == 1.0f ? ValueIn(1.0f, 1.0f) : ValueNear(row.first), AnyDraw(),
                      AnyDraw(), AnyDraw(), AnyDraw(), ValueNear(row.second)});
        EXPECT_EQ(R::Generate(2, false, 0, 1, 0, false, 0).size(), row.rewards)
            << "rolls " << row.first << ", " << row.second;
    }
}

// A call has at most one schematic pass unless schematics are forced: the pass whose roll is
// below 0.25 is one, and it closes the door for the passes after it, while a pass that was no
// schematic pass leaves it open.
TEST_F(RewardGeneratorTest, OnlyOnePassOfACallIsASchematicPass) {
    struct Row {
        float firstRoll, secondRoll;
        bool firstSchematic, secondSchematic;
    };
    const Row rows[] = {{0.2f, 0.2f, true, false},
                        {0.2f, 0.3f, true, false},
                        {0.3f, 0.2f, false, true},
                        {0.3f, 0.3f, false, false}};
    ModulesFromStageOne();
    for (const Row& row : rows) {
        // Pass, schematic roll, kind, stage roll, pick; then the same for the second pass.
        ArrangeDraws({AnyDraw(), ValueNear(row.firstRoll), AnyDraw(), AnyDraw(), AnyDraw(),
                      ValueIn(0.0f, 0.59f), ValueNear(row.secondRoll)});
        const auto list = R::Generate(2, true, 0, 1, 0, false, 0);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].isSchematic, row.firstSchematic)
            << row.firstRoll << ", " << row.secondRoll;
        EXPECT_EQ(list[1].isSchematic, row.secondSchematic)
            << row.firstRoll << ", " << row.secondRoll;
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
