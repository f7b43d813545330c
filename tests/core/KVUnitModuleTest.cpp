/*
 * Checks the module catalogue by building a KVUnitModule from a type number and comparing it with
 * two expected tables, one for rows and prices and one for effects. Effects are measured from
 * outside: a fresh mech is read into a map, the module changes it, and the differences must equal
 * the table entry. Further tests cover price rounding, halved prices, a type beyond the catalogue
 * and the item texts. The effects table has no type column, so its order has to follow the type
 * numbers.
 */
#include "core/KVUnitModule.h"

#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/MainControl.h"

#include "support/KorvaneTest.h"

#include <map>
#include <string>
#include <vector>

using namespace Korvane;

namespace {

// The two derived prices round down: build is half the cost, and research is the cost times 0.7,
// 1.5 or 2.5 for tier 1, 2 or 3. A tier 3 module at 71 thus has 35 and 177. The last field is the
// type that research leads on to, or -1 for none.
struct ModuleCase {
    int type;
    std::string name;
    int slot, power, tier, minStage, cost, build, research, followUp;
};

// The module catalogue as the game's design sheet lists it.
const std::vector<ModuleCase> kCatalogue = {
    {0, "Offence Module I", 3, 3, 1, 0, 34, 17, 23, 1},
    {1, "Offence Module II", 3, 5, 2, 2, 50, 25, 75, 2},
    {2, "Offence Module III", 3, 6, 3, 4, 71, 35, 177, -1},
    {3, "Defence Module I", 4, 3, 1, 0, 34, 17, 23, 4},
    {4, "Defence Module II", 4, 5, 2, 2, 50, 25, 75, 5},
    {5, "Defence Module III", 4, 6, 3, 4, 71, 35, 177, -1},
    {6, "Hull Reinforcement I", 0, 3, 1, 0, 30, 15, 21, 7},
    {7, "Hull Reinforcement II", 0, 4, 2, 2, 45, 22, 67, 8},
    {8, "Hull Reinforcement III", 0, 6, 3, 4, 63, 31, 157, -1},
    {9, "Damage Booster I", 7, 6, 1, 1, 38, 19, 26, 10},
    {10, "Damage Booster II", 7, 8, 2, 3, 54, 27, 81, 11},
    {11, "Damage Booster III", 7, 10, 3, 5, 75, 37, 187, -1},
    {12, "Energy Shield I", 1, 5, 1, 1, 36, 18, 25, 13},
    {13, "Energy Shield II", 1, 7, 2, 3, 53, 26, 79, 14},
    {14, "Energy Shield III", 1, 10, 3, 5, 75, 37, 187, -1},
    {15, "Targeting Module I", 6, 4, 1, 1, 27, 13, 18, 16},
    {16, "Targeting Module II", 6, 6, 2, 3, 41, 20, 61, 17},
    {17, "Targeting Module III", 6, 7, 3, 5, 60, 30, 150, -1},
    {18, "Aim Correction I", 8, 4, 2, 0, 41, 20, 61, 19},
    {19, "Aim Correction II", 8, 6, 3, 3, 61, 30, 152, -1},
    {20, "Ammo Rack I", 9, 2, 1, 0, 22, 11, 15, 21},
    {21, "Ammo Rack II", 9, 3, 2, 3, 37, 18, 55, -1},
    {22, "Reactive-Defence I", 10, 4, 1, 0, 34, 17, 23, 23},
    {23, "Reactive-Defence II", 10, 5, 2, 2, 51, 25, 76, 24},
    {24, "Reactive-Defence III", 10, 6, 3, 4, 72, 36, 180, -1},
    {25, "Emergency Repair I", 11, 4, 1, 1, 32, 16, 22, 26},
    {26, "Emergency Repair II", 11, 6, 2, 3, 47, 23, 70, -1},
    {27, "Emergency Repair III", 11, 8, 3, 5, 67, 33, 167, -1},
    {28, "Power Surge I", 12, 5, 2, 1, 51, 25, 76, 29},
    {29, "Power Surge II", 12, 7, 3, 3, 73, 36, 182, -1},
    {30, "Speed Boost I", 13, 5, 2, 0, 40, 20, 60, 31},
    {31, "Speed Boost II", 13, 7, 3, 3, 60, 30, 150, -1},
    {32, "Ionized Round I", 14, 3, 1, 1, 32, 16, 22, 33},
    {33, "Ionized Round II", 14, 5, 2, 3, 48, 24, 72, -1},
    {34, "Armor Penetration Round I", 14, 3, 1, 1, 31, 15, 21, 35},
    {35, "Armor Penetration Round II", 14, 5, 2, 3, 47, 23, 70, -1},
    {36, "EMP Round I", 14, 3, 1, 1, 37, 18, 25, 37},
    {37, "EMP Round II", 14, 5, 2, 3, 56, 28, 84, -1},
    {38, "High Velocity Round", 14, 3, 2, 2, 45, 22, 67, -1},
    {39, "Damage Control I", 15, 5, 2, 2, 52, 26, 78, 40},
    {40, "Damage Control II", 15, 7, 3, 4, 72, 36, 180, -1},
    {41, "Compensator I", 16, 5, 2, 1, 45, 22, 67, 42},
    {42, "Compensator II", 16, 7, 3, 3, 65, 32, 162, -1},
    {43, "Auto Trigger I", 17, 5, 2, 2, 45, 22, 67, 44},
    {44, "Auto Trigger II", 17, 7, 3, 4, 65, 32, 162, -1},
    {45, "Auto Loader I", 18, 4, 1, 0, 30, 15, 21, 46},
    {46, "Auto Loader II", 18, 6, 2, 2, 45, 22, 67, 47},
    {47, "Auto Loader III", 18, 8, 3, 4, 65, 32, 162, -1},
};

// Field changes a module makes on a freshly set-up mech, by type.
const std::vector<std::map<std::string, int>> kEffects = {
    {{"attack", 8}},
    {{"attack", 15}},
    {{"attack", 20}},
    {{"defend", 8}},
    {{"defend", 15}},
    {{"defend", 20}},
    {{"hull", 3}, {"defend", -4}},
    {{"hull", 6}, {"defend", -5}},
    {{"hull", 8}, {"defend", -5}},
    {{"damageSHMin", 1}, {"damageSHMax", 1}, {"damageMin", 1}, {"damageMax", 1}},
    {{"damageSHMin", 2}, {"damageSHMax", 2}, {"damageMin", 2}, {"damageMax", 2}},
    {{"damageSHMin", 3}, {"damageSHMax", 3}, {"damageMin", 3}, {"damageMax", 3}},
    {{"shield", 2}, {"attack", -4}},
    {{"shield", 3}, {"attack", -5}},
    {{"shield", 4}, {"attack", -6}},
    {{"critical", 10}},
    {{"critical", 20}},
    {{"critical", 30}},
    {{"aimCorrection", 8}},
    {{"aimCorrection", 15}},
    {{"ammo", 1}},
    {{"ammo", 2}},
    {{"reactiveDefense", 10}},
    {{"reactiveDefense", 18}},
    {{"reactiveDefense", 25}},
    {{"emergencyRepair", 1}},
    {{"emergencyRepair", 2}},
    {{"emergencyRepair", 3}},
    {{"powerSurge", 1}},
    {{"powerSurge", 2}},
    {{"mRange", 1}, {"hull", -1}},
    {{"mRange", 2}, {"hull", -1}},
    {{"damageSHMin", 1}, {"damageSHMax", 1}},
    {{"damageSHMin", 2}, {"damageSHMax", 2}},
    {{"damageMin", 1}, {"damageMax", 1}},
    {{"damageMin", 2}, {"damageMax", 2}},
    {{"empRound", 1}, {"ammo", -1}},
    {{"empRound", 2}, {"ammo", -1}},
    {{"aRange", 1}, {"ammo", -1}},
    {{"damageControl", 1}},
    {{"damageControl", 2}},
    {{"compensator", 1}},
    {{"compensator", 2}},
    {{"autoTrigger", 1}},
    {{"autoTrigger", 2}},
    {{"autoLoader", 1}},
    {{"autoLoader", 2}},
    {{"autoLoader", 3}},
};

// Copies the stats under their field names so that two moments of a mech can be compared as a
// whole. A field missing from this map would change unnoticed, so a stat that a module can newly
// affect has to be added here too.
std::map<std::string, int> Stats(const KVUnit& u) {
    return {{"hull", u.hull},
            {"shield", u.shield},
            {"attack", u.attack},
            {"defend", u.defend},
            {"critical", u.critical},
            {"mRange", u.mRange},
            {"aRange", u.aRange},
            {"damageSHMin", u.damageSHMin},
            {"damageSHMax", u.damageSHMax},
            {"damageMin", u.damageMin},
            {"damageMax", u.damageMax},
            {"ammo", u.ammo},
            {"power", u.power},
            {"aimCorrection", u.aimCorrection},
            {"reactiveDefense", u.reactiveDefense},
            {"emergencyRepair", u.emergencyRepair},
            {"powerSurge", u.powerSurge},
            {"empRound", u.empRound},
            {"damageControl", u.damageControl},
            {"compensator", u.compensator},
            {"autoTrigger", u.autoTrigger},
            {"autoLoader", u.autoLoader}};
}

std::map<std::string, int> Changes(const std::map<std::string, int>& before,
                                   const std::map<std::string, int>& after) {
    std::map<std::string, int> changes;
    for (const auto& [field, value] : after)
        if (value != before.at(field)) changes[field] = value - before.at(field);
    return changes;
}

}  // namespace

TEST_F(KorvaneTest, ModuleCatalogueRowsAndPrices) {
    ASSERT_EQ(kCatalogue.size(), 48u);
    for (const ModuleCase& row : kCatalogue) {
        const KVUnitModule module(row.type);
        // Names the row in a failure message, as the same checks run for 48 modules.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(module.ID, row.type);
        EXPECT_EQ(module.type, row.type);
        EXPECT_EQ(module.name, row.name);
        EXPECT_EQ(module.slotType, row.slot);
        EXPECT_EQ(module.GetSlotType(), row.slot);
        EXPECT_EQ(module.powerCost, row.power);
        EXPECT_EQ(module.tier, row.tier);
        EXPECT_EQ(module.minStage, row.minStage);
        EXPECT_EQ(module.cost, row.cost);
        EXPECT_EQ(module.buildCost, row.build);
        EXPECT_EQ(module.researchCost, row.research);
        // The return value names the module that follows in the line: type 0 leads to 1 and 1 to
        // 2, while 2 ends its line with -1.
        EXPECT_EQ(module.ResearchComplete(), row.followUp);
    }
}

TEST_F(KorvaneTest, ModuleResearchCostIsASinglePrecisionProduct) {
    // 30 x 0.7 is 21 in single precision (20.99... in double), 27 x 0.7 is 18.9.
    EXPECT_EQ(KVUnitModule(Hull1).researchCost, 21);
    // Products are cut off, not rounded, which is why the precision matters: 20.99 would become
    // 20. The same cut turns 18.9 into 18 for the targeting module.
    EXPECT_EQ(KVUnitModule(AutoLoader1).researchCost, 21);
    EXPECT_EQ(KVUnitModule(Critical1).researchCost, 18);
}

TEST_F(KorvaneTest, ModuleMassDestructionHalvesOnceHoweverOftenPriced) {
    // Set before the module is built, because the constructor already works out the prices; the
    // checks right after it see halved values without a call to SetupCost.
    MainControl::SetMassDestruction(true);
    KVUnitModule offence(Attack1);
    EXPECT_EQ(offence.cost, 17);
    EXPECT_EQ(offence.buildCost, 8);      // 17 / 2 = 8.5 goes to the even 8
    EXPECT_EQ(offence.researchCost, 12);  // 23 / 2 = 11.5 goes to 12
    // Each call must start again from the catalogue price of 34. Halving the stored 17 instead
    // would shrink the price with every call.
    for (int i = 0; i < 3; ++i) offence.SetupCost();
    EXPECT_EQ(offence.cost, 17);
    EXPECT_EQ(offence.researchCost, 12);
    // Every row halves from its own catalogue price, halves to the even neighbour.
    for (const ModuleCase& row : kCatalogue) {
        // Also covers the path through Reset, after which SetupCost has to arrive at the same
        // halved price.
        KVUnitModule module(row.type);
        module.Reset();
        module.SetupCost();
        // The halves are taken from the already rounded table values. For a 71, 35 and 177 row
        // this gives 35.5, 17.5 and 88.5, which go to 36, 18 and 88.
        EXPECT_EQ(module.cost, KVMath::RoundMul(row.cost, 0.5f)) << row.name;
        EXPECT_EQ(module.buildCost, KVMath::RoundMul(row.build, 0.5f)) << row.name;
        EXPECT_EQ(module.researchCost, KVMath::RoundMul(row.research, 0.5f)) << row.name;
    }
}

TEST_F(KorvaneTest, ModuleEffectsChangeExactlyTheirFields) {
    ASSERT_EQ(kEffects.size(), 48u);
    for (int type = 0; type < 48; ++type) {
        // A new mech for each type keeps the effects from adding up across the loop.
        KVUnit mech(6);
        const auto before = Stats(mech);
        const KVUnitModule module(type);
        // Called directly, without stock, power or a slot, so the differences come from the module
        // alone and not from a refit.
        module.ModifyUnit(mech);
        // Compares whole maps, so an unexpected extra change fails just as a missing one does.
        EXPECT_EQ(Changes(before, Stats(mech)), kEffects[static_cast<std::size_t>(type)])
            << module.name;
    }
}

TEST_F(KorvaneTest, ModuleOutsideTheCatalogueChangesNothing) {
    // 48 is one past the last type. The module keeps its placeholder texts, leads on to nothing
    // and leaves the mech as it was.
    const KVUnitModule module(48);
    EXPECT_EQ(module.name, "module");
    EXPECT_EQ(module.desp, "module's description");
    EXPECT_EQ(module.ResearchComplete(), -1);
    // At least one warning is asked for, so more than one line for the same module is fine. The
    // two spaces before the number belong to the text.
    EXPECT_GE(CountLog(engine::LogLevel::Warning, "Error initiating KVUnitModule  48"), 1);
    KVUnit mech(6);
    const auto before = Stats(mech);
    module.ModifyUnit(mech);
    EXPECT_EQ(Stats(mech), before);
}

TEST_F(KorvaneTest, ModuleTexts) {
    EXPECT_EQ(KVUnitModule(AmmoRack1).GetFullStatsDesp(),
              "<B><I>Power-Cost: 2</I></B>\n\nIncrease mech's weapon ammo count by 1");
    EXPECT_EQ(KVUnitModule(Hull2).desp, "Increase mech's hull by 6\nReduce defend by 5");
    EXPECT_EQ(KVUnitModule(HighVRound).desp,
              "Increase attack range by 1, reduce weapon's ammo clip size by 2");
    KVUnitModule speed(SpeedBoost1);
    // Without a mech there is nothing to fit the module to, so the tooltip ends after the
    // description and carries no refusal line. GetTooltip must give this same text.
    EXPECT_EQ(speed.GetTooltipDesp(nullptr, -1),
              "<B><I>Power-Cost: <color=#ffe1afff>5</color></I></B>\n\n"
              "Increase movement range by 1 but reduced hull by 1");
    EXPECT_EQ(speed.GetTooltip(), speed.GetTooltipDesp(nullptr, -1));
}
