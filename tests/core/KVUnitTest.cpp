/*
 * Checks KVUnit against a table of all 19 chassis, then its prices, sponsor bonuses, fitting
 * rules, repair, salvage, paint and preview copies. Most tests use ChassisTest and set global
 * state such as template stage, sponsor or resources before the steps that depend on it. A refit
 * follows one path throughout: place items in weapon or moduleList, call OnEquipModule, then read
 * the stats. The recurring rule is that this call rebuilds from base values, so repeating it must
 * change nothing.
 */
#include "core/KVUnit.h"

#include "core/ChassisFixture.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "tactics/units/KVAbility.h"

#include <map>
#include <string>
#include <vector>

using namespace Korvane;

namespace {

// One catalogue row. A maker of -1 marks a chassis without a single maker: chassis 7 has it and
// lists all three factions. The weapon is the type of the built-in one.
struct ChassisCase {
    int id;
    int type, maker;
    std::vector<int> factions;
    int hull, shield, slots, power, attack, defend, initiative;
    std::vector<_AbilityType> abilities;
    _UnitWeaponType weapon;
};

// The chassis catalogue as the game's design sheet lists it.
const std::vector<ChassisCase> kChassis = {
    {0, 4, 0, {0}, 10, 2, 3, 12, 60, 45, 45, {AidProtocol, RechargeShield}, GaussCannon1},
    {1,
     4,
     0,
     {0},
     12,
     3,
     4,
     20,
     65,
     70,
     70,
     {AidProtocol, RechargeShield, SuppressionField},
     AutoCannon1},
    {2, 5, 0, {0}, 12, 2, 2, 8, 80, 60, 40, {IonizedShot, IonBomb, CripplingShot}, PlasmaCannon1},
    {3, 3, 0, {0}, 14, 4, 2, 10, 60, 60, 50, {AuxShield, DamageBoost, TargetTag}, PulseLaser1},
    {4, 3, 0, {0}, 15, 5, 3, 15, 65, 70, 60, {AuxShield, DrawFire, Shockwave}, PulseLaser1},
    {6, 3, 0, {0}, 12, 3, 3, 12, 70, 75, 85, {AuxShield, ForceEngage, Shockwave}, PulseLaser1},
    {7, 4, -1, {0, 1, 2}, 8, 0, 2, 12, 70, 75, 85, {AidProtocol, HackProtocol}, AutoCannon1},
    {8, 4, 1, {1}, 12, 3, 4, 20, 70, 60, 50, {SystemReboot, Overdrive, StasisField}, AutoCannon1},
    {9, 3, 1, {1}, 16, 4, 2, 10, 70, 30, 35, {AuxShield, ForceEngage, ChargeShot}, EMBlaster1},
    {10, 5, 2, {2}, 8, 3, 3, 14, 65, 20, 40, {IonBomb, OverloadShield, TargetTag}, PlasmaCannon1},
    {11, 5, 2, {2}, 8, 2, 2, 12, 60, 50, 60, {IonBomb, IonizedShot, StasisField}, PlasmaCannon1},
    {12, 4, 2, {2}, 9, 2, 3, 12, 55, 65, 40, {HackProtocol, ShieldUp, SystemReboot}, AutoCannon1},
    {13, 5, 1, {1}, 14, 2, 2, 10, 60, 30, 30, {EMRound, CryogenBomb, Overdrive}, PlasmaCannon1},
    {14, 3, 1, {1}, 20, 4, 2, 16, 70, 30, 25, {AuxShield, ChargeShot, Bulwark}, PulseLaser1},
    {15, 4, 2, {2}, 10, 3, 4, 14, 60, 55, 65, {HackProtocol, ShieldUp, Overdrive}, AutoCannon1},
    {16, 3, 1, {1}, 16, 5, 3, 12, 70, 60, 55, {AuxShield, DrawFire, DamageBoost}, PulseLaser1},
    {17, 4, 1, {1}, 8, 2, 2, 10, 70, 55, 70, {SystemReboot, Overdrive}, GaussCannon1},
    {18, 3, 2, {2}, 13, 4, 4, 14, 60, 75, 80, {AuxShield, DrawFire, TargetTag}, PulseLaser1},
    {19,
     5,
     2,
     {2},
     10,
     3,
     2,
     12,
     70,
     40,
     40,
     {CripplingShot, CryogenBomb, StickyBot},
     PlasmaCannon1},
};

// Each price has its own adjustment, so they do not follow from one another: chassis 1 adds 4, 8
// and 5 to the base of 132, 82 and 79. Chassis 0 adds nothing.
struct PriceCase {
    int id, cost, build, research;
};

// Prices with every template at minimum stage 3 (so the mech's stage is 2): 132 credits,
// 82 parts and 79 research (132 x 0.6) plus each chassis' adjustment.
const std::vector<PriceCase> kPricesAtStage2 = {
    {0, 132, 82, 79},  {1, 136, 90, 84},  {2, 134, 87, 83},  {3, 134, 87, 83},  {4, 134, 87, 89},
    {6, 130, 77, 79},  {7, 127, 72, 79},  {8, 137, 87, 84},  {9, 132, 82, 79},  {10, 137, 90, 84},
    {11, 127, 74, 79}, {12, 134, 86, 84}, {13, 130, 78, 74}, {14, 132, 82, 79}, {15, 136, 88, 89},
    {16, 140, 94, 87}, {17, 130, 77, 74}, {18, 132, 82, 79}, {19, 130, 86, 79},
};

// Keeps the list order, so comparing the result with a row checks the order and number of
// abilities as well as their types.
std::vector<_AbilityType> AbilityTypes(const KVUnit& mech) {
    std::vector<_AbilityType> types;
    for (const auto& ability : mech.abilityList) types.push_back(ability->type);
    return types;
}

}  // namespace

TEST_F(ChassisTest, EveryChassisRow) {
    ASSERT_EQ(kChassis.size(), 19u);
    for (const ChassisCase& row : kChassis) {
        const KVUnit mech(row.id);
        SCOPED_TRACE("chassis " + std::to_string(row.id));
        EXPECT_EQ(mech.GetUnitType(), row.type);
        EXPECT_EQ(mech.unitTemplate->unitType, row.type);
        EXPECT_EQ(mech.unitTemplate->baseFaction, row.factions);
        EXPECT_EQ(mech.manufacturer, row.maker);
        EXPECT_EQ(mech.hull, row.hull);
        EXPECT_EQ(mech.shield, row.shield);
        EXPECT_EQ(mech.modCount, row.slots);
        // The module list has its full length from the start, with one entry per slot, so tests
        // and code can index a slot before anything is fitted.
        EXPECT_EQ(mech.moduleList.size(), static_cast<std::size_t>(row.slots));
        EXPECT_EQ(mech.power, row.power);
        EXPECT_EQ(mech.attack, row.attack);
        EXPECT_EQ(mech.defend, row.defend);
        EXPECT_EQ(mech.initiative, row.initiative);
        EXPECT_EQ(mech.mRange, 3);
        EXPECT_EQ(AbilityTypes(mech), row.abilities);
        for (const auto& ability : mech.abilityList) EXPECT_FALSE(ability->isWeapon);
        // Stops the test on a null weapon, since the lines below dereference it.
        ASSERT_NE(mech.weapon, nullptr);
        EXPECT_EQ(mech.weapon->type, row.weapon);
        EXPECT_TRUE(mech.weapon->isDefaultWeapon);
        EXPECT_TRUE(mech.IsCompatible(*mech.weapon));
        // Range, damage and clip come from the built-in weapon.
        EXPECT_EQ(mech.aRange, mech.weapon->range);
        EXPECT_EQ(mech.ammo, mech.weapon->GetAmmo());
        EXPECT_EQ(mech.damageMax, static_cast<int>(mech.weapon->damageMax));
        EXPECT_EQ(mech.name, mech.unitTemplate->unitName);
        // Templates count stages from 1 and mechs from 0, so a template at stage 3 gives a mech at
        // stage 2.
        EXPECT_EQ(mech.minStage, mech.unitTemplate->minStage - 1);
        EXPECT_EQ(mech.tier, 1);
        EXPECT_EQ(mech.powerCost, 5);
        EXPECT_EQ(mech.color1, 0);
        EXPECT_EQ(mech.color2, 75);
        EXPECT_EQ(mech.paintJob, KVUnit::Alt);
        EXPECT_EQ(mech.instanceID, -1);
        // Differing from the placeholder shows that the chassis brought its own description.
        EXPECT_NE(mech.desp, "mech's description");
    }
}

TEST_F(ChassisTest, PricesFollowTheStageAndTheChassisAdjustment) {
    // Has to come before the mechs are built, as they take their stage from the template and work
    // out their prices during construction.
    SetTemplateStage(3);
    ASSERT_EQ(kPricesAtStage2.size(), 19u);
    for (const PriceCase& row : kPricesAtStage2) {
        KVUnit mech(row.id);
        SCOPED_TRACE("chassis " + std::to_string(row.id));
        EXPECT_EQ(mech.minStage, 2);
        EXPECT_EQ(mech.cost, row.cost);
        EXPECT_EQ(mech.GetCost(), row.cost);
        EXPECT_EQ(mech.buildCost, row.build);
        EXPECT_EQ(mech.researchCost, row.research);
        // Recomputing never drifts.
        mech.SetupCost();
        mech.OnEquipModule();
        EXPECT_EQ(mech.cost, row.cost);
        EXPECT_EQ(mech.researchCost, row.research);
    }
}

TEST_F(ChassisTest, MassDestructionHalvesThePricesOnce) {
    SetTemplateStage(3);
    MainControl::SetMassDestruction(true);
    KVUnit mech(0);
    EXPECT_EQ(mech.cost, 66);
    EXPECT_EQ(mech.buildCost, 41);
    EXPECT_EQ(mech.researchCost, 40);  // 39.5 goes to the even 40
    // Each call must begin from the full price of 132. Halving what is stored would go from 66 to
    // 33 and on down; the Reset that follows must not lead to a second halving either.
    for (int i = 0; i < 3; ++i) mech.SetupCost();
    mech.Reset();
    mech.SetupCost();
    EXPECT_EQ(mech.cost, 66);
    EXPECT_EQ(mech.buildCost, 41);
    EXPECT_EQ(mech.researchCost, 40);
}

TEST_F(ChassisTest, ChosenStagesMakePricesRiseWithTheStage) {
    std::map<int, int> cost;
    // Collects all prices first, so the loops below can compare each pair. The stages are the
    // table's own here; SetTemplateStage is not called.
    for (const auto& entry : ChassisTemplates::Table()) cost[entry.id] = KVUnit(entry.id).cost;
    for (const auto& a : ChassisTemplates::Table())
        for (const auto& b : ChassisTemplates::Table())
            if (a.minStage < b.minStage) {
                // The comparison is strict but applies to different stages alone; two chassis at
                // the same stage may cost whatever they like.
                EXPECT_LT(cost[a.id], cost[b.id]) << a.unitName << " vs " << b.unitName;
            }
    // The starting mechs of every sponsor sit at the first stage, so shops can offer them.
    for (int id : {0, 6, 7, 9, 17, 11, 12}) EXPECT_EQ(KVUnit(id).minStage, 0) << id;
}

TEST_F(ChassisTest, SponsorBonusCountsOnceHoweverOftenTheMechIsRebuilt) {
    struct Case {
        int sponsor, id, power, shield;
    };
    // In these cases sponsor 1 gives 3 power to chassis of type 4, and sponsor 2 gives 2 shield to
    // those of type 5. Chassis 0 goes from 12 to 15 power and chassis 2 from 2 to 4 shield, while
    // pairs that do not match keep their catalogue values.
    const std::vector<Case> cases = {
        {0, 0, 12, 2}, {1, 0, 15, 2}, {1, 2, 8, 2},   {1, 3, 10, 4},
        {2, 2, 8, 4},  {2, 0, 12, 2}, {2, 19, 12, 5}, {1, 17, 13, 2},
    };
    for (const Case& c : cases) {
        MainControl::SetPlayerFaction(c.sponsor);
        KVUnit mech(c.id);
        // A bonus added on top of the last result would grow with each round; after ten rebuilds
        // it must still count once.
        for (int i = 0; i < 10; ++i) mech.OnEquipModule();
        EXPECT_EQ(mech.power, c.power) << "sponsor " << c.sponsor << " chassis " << c.id;
        EXPECT_EQ(mech.shield, c.shield) << "sponsor " << c.sponsor << " chassis " << c.id;
        KVUnit preview(0);
        preview.Copy(mech);
        // Copying must not add the bonus again to a power value that already contains it.
        EXPECT_EQ(preview.power, c.power);
    }
}

TEST_F(ChassisTest, PowerUpgradesAddFourEach) {
    KVUnit mech(2);
    mech.powerLevel = 2;
    mech.OnEquipModule();
    // Chassis 2 has 8 power, and two upgrades of 4 make 16. The second rebuild starts from 8
    // again, not from 16.
    EXPECT_EQ(mech.power, 16);
    mech.OnEquipModule();
    EXPECT_EQ(mech.power, 16);
}

// CanEquip answers 0 when the item fits, 1 for no stock, 2 for too little power, 3 for the wrong
// weapon class, 4 for the same item and 5 for a slot type already used in another slot. The module
// form also takes the slot to be filled.
TEST_F(ChassisTest, EquipReasonsZeroToFive) {
    KVUnit mech(0);  // support, power 12, built-in Gauss-Cannon I drawing 5
    auto offence = std::make_shared<KVUnitModule>(Attack1);
    auto emp = std::make_shared<KVUnitModule>(EmpRound1);
    auto ionized = std::make_shared<KVUnitModule>(IonizedRound1);
    auto shield3 = std::make_shared<KVUnitModule>(Shield3);  // 10 power
    const KVUnitWeapon autoCannon(AutoCannon1);
    const KVUnitWeapon laser(Laser1);
    const KVUnitWeapon gauss(GaussCannon1);

    EXPECT_EQ(mech.CanEquip(*offence, 0), 1) << "nothing in stock";
    offence->Gain(2);
    emp->Gain(1);
    ionized->Gain(1);
    shield3->Gain(1);
    EXPECT_EQ(mech.CanEquip(*offence, 0), 0);
    EXPECT_EQ(mech.CanEquip(*shield3, 0), 2) << "7 power left, 10 needed";

    // Takes one of the two offence modules from stock. The other one stays, so the checks below
    // get past the stock test and reach reasons 4 and 5.
    ASSERT_TRUE(offence->Equip(1));
    mech.moduleList[0] = offence;
    mech.OnEquipModule();
    EXPECT_EQ(mech.CanEquip(*offence, 0), 4) << "the same module in that slot";
    EXPECT_EQ(mech.CanEquip(*offence, 1), 5) << "another slot holds the same slot type";

    mech.moduleList[1] = emp;
    // Power is short as well: 12 - 5 - 3 - 3 leaves 1 where 3 are needed. The answer 5 shows that
    // a clash of slot types is reported before missing power.
    EXPECT_EQ(mech.CanEquip(*ionized, 2), 5) << "EMP and ionized rounds share slot type 14";
    // The module being replaced does not count, neither as a clash nor for power: its 3 come back,
    // which leaves 4 for the 3 needed.
    EXPECT_EQ(mech.CanEquip(*ionized, 1), 0) << "replacing the EMP round in its own slot";

    // The laser has no stock either, so the weapon class is checked before stock.
    EXPECT_EQ(mech.CanEquip(laser), 3) << "an assault weapon on a support mech";
    EXPECT_EQ(mech.CanEquip(autoCannon), 1);
    // Equal to the fitted weapon and out of stock at once; stock is the reason that gets reported.
    EXPECT_EQ(mech.CanEquip(gauss), 1);
}

TEST_F(ChassisTest, CommonCheckOrderIsStockThenPowerThenSameItem) {
    KVUnit mech(0);
    KVUnitWeapon gauss(GaussCannon1);
    // All three fail: stock wins, then power, then the same item.
    EXPECT_EQ(mech.CanEquip(gauss, 0, gauss.ID, -1), 1);
    gauss.Gain(1);
    EXPECT_EQ(mech.CanEquip(gauss, 0, gauss.ID, -1), 2);
    // 5 is exactly what the cannon draws, and an exact fit is enough, so the check moves on to the
    // same item. The third argument is the ID fitted now, and -1 stands for none.
    EXPECT_EQ(mech.CanEquip(gauss, 5, gauss.ID, -1), 4);
    EXPECT_EQ(mech.CanEquip(gauss), 4) << "the built-in Gauss-Cannon I is the same type";
    EXPECT_EQ(mech.CanEquip(gauss, 5, -1, -1), 0);
}

TEST_F(ChassisTest, PowerRemained) {
    KVUnit mech(1);                                          // power 20, Auto-Cannon I draws 4
    auto offence = std::make_shared<KVUnitModule>(Attack2);  // 5
    auto defence = std::make_shared<KVUnitModule>(Defend3);  // 6
    mech.moduleList[0] = offence;
    mech.moduleList[2] = defence;
    EXPECT_EQ(mech.GetPowerRemained(-1, -1), 20 - 4 - 5 - 6);
    // The first argument picks what is about to be replaced and so leaves its draw out: 0 drops
    // the weapon, 1 drops the module in the slot given second, and -1 drops nothing.
    EXPECT_EQ(mech.GetPowerRemained(0, -1), 20 - 5 - 6);
    EXPECT_EQ(mech.GetPowerRemained(1, 2), 20 - 4 - 5);
    // Slot 1 is empty, so replacing it frees no power and the result equals the full sum.
    EXPECT_EQ(mech.GetPowerRemained(1, 1), 20 - 4 - 5 - 6);
}

TEST_F(ChassisTest, TooltipsShowARefusalLineForEveryReason) {
    KVUnit mech(0);
    auto offence = std::make_shared<KVUnitModule>(Attack1);
    auto emp = std::make_shared<KVUnitModule>(EmpRound1);
    auto ionized = std::make_shared<KVUnitModule>(IonizedRound1);
    auto shield3 = std::make_shared<KVUnitModule>(Shield3);
    const KVUnitWeapon laser(Laser1);
    KVUnitWeapon gauss(GaussCannon1);

    // Cuts out the text between the red opening tags and their closing tags, which works because
    // the refusal is the last thing in the tooltip. An item that may be equipped still has the
    // tags with nothing between them, so an empty result differs from no line at all.
    const auto moduleLine = [&](const KVUnitModule& m, int slot) {
        const std::string tip = m.GetTooltipDesp(&mech, slot);
        const std::string head = "<color=#ff3232ff><B><I>";
        const auto at = tip.find(head);
        return at == std::string::npos
                   ? std::string("(no line)")
                   : tip.substr(at + head.size(), tip.size() - at - head.size() -
                                                      std::string("</I></B></color>").size());
    };
    // Weapon tooltips have no bold or italic tags around the refusal, so 8 characters, the length
    // of the closing colour tag, come off the end.
    const auto weaponLine = [&](const KVUnitWeapon& w) {
        const std::string tip = w.GetTooltipDesp(&mech);
        const std::string head = "<color=#ff3232ff>";
        const auto at = tip.find(head);
        return tip.substr(at + head.size(), tip.size() - at - head.size() - 8);
    };

    EXPECT_EQ(moduleLine(*offence, 0), "\n\nCan't equip: out of stock");
    offence->Gain(1);
    shield3->Gain(1);
    emp->Gain(1);
    ionized->Gain(1);
    EXPECT_EQ(moduleLine(*offence, 0), "");
    EXPECT_EQ(moduleLine(*shield3, 0), "\n\nCan't equip: insufficient power");
    // Placed straight into the slot without Equip, so its one piece stays in stock and the refusal
    // below is about the same item, not stock.
    mech.moduleList[0] = offence;
    EXPECT_EQ(moduleLine(*offence, 0), "\n\nCan't equip: same item has been equipped");
    mech.moduleList[1] = emp;
    EXPECT_EQ(moduleLine(*ionized, 2), "\n\nCan't equip: same module type has been equipped");
    // With slot -1 there is no place to test, so the text is the same as without a mech.
    EXPECT_EQ(offence->GetTooltipDesp(&mech, -1), offence->GetTooltipDesp(nullptr, 0));

    EXPECT_EQ(weaponLine(laser), "\n\nCan't equip: incompatible weapon type");
    EXPECT_EQ(weaponLine(gauss), "\n\nCan't equip: out of stock");
    gauss.Gain(1);
    EXPECT_EQ(weaponLine(gauss), "\n\nCan't equip: same item has been equipped");
    KVUnitWeapon autoCannon3(AutoCannon3);  // draws 6
    autoCannon3.Gain(1);
    // 12 - 3 - 3 leaves exactly the 6 this cannon draws. The fitted weapon's own 5 are not
    // counted, since it would be replaced.
    EXPECT_EQ(weaponLine(autoCannon3), "");
    mech.moduleList[2] = shield3;  // 12 - 3 - 3 - 10 leaves no room
    EXPECT_EQ(weaponLine(autoCannon3), "\n\nCan't equip: insufficient power");
}

TEST_F(ChassisTest, RefittingAppliesEachModuleExactlyOnce) {
    KVUnit mech(6);
    const int hull = mech.hull;
    const int move = mech.mRange;
    auto speed = std::make_shared<KVUnitModule>(SpeedBoost2);
    auto aim = std::make_shared<KVUnitModule>(AimCorrection1);
    mech.moduleList[0] = speed;
    mech.moduleList[1] = aim;
    // Speed Boost II gives 2 movement and takes 1 hull. Five rebuilds without a return to base
    // values would take 5 hull.
    for (int i = 0; i < 5; ++i) mech.OnEquipModule();
    EXPECT_EQ(mech.hull, hull - 1);
    EXPECT_EQ(mech.mRange, move + 2);
    EXPECT_EQ(mech.aimCorrection, 8);
    // Clearing the slot and rebuilding is all it takes to remove an effect; there is no step that
    // subtracts it, and the other module keeps its own.
    mech.moduleList[1] = nullptr;
    mech.OnEquipModule();
    EXPECT_EQ(mech.aimCorrection, 0);
    EXPECT_EQ(mech.hull, hull - 1);
}

TEST_F(ChassisTest, RefittingKeepsAFittedWeaponTemplateAndName) {
    KVUnit mech(6);
    mech.name = "Old Faithful";
    auto laser = std::make_shared<KVUnitWeapon>(Laser2);
    // The built-in weapon is released from the mech before another takes its place.
    mech.weapon->UnequipFromUnit(mech);
    mech.weapon = laser;
    mech.OnEquipModule();
    // The rebuild must keep this very object and take range, clip and damage from it, instead of
    // putting the built-in weapon back.
    EXPECT_EQ(mech.weapon, laser);
    EXPECT_EQ(mech.aRange, laser->range);
    EXPECT_EQ(mech.ammo, laser->GetAmmo());
    EXPECT_EQ(mech.damageSHMax, 3);
    EXPECT_EQ(mech.name, "Old Faithful");
}

TEST_F(ChassisTest, HighVelocityRoundTakesOneRound) {
    KVUnit mech(6);
    const int clip = mech.ammo;
    const int range = mech.aRange;
    mech.moduleList[0] = std::make_shared<KVUnitModule>(HighVRound);
    mech.OnEquipModule();
    EXPECT_EQ(mech.ammo, clip - 1);
    EXPECT_EQ(mech.aRange, range + 1);
    // Replaces the round in the same slot with one that changes damage alone, so the clip must
    // return to its full size.
    mech.moduleList[0] = std::make_shared<KVUnitModule>(ArpRound1);
    mech.OnEquipModule();
    EXPECT_EQ(mech.ammo, clip);
}

TEST_F(ChassisTest, RepairTicksUpToFullAndNoFurther) {
    KVUnit mech(0);
    mech.status = 0.99f;  // 0.01 x 1.25 / 6 a tick with sponsor 0: five ticks to go
    int ticks = 0;
    do {
        // One tick adds about 0.00208, so the missing 0.01 takes 4.8 ticks, rounded up to five.
        // The limit of 100 in the loop condition ends the test should Repair never report
        // completion.
        ++ticks;
    } while (!mech.Repair() && ticks < 100);
    EXPECT_EQ(ticks, 5);
    // Five ticks would overshoot to about 1.0004, so the exact 1.0 shows that the value is capped.
    EXPECT_EQ(mech.status, 1.0f);
    // True comes once, on the tick that reaches full; a mech that is already whole gets false.
    EXPECT_FALSE(mech.Repair());
    EXPECT_EQ(mech.status, 1.0f);
    EXPECT_EQ(mech.GetRepairDuration(), 0);
}

TEST_F(ChassisTest, RepairRateAndDuration) {
    KVUnit mech(0);
    MainControl::SetPlayerFaction(1);
    // The lowest status, as salvage leaves it, so 2.0 has to be regained on the way to 1.0.
    mech.status = -1.0f;
    EXPECT_FLOAT_EQ(mech.GetRepairRate(), 0.01f / 6.0f);
    EXPECT_EQ(mech.GetRepairDuration(), 100);  // 2 / 0.02
    MainControl::SetPlayerFaction(0);
    EXPECT_FLOAT_EQ(mech.GetRepairRate(), 0.0125f / 6.0f);
    // Sponsor 0 repairs 1.25 times as fast: 2 / 0.025 gives 80 instead of 100.
    EXPECT_EQ(mech.GetRepairDuration(), 80);
    // At difficulty 0 the base rate rises from 0.01 to 0.015, and the sponsor's factor still
    // applies on top.
    MainControl::SetDifficulty(0);
    EXPECT_FLOAT_EQ(mech.GetRepairRate(), 0.015f * 1.25f / 6.0f);
    // A wreck climbs like any damaged mech.
    EXPECT_FALSE(mech.Repair());
    EXPECT_GT(mech.status, -1.0f);
}

TEST_F(ChassisTest, SalvageStripsTheWreckButKeepsItsName) {
    RscControl::ResetValue(100, 80, 25);
    KVUnit mech(6);
    mech.name = "Lucky";
    auto laser = std::make_shared<KVUnitWeapon>(Laser1);
    mech.weapon = laser;
    mech.moduleList[0] = std::make_shared<KVUnitModule>(Attack1);
    mech.OnEquipModule();
    // Salvage is for a destroyed mech at status 0. It costs 20 credits, clears the flag and leaves
    // the mech at -1, from where it can be restored or repaired.
    mech.destroyed = true;
    mech.status = 0.0f;
    EXPECT_EQ(mech.GetSalvageCost(), 20);
    ASSERT_TRUE(mech.Salvage());
    EXPECT_EQ(RscControl::GetCredits(), 80);
    EXPECT_EQ(mech.status, -1.0f);
    EXPECT_FALSE(mech.destroyed);
    EXPECT_EQ(mech.name, "Lucky");
    ASSERT_NE(mech.weapon, nullptr);
    EXPECT_TRUE(mech.weapon->isDefaultWeapon);
    EXPECT_EQ(mech.weapon->type, PulseLaser1);
    for (const auto& slot : mech.moduleList) EXPECT_EQ(slot, nullptr);
    // Back to the catalogue value: the lost offence module had raised it to 78, so salvage must
    // also rebuild the stats.
    EXPECT_EQ(mech.attack, 70);
}

TEST_F(ChassisTest, SalvageAndRestoreRefusedWhenShort) {
    // One short of the price of 20 in both credits and parts. A refusal must leave the mech and
    // both balances untouched.
    RscControl::ResetValue(19, 19, 25);
    KVUnit mech(6);
    mech.destroyed = true;
    mech.status = 0.0f;
    EXPECT_FALSE(mech.Salvage());
    EXPECT_TRUE(mech.destroyed);
    EXPECT_EQ(mech.status, 0.0f);
    mech.status = -1.0f;
    EXPECT_FALSE(mech.Restore());
    EXPECT_EQ(mech.status, -1.0f);
    EXPECT_EQ(RscControl::GetCredits(), 19);
    EXPECT_EQ(RscControl::GetParts(), 19);
    // Credits stay at 19 while parts reach 20, which shows that Restore is paid in parts alone. It
    // lifts the mech from -1 to 0.2.
    RscControl::ResetValue(19, 20, 25);
    EXPECT_TRUE(mech.Restore());
    EXPECT_FLOAT_EQ(mech.status, 0.2f);
    EXPECT_EQ(RscControl::GetParts(), 0);
}

TEST_F(ChassisTest, TemplatePositions) {
    // Pairs of chassis ID and position. Without an ID 5, positions fall one behind from ID 6 on,
    // so 19 sits at 18.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {4, 4}, {6, 5}, {7, 6}, {19, 18}};
    for (const auto& [id, index] : cases) EXPECT_EQ(KVUnit(id).GetIndex(), index) << id;
}

TEST_F(ChassisTest, IdsAreClampedToTheCatalogue) {
    EXPECT_EQ(KVUnit(25).ID, 19);
    KVUnit mech(3);
    // -1 does not become 0, as clamping alone would make it: the mech keeps the chassis it already
    // has.
    mech.Setup(-1, true, true, true);
    EXPECT_EQ(mech.ID, 3);
}

TEST_F(ChassisTest, PaintJobsAndSponsorColours) {
    KVUnit mech(0);
    // A new mech starts at Alt, and three switches go through Single and Dual back to it.
    mech.SwitchPaintJob();
    EXPECT_EQ(mech.paintJob, KVUnit::Single);
    mech.SwitchPaintJob();
    EXPECT_EQ(mech.paintJob, KVUnit::Dual);
    mech.SwitchPaintJob();
    EXPECT_EQ(mech.paintJob, KVUnit::Alt);

    mech.AssignDefaultColor(1);
    EXPECT_EQ(mech.color1, 78);
    EXPECT_EQ(mech.color2, 53);
    EXPECT_EQ(mech.paintJob, KVUnit::Dual);
    mech.AssignDefaultColor(2);
    EXPECT_EQ(mech.color1, 54);
    EXPECT_EQ(mech.color2, 100);
    mech.AssignDefaultColor(0);
    EXPECT_EQ(mech.color1, 0);
    EXPECT_EQ(mech.color2, 100) << "sponsor 0 keeps the second colour";
    EXPECT_EQ(mech.paintJob, KVUnit::Alt);
    // There is no sponsor 3, so the colour of 0 set just before stays.
    mech.AssignDefaultColor(3);
    EXPECT_EQ(mech.color1, 0);
}

TEST_F(ChassisTest, ChassisTooltip) {
    KVUnit mech(17);
    // Wraps a value in the bold and colour tags the tooltip uses for highlights, which keeps the
    // expected text below readable.
    const auto hl = [](const std::string& t) {
        return "<B><color=#ffe1afff>" + t + "</color></B>";
    };
    EXPECT_EQ(mech.GetTooltip(),
              "<B><I>" + hl("Support Mech") + "</I></B>\n\n" + "Hull: <I><B>" + hl("8") +
                  "</B></I>\n" + "Shield: <I><B>" + hl("2") + "</B></I>\n" + "Module Slot: <I><B>" +
                  hl("2") + "</B></I>\n\n" + "Weapon: <I><B>" + hl("Gauss-Cannon I") +
                  "</B></I>\n\n" + "Abilities: \n" + "<I><B>  -  " + hl("System Roboots") +
                  "</B></I>\n" + "<I><B>  -  " + hl("Overdrive") + "</B></I>\n" + "\n" + mech.desp);
}

TEST_F(ChassisTest, PreviewCopy) {
    KVUnit source(6);
    source.name = "Source";
    source.status = 0.5f;
    source.moduleList[0] = std::make_shared<KVUnitModule>(Hull2);
    source.weapon = std::make_shared<KVUnitWeapon>(PulseLaser3);
    source.powerLevel = 1;
    source.OnEquipModule();
    KVUnit preview(0);
    // The preview takes over chassis, stats and fittings but not the source's name or damage, so
    // it stands at full status although the source is at 0.5.
    preview.Copy(source);
    EXPECT_EQ(preview.ID, 6);
    EXPECT_EQ(preview.hull, source.hull);
    EXPECT_EQ(preview.defend, source.defend);
    // Weapon and modules are shared, not duplicated: both mechs point to the same objects
    // afterwards.
    EXPECT_EQ(preview.weapon, source.weapon);
    EXPECT_EQ(preview.moduleList, source.moduleList);
    EXPECT_EQ(preview.power, source.power);
    EXPECT_EQ(preview.aRange, source.aRange);
    EXPECT_NE(preview.name, "Source");
    EXPECT_EQ(preview.status, 1.0f);
}

// Runs on the plain KorvaneTest fixture, so no battle-unit template is there to be found. The mech
// logs this once and keeps its placeholder name, but hull, type and built-in weapon still come
// from the catalogue row of chassis 3.
TEST_F(KorvaneTest, ChassisWithoutItsTemplateStillTakesItsRow) {
    const KVUnit mech(3);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "No battle-unit template for mech 3"), 1);
    EXPECT_EQ(mech.name, "mech");
    EXPECT_EQ(mech.GetUnitType(), AssaultMech);
    EXPECT_EQ(mech.hull, 14);
    ASSERT_NE(mech.weapon, nullptr);
    EXPECT_EQ(mech.weapon->type, PulseLaser1);
}
