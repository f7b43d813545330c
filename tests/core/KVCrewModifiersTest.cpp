/*
 * Checks the numbers that the crew contributes to the rest of the game. Some come from perks,
 * which count only while their holder is officer of the matching department; others grow with a
 * department's skill total, in which the officer counts twice. Most queries with a base variant
 * combine the two, so the tests look at perks alone, totals alone and then both together, and
 * finish with training cost, where a perk meets the player's faction. Cases share one manager, so
 * each loop has to clear the posts left by the previous case.
 */
#include "core/KVCrewManager.h"

#include "core/CrewManagerFixture.h"
#include "core/MainControl.h"

#include <functional>
#include <set>

namespace Korvane {
namespace {

using M = KVCrewManager;
using P = _CPerkType;
using KVCrewModifiersTest = CrewManagerTest;

// The department a perk counts for when its holder is that department's officer.
_CrewAssignment DepartmentOf(P type) {
    // Reads the department from a throwaway perk, so the tables below need no department column.
    // Trainer, for example, yields Logistic.
    return KVCrewPerk(static_cast<int>(type)).requirement;
}

// Each query is read three times: with the holder in the crew but without a post, with the holder
// as the right officer, and after the holder has left. The last reading catches a perk that stays
// active after its officer is gone.
TEST_F(KVCrewModifiersTest, EveryPerkQueryAnswersItsValueOnlyWhileActive) {
    // The queries return bool, int or float, so all are widened to double to fit one table. A bool
    // therefore appears as 0 or 1. The comparison goes back to float, because a float such as
    // 0.04f is not equal to the double 0.04 after widening.
    struct Case {
        P perk;
        std::function<double()> query;
        double active;
        double inactive;
    };
    // The inactive value depends on how a number is used: Trainer, Scientific, MechBuilder and
    // MechModder are plain factors and rest at 1, while the others rest at 0. RapidRetrival is
    // negative because it shortens a wait.
    const Case cases[] = {
        {P::Tactician, [] { return M::GetTacticianBonus(); }, 0.04, 0},
        {P::Defensive, [] { return M::GetDefensiveDefendBonus(); }, 15, 0},
        {P::Defensive, [] { return M::GetDefensiveCritPenalty(); }, 0.05, 0},
        {P::Offensive, [] { return M::GetOffensiveAttackBonus(); }, 15, 0},
        {P::Offensive, [] { return M::GetOffensiveCritPenalty(); }, 0.05, 0},
        {P::CounterAttack, [] { return M::GetCounterAttackBonus(); }, 20, 0},
        {P::Retaliation, [] { return M::GetRetaliationBonus(); }, 12, 0},
        {P::MechHunter, [] { return M::GetMechHunterAttackBonus(); }, 10, 0},
        {P::MechHunter, [] { return M::GetMechHunterCritBonus(); }, 0.2, 0},
        {P::DroneHunter, [] { return M::GetDroneHunterAttackBonus(); }, 20, 0},
        {P::ShieldBreaker, [] { return M::GetShieldBreakerAttackBonus(); }, 10, 0},
        {P::ShieldBreaker, [] { return M::GetShieldBreakerCritBonus(); }, 0.2, 0},
        {P::Greedy, [] { return M::GetGreedyMultiplier(); }, 0.15, 0},
        {P::BargainHunter, [] { return M::GetBargainHunterMultiplier(); }, 0.25, 0},
        {P::Trainer, [] { return M::GetTrainerMultiplier(); }, 0.8, 1},
        {P::Resourceful, [] { return M::HasResourceful(); }, 1, 0},
        {P::Scientific, [] { return M::GetScientificMultiplier(); }, 0.75, 1},
        {P::Hoarder, [] { return M::HasHoarder(); }, 1, 0},
        {P::Restorative, [] { return M::HasRestorative(); }, 1, 0},
        {P::Perseverance, [] { return M::GetPerseveranceModifier(); }, 2, 0},
        {P::ShieldBooster, [] { return M::GetShieldBoosterBonus(); }, 1, 0},
        {P::MechBuilder, [] { return M::GetMechBuilderMultiplier(); }, 0.85, 1},
        {P::MechModder, [] { return M::GetMechModderMultiplier(); }, 0.75, 1},
        {P::PatchWork, [] { return M::GetPatchWorkMultiplier(); }, 0.5, 0},
        {P::WeaponAugSH, [] { return M::GetWeaponAugSHBonus(); }, 1, 0},
        {P::WeaponAugHP, [] { return M::GetWeaponAugHPBonus(); }, 1, 0},
        {P::SpeedyRepair, [] { return M::GetSpeedyRepairMultiplier(); }, 0.2, 0},
        {P::ExpertSalvager, [] { return M::GetSalvageWithItemChance(); }, 0.5, 0},
        {P::EvasiveManeuver, [] { return M::HasEvasiveManeuver(); }, 1, 0},
        {P::TreasureHunter, [] { return M::GetPreRevealPOICount(); }, 1, 0},
        {P::TacticalSupport, [] { return M::GetTaciticalSupportModifier(); }, 15, 0},
        {P::BattleAnalysis, [] { return M::HasCombatAnalysis(); }, 1, 0},
        {P::RadarOperator, [] { return M::GetRadarOperatorMultiplier(); }, 0.5, 0},
        {P::RapidRetrival, [] { return M::GetRetreatCDModifier(); }, -2, 0},
        {P::PowerSaving, [] { return M::GetPowerSavingMultiplier(); }, 0.15, 0},
        {P::TacticalAwareness, [] { return M::GetTacticalAwarenessBonus(); }, 15, 0},
        {P::CloseCombatant, [] { return M::HasCloseCombatant(); }, 1, 0},
        {P::CloseCombatant, [] { return M::GetCloseCombatantBonus(); }, 15, 0},
        {P::Scrounger, [] { return M::HasScrounger(); }, 1, 0},
        {P::Looter, [] { return M::HasLooter(); }, 1, 0},
        {P::PenetrativeStrike, [] { return M::GetPenetrativeStrikeBonus(); }, 0.5, 0},
        {P::FailSafe, [] { return M::GetFailSafeBonus(); }, 10, 0},
        {P::VictoryRush, [] { return M::HasVictoryRush(); }, 1, 0},
        {P::SafetyFirst, [] { return M::GetSafetyFirstBonus(); }, 15, 0},
    };
    std::set<int> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(CPerkTypeName(static_cast<int>(c.perk)));
        covered.insert(static_cast<int>(c.perk));
        const CrewPtr holder = Member({static_cast<int>(c.perk)});
        EXPECT_FLOAT_EQ(static_cast<float>(c.query()), static_cast<float>(c.inactive));
        M::AssignCrew(holder, DepartmentOf(c.perk), 0);
        EXPECT_FLOAT_EQ(static_cast<float>(c.query()), static_cast<float>(c.active));
        // Removing the holder from the crew, and not just from the post, lets the next case start
        // with an empty crew.
        M::RemoveCrew(holder);
        EXPECT_FLOAT_EQ(static_cast<float>(c.query()), static_cast<float>(c.inactive));
    }
    // A set counts a perk with several queries once, so this fails when a perk type is added
    // without a row in the table.
    EXPECT_EQ(covered.size(), static_cast<std::size_t>(kCPerkTypeCount));
}

TEST_F(KVCrewModifiersTest, DepartmentBonusesScaleWithTheTotals) {
    // One officer per department with skill s counts 2 x s.
    struct Case {
        int skill;  // each department's total is twice this
        float speed, radar, upkeep, credit, repair, build;
        int attack;
    };
    // Each bonus is linear in the total. Skill 125 gives a total of 250: speed is 1 + 250 x 0.0014
    // = 1.35, upkeep is 1 - 250 x 0.0006 = 0.85, and attack is 250 x 0.07 = 17.5. The two rows
    // that end in a half differ in direction, so they tell rounding to even from rounding up.
    const Case cases[] = {
        {0, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0},
        {125, 1.35f, 1.5f, 0.85f, 0.125f, 1.2f, 1.125f, 18},  // 17.5 rounds to even 18
        {250, 1.7f, 2.0f, 0.7f, 0.25f, 1.4f, 1.25f, 35},
        {75, 1.21f, 1.3f, 0.91f, 0.075f, 1.12f, 1.075f, 10},  // 10.5 rounds to even 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        for (const CrewPtr& m : M::GetCrewList()) M::RemoveCrewAssignment(m);
        manager->crewList.clear();
        // The zero row runs without any officer, so it covers empty departments rather than
        // members with no skill.
        if (c.skill > 0) {
            // Each officer has only the skill of its own department. A total that read a different
            // skill would be 0 and leave the bonus at its base value.
            M::AssignCrew(Member(c.skill, 0, 0, 0), A::Navigation, 0);
            M::AssignCrew(Member(0, 0, c.skill, 0), A::Logistic, 0);
            M::AssignCrew(Member(0, 0, 0, c.skill), A::Engineering, 0);
            M::AssignCrew(Member(0, c.skill, 0, 0), A::Combat, 0);
        }
        EXPECT_FLOAT_EQ(M::GetBaseShipSpeedMultiplier(), c.speed);
        // No one here has a perk, so each query must equal its base variant. The perk's share is
        // tested separately below.
        EXPECT_FLOAT_EQ(M::GetShipSpeedMultiplier(), c.speed);
        EXPECT_FLOAT_EQ(M::GetBaseShipRadarMultiplier(), c.radar);
        EXPECT_FLOAT_EQ(M::GetBaseUpkeepMultiplier(), c.upkeep);
        EXPECT_FLOAT_EQ(M::GetUpkeepMultiplier(), c.upkeep);
        EXPECT_FLOAT_EQ(M::GetBaseCreditGainMultiplier(), c.credit);
        EXPECT_FLOAT_EQ(M::GetCreditGainMultiplier(), c.credit);
        EXPECT_FLOAT_EQ(M::GetBaseRepairMultiplier(), c.repair);
        EXPECT_FLOAT_EQ(M::GetRepairMultiplier(), c.repair);
        EXPECT_FLOAT_EQ(M::GetBaseBuildSpeedMultiplier(), c.build);
        for (int type : {1, 2, 3}) EXPECT_FLOAT_EQ(M::GetBuildSpeedMultiplier(type), c.build);
        EXPECT_EQ(M::GetBaseAttackMod(), c.attack);
        EXPECT_EQ(M::GetAttackMod(), c.attack);
        EXPECT_EQ(M::GetBaseDefendMod(), c.attack);
        EXPECT_EQ(M::GetDefendMod(), c.attack);
    }
}

TEST_F(KVCrewModifiersTest, PerksAddToTheDepartmentBonuses) {
    Officer(A::Navigation, {30});  // Power Saving
    // Power Saving belongs to navigation but lowers upkeep, which otherwise follows the logistic
    // total. That total is 0 here, so the result is 1 - 0.15 = 0.85.
    EXPECT_FLOAT_EQ(M::GetUpkeepMultiplier(), 0.85f) << "no logistic crew";

    Officer(A::Combat, {2});  // Offensive
    // Officers made by the helper may bring skills of their own, so the perk is measured against
    // the base value instead of a fixed number. Defence must not move, since Offensive only raises
    // attack.
    EXPECT_EQ(M::GetAttackMod(), M::GetBaseAttackMod() + 15);
    EXPECT_EQ(M::GetDefendMod(), M::GetBaseDefendMod());

    Officer(A::Engineering, {22});  // Speedy Repair
    EXPECT_FLOAT_EQ(M::GetRepairMultiplier(), M::GetBaseRepairMultiplier() + 0.2f);
}

// A combat officer without skill adds nothing to the base, so the 15 is the perk's share alone.
TEST_F(KVCrewModifiersTest, AttackModWithoutCombatCrew) {
    EXPECT_EQ(M::GetAttackMod(), 0);
    M::AssignCrew(Member(0, 0, 0, 0, {2}), A::Combat, 0);
    EXPECT_EQ(M::GetAttackMod(), 15);
}

TEST_F(KVCrewModifiersTest, TrainingCostFollowsLevelPerkAndSponsor) {
    struct Case {
        int level;
        bool trainer;
        int sponsor;
        int cost;
    };
    // The full price is 30 + 5 x level. Trainer and sponsor 0 each take 20 points off the factor,
    // and the two add up instead of multiplying: at level 4 the price is 50, and with both it is
    // 50 x 0.6 = 30, where multiplying would give 32.
    const Case cases[] = {
        {0, false, 1, 30}, {9, false, 2, 75}, {4, false, 1, 50}, {4, true, 1, 40},
        {4, true, 0, 30},  {4, false, 0, 40}, {1, true, 0, 21},  // 35 x 0.6 = 21
        {3, true, 2, 36},                                        // 45 x 0.8 = 36
    };
    const CrewPtr trainee = Member();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.trainer << " " << c.sponsor);
        // Trainers from earlier rows remain in the crew, so they must lose their post or their
        // discount would leak into rows without one.
        for (const CrewPtr& m : M::GetCrewList()) M::RemoveCrewAssignment(m);
        if (c.trainer) Officer(A::Logistic, {10});
        MainControl::SetPlayerFaction(c.sponsor);
        trainee->trainingLevel = c.level;
        // The cost is asked of the trainee, yet the discount comes from the logistic officer, so
        // it changes without any change to the trainee.
        EXPECT_EQ(trainee->GetTrainingCost(), c.cost);
    }
}

}  // namespace
}  // namespace Korvane
