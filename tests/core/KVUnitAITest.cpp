/*
 * Checks how a hostile kind takes its numbers from a unit template or a chassis, how its clones
 * roll abilities, and how deployment raises attack and defence. Control runs from template or
 * chassis to kind, from kind to Clone, which draws the abilities, and then to ModifyForDeployment,
 * which draws the extra strength. These draws come from one shared random sequence, so their
 * number and order are part of the expected behaviour, and two tests compare the generator's state
 * directly. Stage and difficulty live outside the kind and are set before the calls they affect.
 */
#include "core/KVUnitAI.h"

#include "core/KVUnit.h"
#include "core/KVUnitWeapon.h"
#include "core/RosterFixture.h"
#include "tactics/units/KVAbility.h"

#include "platform/Random.h"

#include <cmath>
#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;

class KVUnitAITest : public RosterTest {
protected:
    // The base set-up has to come first; Start then runs for every test here, so the bodies do not
    // call it themselves.
    void SetUp() override {
        RosterTest::SetUp();
        Start();
    }

    // A drone or turret template as the hostile-force generator holds them.
    engine::Ref<Unit> Template(_UnitType type, _AIUnitType ai, float hull = 5.0f,
                               bool canAttack = true) {
        // The component belongs to the new object, so destroying that object is enough to leave
        // the returned reference without a unit.
        Unit& unit = engine::Object::Create("HostileTemplate").AddComponent<Unit>();
        unit.unitName = "Hostile";
        unit.unitType = type;
        unit.aiType = ai;
        unit.HPFull = hull;
        unit.aiCanAttack = canAttack;
        unit.weaponType = _UnitWeaponType::AutoCannon1;
        // Differs from the minimum stage of 1 that a clone reports, so a test can tell a value
        // read from the template from a default.
        unit.minStage = 2;
        unit.limitPerBattle = 3;
        return engine::Ref<Unit>(&unit);
    }

    // The hostile kind of a chassis id.
    KVUnitAI MechKind(int chassisId) {
        // Reads the chassis on each call, so a test that edits the chassis must do so before
        // asking for the kind.
        const auto chassis = Chassis(chassisId);
        return KVUnitAI(100, chassis->unitTemplate, M::ChassisIdToIndex(chassisId));
    }

    // Keeps the order of the ability list, which is the order of drawing; the replay test compares
    // it element by element.
    static std::vector<_AbilityType> Types(const KVUnitAI& copy) {
        std::vector<_AbilityType> types;
        for (const auto& ab : copy.abilityList) types.push_back(ab->type);
        return types;
    }
};

// ---- Kinds ----------------------------------------------------------------------------------

TEST_F(KVUnitAITest, AnEnemyMechHasHalfTheChassisHull) {
    const auto chassis = Chassis(9);
    // Halving drops the fraction: 15 gives 7, while 8 gives exactly 4. The odd value is the one
    // that tells rounding down from rounding up.
    for (const auto& [full, half] : std::vector<std::pair<int, int>>{{15, 7}, {8, 4}}) {
        chassis->hull = full;
        const KVUnitAI kind = MechKind(9);
        EXPECT_EQ(kind.hull, half);
        EXPECT_EQ(kind.shield, chassis->shield);
        EXPECT_EQ(kind.attack, chassis->attack);
        EXPECT_EQ(kind.defend, chassis->defend);
        EXPECT_EQ(kind.desp, chassis->desp);
        EXPECT_EQ(kind.mRange, 3);
        EXPECT_FLOAT_EQ(kind.aiSurrenderScore, 0.12f);
        // Both weights grow by 0.15 per stage but from different bases: a minimum stage of 2 gives
        // odds of 1.3 and a value of 1.35.
        const float stage = static_cast<float>(kind.GetMinStage());
        EXPECT_FLOAT_EQ(kind.oddsMultiplier, stage * 0.15f + 1.0f);
        EXPECT_FLOAT_EQ(kind.value, (stage - 1.0f) * 0.15f + 1.2f);
        EXPECT_TRUE(kind.IsMech());
    }
}

TEST_F(KVUnitAITest, DronesAndTurretsTakeTheNumbersOfTheirAIType) {
    struct Case {
        _UnitType type;
        _AIUnitType ai;
        float hull;
        int expHull, shield, attack, defend, mRange;
        float value, odds, surrender;
        std::string desp;
    };
    // The template hulls are picked to show a floor and truncation. A default drone with 2.0 comes
    // out at 4 and a Kamikaze turret with 2.0 at 6, so low hulls are raised, while 5.9 becomes 5
    // because the fraction is dropped, not rounded.
    const std::vector<Case> cases{
        {_UnitType::Drone, _AIUnitType::Default, 2.0f, 4, 0, 75, 70, 4, 0.8f, 1.5f, 0.7f,
         "A generic combat drone."},
        {_UnitType::Drone, _AIUnitType::Kamikaze, 5.9f, 5, 0, 0, 20, 2, 0.15f, 1.0f, 0.4f,
         "A proximity mine that homes in on target and self destruct in a massive explosion."},
        {_UnitType::Drone, _AIUnitType::SupportD, 4.0f, 4, 0, 60, 70, 4, 0.8f, 1.4f, 0.7f,
         "A support drone specialize in defensive role with various defensive abilities."},
        {_UnitType::Turret, _AIUnitType::Default, 6.5f, 6, 3, 75, 30, 0, 1.0f, 1.25f, 0.1f,
         "A common sentry turret."},
        {_UnitType::Turret, _AIUnitType::Spawner, 9.0f, 9, 3, 0, 30, 0, 1.5f, 1.25f, 0.1f,
         "Deploy drones to the battle field"},
        {_UnitType::Turret, _AIUnitType::Kamikaze, 2.0f, 6, 3, 0, 60, 0, 1.0f, 1.0f, 0.1f,
         "module's description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desp);
        // The -1 takes the place of the chassis index that MechKind passes, so the numbers come
        // from the unit type and AI type.
        const KVUnitAI kind(7, Template(c.type, c.ai, c.hull), -1);
        EXPECT_EQ(kind.ID, 7);
        EXPECT_EQ(kind.hull, c.expHull);
        EXPECT_EQ(kind.shield, c.shield);
        EXPECT_EQ(kind.attack, c.attack);
        EXPECT_EQ(kind.defend, c.defend);
        EXPECT_EQ(kind.mRange, c.mRange);
        EXPECT_FLOAT_EQ(kind.value, c.value);
        EXPECT_FLOAT_EQ(kind.oddsMultiplier, c.odds);
        EXPECT_FLOAT_EQ(kind.aiSurrenderScore, c.surrender);
        EXPECT_EQ(kind.desp, c.desp);
        EXPECT_EQ(kind.name, "Hostile " + KVUnitAI::GetAITypeName(c.ai));
        EXPECT_EQ(kind.limitPerBattle, 3);
        EXPECT_EQ(kind.GetMinStage(), 2);
    }
    // The loop builds its expected name with GetAITypeName itself, so these literals are what pin
    // the actual words.
    EXPECT_EQ(KVUnitAI(0, Template(_UnitType::Drone, _AIUnitType::Kamikaze), -1).name,
              "Hostile Kamikaze");
    EXPECT_EQ(KVUnitAI(0, Template(_UnitType::Drone, _AIUnitType::Default), -1).name,
              "Hostile Default");
}

TEST_F(KVUnitAITest, AWeaponOnlyForTemplatesThatCanAttack) {
    const KVUnitAI armed(0, Template(_UnitType::Turret, _AIUnitType::Default), -1);
    ASSERT_NE(armed.weapon, nullptr);
    // A weapon built from the same type id supplies the expected numbers, so a change to the
    // weapon data does not break the test. The kind holds whole numbers, hence the casts, which
    // drop any fraction.
    const KVUnitWeapon reference(static_cast<int>(_UnitWeaponType::AutoCannon1));
    EXPECT_EQ(armed.aRange, reference.range);
    EXPECT_EQ(armed.damageMin, static_cast<int>(reference.damageMin));
    EXPECT_EQ(armed.damageMax, static_cast<int>(reference.damageMax));
    EXPECT_EQ(armed.damageSHMin, static_cast<int>(reference.damageSHMin));
    EXPECT_EQ(armed.damageSHMax, static_cast<int>(reference.damageSHMax));

    // The template still names AutoCannon1, so it is the attack flag alone that withholds the
    // weapon and leaves range and damage at zero.
    const KVUnitAI unarmed(0, Template(_UnitType::Turret, _AIUnitType::SupportD, 5, false), -1);
    EXPECT_EQ(unarmed.weapon, nullptr);
    EXPECT_EQ(unarmed.aRange, 0);
    EXPECT_EQ(unarmed.damageMax, 0);
}

TEST_F(KVUnitAITest, AKindWithoutTemplateKeepsItsDefaults) {
    engine::Ref<Unit> gone = Template(_UnitType::Drone, _AIUnitType::Default);
    // The reference outlives its unit here. The constructor must notice this and keep the
    // defaults, and Clone must still work, giving no abilities.
    engine::Object::DestroyNow(&gone->GetObject());
    const KVUnitAI kind(3, gone, -1);
    EXPECT_EQ(kind.hull, 8);
    EXPECT_FALSE(kind.IsDrone());
    EXPECT_TRUE(kind.GetBaseFaction().empty());
    EXPECT_TRUE(kind.Clone()->abilityList.empty());
}

// ---- Copies ---------------------------------------------------------------------------------

TEST_F(KVUnitAITest, ACopyKeepsTheBattleNumbersButNotTheGeneratorWeights) {
    KVUnitAI mine(4, Template(_UnitType::Drone, _AIUnitType::Kamikaze), -1);
    const auto copy = mine.Clone();
    EXPECT_FLOAT_EQ(copy->aiSurrenderScore, 0.4f);
    EXPECT_EQ(copy->hull, mine.hull);
    EXPECT_EQ(copy->name, mine.name);
    // The mine's value of 0.15 and minimum stage of 2 fall back to 1 in the clone. These steer the
    // choice of kinds, so code that needs them must read the kind and not a clone.
    EXPECT_FLOAT_EQ(copy->oddsMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(copy->value, 1.0f);
    EXPECT_EQ(copy->GetMinStage(), 1);
    EXPECT_EQ(copy->weapon, nullptr);
    EXPECT_FLOAT_EQ(MechKind(0).Clone()->aiSurrenderScore, 0.12f);
}

TEST_F(KVUnitAITest, AMineAlwaysCarriesExactlyItsSelfDestruct) {
    const KVUnitAI mine(0, Template(_UnitType::Drone, _AIUnitType::Kamikaze), -1);
    for (int stage : {1, 3, 8}) {
        SetStage(stage);
        // Taken after SetStage, so the comparison covers Clone alone. One extra draw here would
        // shift the result of each later draw in a generated force.
        const engine::Random::State before = engine::Random::GetState();
        EXPECT_EQ(Types(*mine.Clone()), std::vector<_AbilityType>{_AbilityType::SelfDestruct});
        EXPECT_EQ(engine::Random::GetState(), before) << "a mine draws nothing";
    }
}

TEST_F(KVUnitAITest, AbilityCountsFollowTheStage) {
    const KVUnitAI support(0, Template(_UnitType::Turret, _AIUnitType::SupportO), -1);
    const KVUnitAI spawner(0, Template(_UnitType::Turret, _AIUnitType::Spawner), -1);
    // This kind has three candidates, so a count of two can be filled in full.
    const KVUnitAI tactical = MechKind(2);
    SetStage(1);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(support.Clone()->abilityList.size(), 1u);

    SetStage(6);
    int twos = 0;
    for (int i = 0; i < 50; ++i) {
        const auto types = Types(*tactical.Clone());
        ASSERT_GE(types.size(), 1u);
        ASSERT_LE(types.size(), 2u);
        if (types.size() == 2) {
            ++twos;
            EXPECT_NE(types[0], types[1]) << "a candidate is drawn once";
        }
        // The spawner has a single candidate, so even a rolled count of two ends with one ability.
        ASSERT_LE(spawner.Clone()->abilityList.size(), 1u);
    }
    // At those weights about 48 of 50 clones are expected to have two, so 35 leaves wide room for
    // chance.
    EXPECT_GT(twos, 35);  // 10 to 0.5 in favour of two abilities
    EXPECT_TRUE(KVUnitAI(0, Template(_UnitType::Vehicle, _AIUnitType::Default), -1)
                    .Clone()
                    ->abilityList.empty());
}

TEST_F(KVUnitAITest, CandidatesByKind) {
    using A = _AbilityType;
    struct Case {
        _UnitType type;
        _AIUnitType ai;
        std::vector<A> candidates;
    };
    // The order within each list matters as well as its content, because abilities are picked by
    // index: swapping two entries would change what a given seed produces. The AssaultMech row has
    // a support AI type yet gets mech abilities, so for it the unit type decides.
    const std::vector<Case> cases{
        {_UnitType::Turret, _AIUnitType::Default, {A::ClusterBomb, A::IonBomb, A::AuxShield}},
        {_UnitType::Turret, _AIUnitType::SupportO, {A::HackWeapon, A::HackDefend}},
        {_UnitType::Turret, _AIUnitType::SupportD, {A::AidProtocol, A::RechargeShield}},
        {_UnitType::Turret, _AIUnitType::Spawner, {A::SpawnDrone}},
        {_UnitType::Turret, _AIUnitType::Kamikaze, {}},
        {_UnitType::Drone, _AIUnitType::Default, {A::CryogenBomb}},
        {_UnitType::Drone, _AIUnitType::SupportO, {A::HackDefend, A::HackWeapon}},
        {_UnitType::Drone, _AIUnitType::SupportD, {A::DroneRepair, A::RechargeShield}},
        {_UnitType::Drone, _AIUnitType::Spawner, {}},
        {_UnitType::AssaultMech, _AIUnitType::SupportD, {A::AuxShield, A::Shockwave}},
        {_UnitType::SupportMech,
         _AIUnitType::Default,
         {A::HackDefend, A::HackWeapon, A::RechargeShield}},
        {_UnitType::TacticalMech,
         _AIUnitType::Default,
         {A::ClusterBomb, A::IonBomb, A::CryogenBomb}},
    };
    for (const Case& c : cases) {
        // Only the template is set, which is enough because the candidates depend on the
        // template's unit type and AI type.
        KVUnitAI kind;
        kind.SetUnitTemplate(Template(c.type, c.ai));
        EXPECT_EQ(kind.GetAbilityCandidates(), c.candidates) << c.type << "/" << c.ai;
    }
}

// ---- Strength by progress and the order of draws --------------------------------------------

TEST_F(KVUnitAITest, DeploymentRaisesAttackAndDefenceByProgress) {
    KVUnitAI kind(0, Template(_UnitType::Drone, _AIUnitType::Default), -1);
    const auto base = kind.Clone();
    base->ModifyForDeployment(0);
    EXPECT_EQ(base->attack, 75);
    EXPECT_EQ(base->defend, 70);

    struct Case {
        int difficulty, atkMin, atkMax, defMin, defMax;
    };
    // At progress 2 the attack spread is 3 to 8 and defence 2 to 6. Difficulty 1 adds 4 to 7 to
    // attack and a flat 4 to defence, giving 7 to 15 and 6 to 10.
    for (const Case& c : std::vector<Case>{{0, 3, 8, 2, 6}, {1, 7, 15, 6, 10}}) {
        MainControl::SetDifficulty(c.difficulty);
        std::vector<int> atk, def;
        // The exact extremes must turn up, not just stay within bounds. With even draws, an attack
        // gain of 7 needs a spread below 3.5 (1 in 10) and the lowest bonus (1 in 4), so about 7
        // or 8 are expected in 300 clones.
        for (int i = 0; i < 300; ++i) {
            const auto copy = kind.Clone();
            copy->ModifyForDeployment(2);
            atk.push_back(copy->attack - 75);
            def.push_back(copy->defend - 70);
        }
        EXPECT_EQ(*std::min_element(atk.begin(), atk.end()), c.atkMin) << c.difficulty;
        EXPECT_EQ(*std::max_element(atk.begin(), atk.end()), c.atkMax) << c.difficulty;
        EXPECT_EQ(*std::min_element(def.begin(), def.end()), c.defMin) << c.difficulty;
        EXPECT_EQ(*std::max_element(def.begin(), def.end()), c.defMax) << c.difficulty;
    }
}

TEST_F(KVUnitAITest, ARebuiltForceDrawsTheSameHostilesInTheStatedOrder) {
    SetStage(3);
    // Built before seeding, so constructing the kinds cannot disturb the sequence. Their order
    // matters too, since each clone continues where the previous one stopped drawing.
    const std::vector<KVUnitAI> kinds{
        KVUnitAI(0, Template(_UnitType::Turret, _AIUnitType::Default), -1),
        KVUnitAI(1, Template(_UnitType::Drone, _AIUnitType::Kamikaze), -1),
        KVUnitAI(2, Template(_UnitType::Drone, _AIUnitType::SupportD), -1),
        MechKind(9),
    };
    struct Drawn {
        std::vector<_AbilityType> abilities;
        int attack, defend;
        bool operator==(const Drawn&) const = default;
    };
    const auto generate = [&] {
        std::vector<Drawn> force;
        for (const KVUnitAI& kind : kinds) {
            const auto copy = kind.Clone();
            copy->ModifyForDeployment(3);
            force.push_back({Types(*copy), copy->attack, copy->defend});
        }
        return force;
    };
    engine::Random::InitState(1234);
    const std::vector<Drawn> first = generate();
    engine::Random::InitState(1234);
    // Equal results from the same seed show that nothing besides the seeded sequence, such as
    // state left by the first run, affects a force.
    EXPECT_EQ(generate(), first);

    // The same draws written out: for each copy the stage spread, the count of abilities, one
    // index per ability (a mine draws none of these), then attack, difficulty bonus, defence.
    engine::Random::InitState(1234);
    std::vector<Drawn> replay;
    for (const KVUnitAI& kind : kinds) {
        Drawn d{{}, kind.attack, kind.defend};
        std::vector<_AbilityType> candidates = kind.GetAbilityCandidates();
        if (kind.IsKamikaze()) {
            d.abilities = {_AbilityType::SelfDestruct};
        } else {
            const float spread = engine::Random::Range(-30.0f, 30.0f);
            // Stage 3 is blurred to 2 or 3: a spread of -10 gives 1.9, floored to 1, plus 1 is 2,
            // while +10 gives 2.1 and ends at 3.
            const int stage = static_cast<int>(std::floor((200.0f + spread) / 100.0f)) + 1;
            const std::vector<float> odds = KVUnitAI::GetAbilityCountOdds(stage);
            const float pick = engine::Random::Range(0.0f, odds[0] + odds[1] + odds[2]);
            const int count = pick < odds[0] ? 1 : 2;
            for (int n = 0; n < count && !candidates.empty(); ++n) {
                // The integer form of Range excludes its upper bound, so the size is a valid limit
                // for an index.
                const int idx = engine::Random::Range(0, static_cast<int>(candidates.size()));
                d.abilities.push_back(candidates[static_cast<std::size_t>(idx)]);
                // Erasing keeps the order of the rest, and the next index refers to the shortened
                // list. After index 0 from ClusterBomb, IonBomb, AuxShield, another 0 picks
                // IonBomb; moving the last entry into the gap would pick AuxShield.
                candidates.erase(candidates.begin() + idx);
            }
        }
        // Progress 3 scales the attack spread to 1.5 and 4 times 3, that is 4.5 to 12, and the
        // defence spread to 3 to 9.
        d.attack += static_cast<int>(std::nearbyint(engine::Random::Range(4.5f, 12.0f)));
        // A second, whole-number draw adds 6 to 11. The defence bonus below is a fixed 6 without a
        // draw; drawing there would shift the clones that follow.
        d.attack += engine::Random::Range(0, 6) + 6;
        d.defend += static_cast<int>(std::nearbyint(engine::Random::Range(3.0f, 9.0f))) + 6;
        replay.push_back(d);
    }
    EXPECT_EQ(replay, first);
}

TEST_F(KVUnitAITest, RandRangeRoundsHalfToEven) {
    // Equal bounds remove the chance and leave only the rounding. Rounding halves upwards would
    // turn 2.5 into 3, and the replay above relies on the same rule through nearbyint.
    EXPECT_EQ(KVUnitAI::RandRange(2.5f, 2.5f), 2);
    EXPECT_EQ(KVUnitAI::RandRange(3.5f, 3.5f), 4);
    MainControl::SetDifficulty(0);
    const engine::Random::State before = engine::Random::GetState();
    EXPECT_EQ(KVUnitAI::GetDifficultyBonus(0, 10), 0);
    EXPECT_EQ(engine::Random::GetState(), before) << "no draw on Easy";
}

}  // namespace
}  // namespace Korvane
