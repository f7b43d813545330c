/*
 * Checks what a Unit holds after SetKVUnit has taken over a KVUnit, or SetKVAIUnit a KVUnitAI, and
 * how its query methods combine those values with active effects. Perks, power cores, static crew
 * bonuses and the unit's own type fields are set before the take-over call, which depends on them.
 * A fresh unit for each case keeps results apart, but an added perk stays for the rest of a test.
 */
#include "tactics/units/Unit.h"

#include "core/KVCrewPerk.h"
#include "core/KVUnit.h"
#include "core/KVUnitAI.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitWeapon.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVAbility.h"

#include "core/RosterFixture.h"

#include "platform/Object.h"

namespace Korvane {
namespace {

class UnitConstructionTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        Start();
        AddCrewManager();
        Step();
    }
    // The requirement is read from a temporary perk of the same type, so the officer is added
    // under the one the perk names.
    void Perk(_CPerkType type) {
        AddOfficer(KVCrewPerk(static_cast<int>(type)).requirement, {type});
    }
    static Unit& NewUnit() { return engine::Object::Create("Unit").AddComponent<Unit>(); }
};

// The start hull is hull times status, with the status capped at 1. Patch Work gives back half of
// what is missing: 20 at 0.2 starts at 4 and gains 16 / 2 = 8, so 12.
TEST_F(UnitConstructionTest, StartingHullFollowsTheRepairStatus) {
    struct Case {
        int hull;
        float status;
        float plain, patched;  // without and with Patch Work
    };
    const Case cases[] = {
        {20, 0.5f, 10.0f, 15.0f}, {9, 0.5f, 4.0f, 6.0f},  // 4.5 rounds to 4, 2.25 to 2
        {20, 1.0f, 20.0f, 20.0f}, {20, 1.5f, 20.0f, 20.0f}, {20, 0.2f, 4.0f, 12.0f},
    };
    // The plain pass must run first, as nothing in the loop takes the perk away again.
    for (const bool patch : {false, true}) {
        if (patch) Perk(_CPerkType::PatchWork);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.hull << " at " << c.status << " patch " << patch);
            auto mech = std::make_shared<KVUnit>(0);
            mech->hull = c.hull;
            mech->status = c.status;
            Unit& u = NewUnit();
            u.SetKVUnit(mech, 0, false);
            EXPECT_FLOAT_EQ(u.HPFull, static_cast<float>(c.hull));
            EXPECT_FLOAT_EQ(u.HP, patch ? c.patched : c.plain);
        }
    }
}

// Slot 1 reads powerCoreSlot2, whose flags match the ability list by position: {true, false, true}
// keeps Shockwave and Bulwark and leaves out TargetTag. Reload and Overwatch come in front, the
// weapon's ability last.
TEST_F(UnitConstructionTest, PowerCoresChooseTheMechsAbilities) {
    KVUnitManager::instance->powerCoreSlot2 = {true, false, true};
    auto mech = std::make_shared<KVUnit>(0);
    mech->abilityList.clear();
    for (_AbilityType t : {_AbilityType::Shockwave, _AbilityType::TargetTag, _AbilityType::Bulwark})
        mech->abilityList.push_back(std::make_shared<KVAbility>(t, false));
    ASSERT_TRUE(mech->weapon && mech->weapon->ability);
    Unit& u = NewUnit();
    u.SetKVUnit(mech, 1, false);
    std::vector<int> types;
    for (const auto& ab : u.GetKVAbilityList()) types.push_back(ab->type);
    EXPECT_EQ(types, (std::vector<int>{_AbilityType::Reload, _AbilityType::Overwatch,
                                       _AbilityType::Shockwave, _AbilityType::Bulwark,
                                       mech->weapon->ability->type}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(u.GetKVAbility(i)->index, i);
        EXPECT_EQ(u.GetKVAbility(i)->srcUnit.Get(), &u);
        EXPECT_EQ(u.GetKVAbility(i)->isWeapon, i == 4);
    }
    Unit& outside = NewUnit();
    outside.SetKVUnit(mech, 7, false);  // a roster slot outside the squad holds no cores
    EXPECT_EQ(outside.GetKVAbilityList().size(), 3u);
}

// Crew bonuses are added to the mech's own values: 60 + 12 = 72 attack, 50 + 7 = 57 defend. The
// two perks raise the shield and both ends of the damage range by 1. Critical changes from percent
// to a fraction, 15 to 0.15.
TEST_F(UnitConstructionTest, TheMechsStatsAndCrewBonusesReachTheUnit) {
    AttackInstance::crewBonusAttack = 12.0f;
    AttackInstance::crewBonusDefend = 7.0f;
    // One officer carries both perks under a single requirement, which works only while the two
    // perks name the same one.
    ASSERT_EQ(KVCrewPerk(static_cast<int>(_CPerkType::ShieldBooster)).requirement,
              KVCrewPerk(static_cast<int>(_CPerkType::WeaponAugHP)).requirement);
    AddOfficer(KVCrewPerk(static_cast<int>(_CPerkType::ShieldBooster)).requirement,
               {_CPerkType::ShieldBooster, _CPerkType::WeaponAugHP});
    auto mech = std::make_shared<KVUnit>(0);
    mech->attack = 60;
    mech->defend = 50;
    mech->shield = 4;
    mech->damageMin = 3;
    mech->damageMax = 5;
    mech->ammo = 0;
    mech->critical = 15;
    mech->compensator = 2;
    Unit& u = NewUnit();
    u.SetKVUnit(mech, 0, false);
    EXPECT_FLOAT_EQ(u.attack, 72.0f);
    EXPECT_FLOAT_EQ(u.defend, 57.0f);
    EXPECT_FLOAT_EQ(u.SHFull, 5.0f);
    EXPECT_FLOAT_EQ(u.SH, 5.0f);
    EXPECT_FLOAT_EQ(u.damageMin, 4.0f);
    EXPECT_FLOAT_EQ(u.damageMax, 6.0f);
    EXPECT_EQ(u.ammoFull, 1) << "a mech without a magazine gets one shot";
    EXPECT_EQ(u.ammo, 1);
    EXPECT_FLOAT_EQ(u.critical, 0.15f);
    EXPECT_EQ(u.compensator, 2);
    EXPECT_EQ(u.unitName, mech->name);
    EXPECT_EQ(u.GetKVUnit(), mech);
}

// One kind feeds all four units, so differing results come from the fields set on the unit before
// SetKVAIUnit. The surrender score gains 0.2 on the way, and two of the three abilities are kept.
TEST_F(UnitConstructionTest, HostileUnitsTakeTheirKindsRules) {
    KVUnitAI kind;
    kind.hull = 10;
    kind.shield = 4;
    kind.aiSurrenderScore = 0.12f;
    kind.aRange = 2;
    kind.damageMin = 4;
    kind.damageMax = 7;
    kind.damageSHMax = 5;
    for (_AbilityType t :
         {_AbilityType::HackDefend, _AbilityType::Bulwark, _AbilityType::HackWeapon})
        kind.abilityList.push_back(std::make_shared<KVAbility>(t, false));

    struct Case {
        const char* what;
        _UnitType type;
        _AIUnitType ai;
        bool canAttack;
        int attackRange, abilityRange;
        float damageMin, damageMax, damageSHMax;
    };
    // Armed units use aRange 2 for their abilities; unarmed ones get 4 and lose all damage. The
    // kamikaze keeps damageMin 4 but has attack range 0, with damageMax going from 7 to 2 and
    // damageSHMax from 5 to 3.
    const Case cases[] = {
        {"a gun drone", _UnitType::Drone, _AIUnitType::Default, true, 2, 2, 4, 7, 5},
        {"a kamikaze", _UnitType::Drone, _AIUnitType::Kamikaze, true, 0, 2, 4, 2, 3},
        {"an unarmed turret", _UnitType::Turret, _AIUnitType::SupportD, false, 0, 4, 0, 0, 0},
        {"an unarmed spawner", _UnitType::Turret, _AIUnitType::Spawner, false, 0, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit& u = NewUnit();
        u.unitType = c.type;
        u.aiType = c.ai;
        u.aiCanAttack = c.canAttack;
        u.mountWeapon = false;
        u.SetKVAIUnit(kind);
        EXPECT_TRUE(u.isAIUnit);
        EXPECT_FLOAT_EQ(u.aiSurrenderScore, 0.32f);
        EXPECT_FLOAT_EQ(u.HP, 10.0f);
        EXPECT_FLOAT_EQ(u.SH, 4.0f);
        EXPECT_EQ(u.ammoFull, 0);
        EXPECT_EQ(u.attackRange, c.attackRange);
        EXPECT_FLOAT_EQ(u.damageMin, c.damageMin);
        EXPECT_FLOAT_EQ(u.damageMax, c.damageMax);
        EXPECT_FLOAT_EQ(u.damageSHMax, c.damageSHMax);
        ASSERT_EQ(u.GetKVAbilityList().size(), 2u) << "only the kinds a hostile may use";
        for (const auto& ab : u.GetKVAbilityList()) {
            EXPECT_EQ(ab->range, c.abilityRange);
            EXPECT_EQ(ab->AIcooldown, 4);
        }
    }
}

// Rapid fire lifts only the block set by hasAttacked; without actions the unit still can't attack.
// A stun stops attack and movement and counts as all actions completed, though 2 remain.
TEST_F(UnitConstructionTest, UnitChecksReadTheAggregate) {
    Unit& u = NewUnit();
    u.hasAttacked = true;
    EXPECT_FALSE(u.CanAttack());
    KVEffect rapid;
    rapid.rapidFire = true;
    u.ApplyEffect(rapid);
    EXPECT_TRUE(u.CanAttack()) << "rapid fire attacks again";
    u.actionRemain = 0;
    EXPECT_FALSE(u.CanAttack());
    u.actionRemain = 2;
    KVEffect stun;
    stun.stun = true;
    u.ApplyEffect(stun);
    EXPECT_FALSE(u.CanAttack());
    EXPECT_FALSE(u.CanMove());
    EXPECT_TRUE(u.IsAllActionCompleted());

    Unit& s = NewUnit();
    s.SH = 3.0f;
    s.hitThreshold = 0.1f;
    s.hitThresholdSH = 1.2f;
    // A working shield selects hitThresholdSH. Once an effect disables it, hitThreshold applies
    // although SH was set to 3, and its 0.1 is raised to the floor.
    EXPECT_FLOAT_EQ(s.GetHitThreshold(), 1.2f);
    KVEffect off;
    off.disableShield = true;
    s.ApplyEffect(off);
    EXPECT_FLOAT_EQ(s.GetHitThreshold(), 0.2f) << "never below 0.2";
    EXPECT_FLOAT_EQ(s.GetHPRatio(), 0.0f) << "no hull to measure";
    s.HPFull = 8.0f;
    s.HP = 2.0f;
    EXPECT_FLOAT_EQ(s.GetHPRatio(), 0.25f);
}

}  // namespace
}  // namespace Korvane
