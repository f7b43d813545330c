// The hostile-force generator of the game scene: caps, replay, faction filter, replacements and
// stat bonuses.
#include "encounters/BattleGenerator.h"

#include "core/KVUnitAI.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"

#include "platform/Random.h"
#include "platform/Settings.h"

#include "encounters/EncounterFixture.h"
#include "support/ArrangedDraws.h"

#include <algorithm>

namespace Korvane {
namespace {

using engine::LogLevel;
using namespace Korvane::testing;
using Kind = BattleGenerator::KindPtr;

// Checks the hostile-force generator through its static calls, with the result read back from the
// static hostileList. Some tests run a whole generation and compare or count what it leaves there;
// others put cloned units into that list by hand and run a single step on them, the stat bonus or
// the replacement of surplus turrets. Randomness is held by seeding or by arranging the draws,
// which has to come before the call that uses them.
class BattleGeneratorTest : public EncounterTest {
protected:
    BattleGenerator& Generator() { return *BattleGenerator::instance; }
    Kind Find(const std::function<bool(const KVUnitAI&)>& pred) {
        for (const Kind& k : Generator().allKVUnitList)
            if (pred(*k)) return k;
        ADD_FAILURE() << "no such kind in the catalogue";
        return nullptr;
    }
    // What a unit of the force is, as the battle would build it.
    static std::string Describe(const KVUnitAI& u) {
        // One plus sign per ability: two units with equally many but different abilities describe
        // alike.
        const std::string abilities(u.abilityList.size(), '+');
        return u.name + " h" + std::to_string(u.hull) + " s" + std::to_string(u.shield) + " a" +
               std::to_string(u.attack) + " d" + std::to_string(u.defend) + abilities;
    }
    // Copies the force into plain strings, so a snapshot outlives the clearing of the list and two
    // generations can be compared by value.
    static std::vector<std::string> Force() {
        std::vector<std::string> out;
        for (const Kind& k : BattleGenerator::hostileList) out.push_back(Describe(*k));
        return out;
    }
};

TEST_F(BattleGeneratorTest, TheCatalogueHoldsTheSceneKindsThenEveryChassis) {
    ASSERT_TRUE(BattleGenerator::instance);
    const auto& list = Generator().allKVUnitList;
    // Five drone kinds (the mine second), four turret kinds, then the chassis.
    ASSERT_EQ(list.size(), 9u + KVUnitManager::GetTemplateUnitList().size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->ID, static_cast<int>(i));
    EXPECT_TRUE(list[1]->IsKamikaze());
    // Places 4, 5 and 9 are the borders: the last of the five drone kinds, the first turret and
    // the first chassis.
    EXPECT_FALSE(list[4]->IsTurret());
    EXPECT_TRUE(list[5]->IsTurret());
    EXPECT_TRUE(list[9]->IsMech());
}

TEST_F(BattleGeneratorTest, TheUnitCapGrowsWithWonBattles) {
    const std::vector<std::pair<int, int>> cases = {{0, 3},  {2, 3},  {3, 4}, {12, 5},
                                                    {13, 6}, {35, 7}, {36, 8}};
    // The pairs sit on both sides of a step: 2 and 3 wins give 3 and 4, 12 and 13 give 5 and 6, 35
    // and 36 give 7 and 8.
    for (const auto& [won, cap] : cases) {
        EXPECT_EQ(BattleGenerator::GetUnitCap(won), cap) << won << " wins";
        MainControl::SetTotalBattleCount(won);
        MainControl::SetProgress(900.0f);  // a budget of 12 whatever the draw
        BattleGenerator::GenerateHostile(7, 3.0f, {1, 0, 1, 1});
        const auto& force = BattleGenerator::hostileList;
        const auto mines = std::count_if(force.begin(), force.end(),
                                         [](const Kind& k) { return k->IsKamikaze(); });
        EXPECT_LE(static_cast<int>(force.size() - mines), cap) << won << " wins";
    }
}

TEST_F(BattleGeneratorTest, AResumedBattleDrawsTheSameForceUnitForUnit) {
    MainControl::SetTotalBattleCount(14);
    MainControl::SetProgress(250.0f);
    // A random faction is asked for, so the replay has to bring back the faction drawn as well as
    // the units.
    BattleGenerator::GenerateHostile(_Fac::Rand, 1.3f, {1.0f, 0.0f, 0.5f, 0.25f});
    const std::vector<std::string> first = Force();
    const int faction = BattleGenerator::GetCurrentFaction();
    ASSERT_FALSE(first.empty());

    BattleGenerator::ClearHostileList();
    engine::Random::InitState(4242);  // whatever the generator did since
    MainControl::loadingBattle = true;
    // The list is empty before the resume, so the match below can't come from units left over.
    EXPECT_EQ(Force(), std::vector<std::string>{});
    BattleGenerator::GetHostileList();  // a resumed battle asks with no inputs of its own
    EXPECT_EQ(Force(), first);
    EXPECT_EQ(BattleGenerator::GetCurrentFaction(), faction);
}

TEST_F(BattleGeneratorTest, AResumeWithoutUsableSettingsGeneratesAfresh) {
    for (const std::string broken : {"missing", "seed"}) {
        BattleGenerator::GenerateHostile(2, 1.0f, {1, 0, 0, 1});
        // Two kinds of damage: a stored input that is gone, and a stored random state that is
        // there but can't be read.
        if (broken == "missing")
            engine::Settings::DeleteKey("KVB_Gen_difMul");
        else
            engine::Settings::SetString("KVB_RandSeedUnit", "{\"s0\":\"x\"}");
        BattleGenerator::ClearHostileList();
        MainControl::loadingBattle = true;
        EXPECT_FALSE(BattleGenerator::GetHostileList().empty()) << broken;
        // The force was first made for faction 2; ending at 12 shows that the stored faction isn't
        // taken over.
        EXPECT_EQ(BattleGenerator::GetCurrentFaction(), 12) << broken;
        MainControl::loadingBattle = false;
    }
    EXPECT_EQ(CountLog(LogLevel::Warning, "generated afresh"), 2);
}

TEST_F(BattleGeneratorTest, AFederationForceKeepsToItsBaseFaction) {
    MainControl::SetTotalBattleCount(20);
    for (int seed = 0; seed < 10; ++seed) {
        engine::Random::InitState(seed);
        BattleGenerator::GenerateHostile(_Fac::Federation, 1.5f, {1, 1, 1, 1});
        for (const Kind& k : BattleGenerator::hostileList) {
            // A kind can have several base factions; it is enough that 0 is one of them.
            const auto bases = k->GetBaseFaction();
            EXPECT_NE(std::find(bases.begin(), bases.end(), 0), bases.end()) << k->name;
        }
    }
}

TEST_F(BattleGeneratorTest, AShieldBonusOfOneBecomesTwoAndAMineGetsNone) {
    const Kind drone = Find([](const KVUnitAI& k) {
        return k.IsDrone() && !k.IsKamikaze() && k.GetAIType() == _AIUnitType::Default;
    });
    const Kind mine = Find([](const KVUnitAI& k) { return k.IsKamikaze(); });
    // Stage 1 and a multiplier of 0.5: a shield pool of 2 - 1 = 1 for the first drone.
    BattleGenerator::hostileList = {drone->Clone(), mine->Clone()};
    // A shield above zero, so that a mine left alone (4) can be told from one that was stripped
    // (0).
    BattleGenerator::hostileList[1]->shield = 4;
    ArrangeDraws({IntIs(1, 5, 1)});
    BattleGenerator::ApplyStatBonus(0.5f);
    EXPECT_EQ(BattleGenerator::hostileList[0]->shield, 2);
    EXPECT_EQ(BattleGenerator::hostileList[1]->shield, 4) << "the pool is spent";

    BattleGenerator::hostileList = {mine->Clone()};
    BattleGenerator::hostileList[0]->shield = 4;
    ArrangeDraws({IntIs(1, 5, 1)});
    // Here the mine is the only unit, and the bonus step leaves it at 0 instead of the 4 it was
    // given.
    BattleGenerator::ApplyStatBonus(2.0f);
    EXPECT_EQ(BattleGenerator::hostileList[0]->shield, 0);
}

TEST_F(BattleGeneratorTest, SurplusTurretsAreReplacedByPosition) {
    const Kind turret = Find([](const KVUnitAI& k) { return k.IsTurret(); });
    const Kind drone = Find([](const KVUnitAI& k) { return k.IsDrone() && !k.IsKamikaze(); });
    // One letter per unit: T is a turret, any other letter a drone. Each place gets its own clone,
    // and the old force is dropped first.
    auto make = [&](const std::string& pattern) {
        BattleGenerator::hostileList.clear();
        for (const char c : pattern)
            BattleGenerator::hostileList.push_back(c == 'T' ? turret->Clone() : drone->Clone());
    };
    auto turrets = [] {
        return std::count_if(BattleGenerator::hostileList.begin(),
                             BattleGenerator::hostileList.end(),
                             [](const Kind& k) { return k->IsTurret(); });
    };
    // Four turrets of six: each turret examined in the first pass is replaced; the one that
    // moves into an examined place waits, and the share is then below a half.
    make("TXTXTT");
    // The turret is offered at the same weight as the drone, so the count below also shows that a
    // turret doesn't stand in for a turret.
    std::vector<Kind> candidates{turret, drone};
    std::vector<float> weights{1.0f, 1.0f};
    BattleGenerator::ReplaceSurplus(candidates, weights, true);
    EXPECT_EQ(BattleGenerator::hostileList.size(), 6u);
    EXPECT_EQ(turrets(), 1);

    // With no candidate that could stand in, the force stays as drawn.
    make("TTTX");
    std::vector<Kind> onlyTurrets{turret};
    std::vector<float> one{1.0f};
    BattleGenerator::ReplaceSurplus(onlyTurrets, one, true);
    EXPECT_EQ(turrets(), 3);
}

TEST_F(BattleGeneratorTest, DronesForTheSpawnAbilityAndFactionIndices) {
    const Kind spawned = BattleGenerator::GetDrone(7);
    ASSERT_TRUE(spawned);
    EXPECT_TRUE(spawned->IsDrone());
    // Neither value names a fixed faction, so each is resolved to one in the range 4 to 11;
    // Syndicate has its own index, 3.
    for (const _Fac fac : {_Fac::Rand, static_cast<_Fac>(-1)}) {
        const int idx = BattleGenerator::GetFactionIdx(fac);
        EXPECT_GE(idx, 4);
        EXPECT_LE(idx, 11);
    }
    EXPECT_EQ(BattleGenerator::GetFactionIdx(_Fac::Syndicate), 3);
}

}  // namespace
}  // namespace Korvane
