/*
 * Asks items about their build and research times, prices, stock, sales and research flags, and
 * checks the numbers. Modules, weapons and mechs are constructed directly and questioned through
 * the shared KVItem interface or their own. Stock and price tests need no roster, while the
 * research tests depend on the static template lists, where a finished item looks up its next
 * tier. Faction and game modifiers are global settings that change the prices.
 */
#include "core/KVItem.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"

#include "support/KorvaneTest.h"

#include <vector>

using namespace Korvane;

TEST_F(KorvaneTest, ItemBuildAndResearchDurations) {
    struct Case {
        const char* what;
        int build, research;
    };
    KVItem plain;
    KVUnitModule tier1(Attack1);
    KVUnitModule tier2(Attack2);
    KVUnitWeapon tier3(Laser3);
    KVUnit mech(0);
    mech.minStage = 3;
    KVUnit early(0);
    early.minStage = 0;
    // Research takes one and a half times the build time, with halves going to the even number.
    // The list holds pointers to the locals above, so those must stay alive through the loop.
    const std::vector<std::pair<Case, KVItem*>> cases = {
        {{"another kind", 3, 4}, &plain},  // 4.5 goes to the even 4
        {{"tier-1 module", 3, 4}, &tier1},   {{"tier-2 module", 4, 6}, &tier2},
        {{"tier-3 weapon", 5, 8}, &tier3},    // 7.5 goes to 8
        {{"mech at stage 3", 7, 10}, &mech},  // 10.5 goes to the even 10
        {{"mech at stage 0", 6, 9}, &early},
    };
    for (const auto& [c, item] : cases) {
        EXPECT_EQ(item->GetBuildDuration(), c.build) << c.what;
        EXPECT_EQ(item->GetResearchDuration(), c.research) << c.what;
    }
}

TEST_F(KorvaneTest, ItemSponsorDiscount) {
    KVItem item;
    item.researchCost = 21;
    item.buildCost = 25;
    KVUnit mech(0);
    mech.buildCost = 25;
    EXPECT_EQ(item.GetResearchCost(), 21);
    MainControl::SetPlayerFaction(2);
    EXPECT_EQ(item.GetResearchCost(), 16);  // 15.75
    EXPECT_EQ(item.GetSchematicCost(), item.GetResearchCost());
    EXPECT_EQ(item.GetBuildCost(), 19);  // 18.75
    EXPECT_EQ(mech.GetBuildCost(), 25) << "mechs get no sponsor discount";
    // The discount is worked out on each call, so leaving the sponsor brings the full price back
    // and the stored costs stay as they were.
    MainControl::SetPlayerFaction(1);
    EXPECT_EQ(item.GetResearchCost(), 21);
    EXPECT_EQ(item.GetBuildCost(), 25);
}

TEST_F(KorvaneTest, ItemMassDestructionRoundsHalvesToEven) {
    MainControl::SetMassDestruction(true);
    // Half of 45 is 22.5 and goes to 22, half of 47 is 23.5 and goes to 24, and 0.5 goes to 0, so
    // an item priced 1 becomes free.
    for (const auto& [price, halved] :
         std::vector<std::pair<int, int>>{{45, 22}, {47, 24}, {1, 0}}) {
        KVItem item;
        item.cost = item.buildCost = item.researchCost = price;
        // Writes the new prices into the item's own fields.
        item.AdjustCostToModifier();
        EXPECT_EQ(item.cost, halved) << price;
        EXPECT_EQ(item.buildCost, halved) << price;
        EXPECT_EQ(item.researchCost, halved) << price;
    }
    MainControl::SetMassDestruction(false);
    KVItem item;
    item.cost = 45;
    item.AdjustCostToModifier();
    EXPECT_EQ(item.cost, 45);
}

TEST_F(KorvaneTest, ItemInventoryCounts) {
    KVUnitModule module(Attack1);
    module.Gain(3);
    EXPECT_TRUE(module.Known());
    EXPECT_EQ(module.TotalCount(), 3);
    EXPECT_EQ(module.StockCount(), 3);
    EXPECT_TRUE(module.Equip(2));
    // Stock is the total minus the fitted copies: 3 - 2 leaves 1.
    EXPECT_EQ(module.StockCount(), 1);
    EXPECT_EQ(module.TotalCount(), 3) << "fitting leaves the total";
    module.Unequip(1);
    EXPECT_EQ(module.StockCount(), 2);
    module.Reset();
    EXPECT_FALSE(module.Known());
    EXPECT_EQ(module.StockCount(), 0);
    EXPECT_EQ(module.TotalCount(), 0);
    EXPECT_EQ(module.cost, 34) << "prices stay";
}

TEST_F(KorvaneTest, ItemEquipRefusesMoreThanTheStock) {
    KVUnitModule module(Attack1);
    EXPECT_FALSE(module.Equip(1));
    module.Gain(1);
    // Equip takes the whole number or nothing: with one copy in stock, asking for two fits none.
    // Zero and negative numbers are refused as well.
    EXPECT_FALSE(module.Equip(2));
    EXPECT_FALSE(module.Equip(0));
    EXPECT_FALSE(module.Equip(-1));
    EXPECT_EQ(module.StockCount(), 1);
    EXPECT_TRUE(module.Equip(1));
    EXPECT_EQ(module.StockCount(), 0);
    EXPECT_FALSE(module.Equip(1));
    EXPECT_EQ(module.StockCount(), 0);
}

TEST_F(KorvaneTest, ItemSellCreditsEveryCopySold) {
    RscControl::ResetValue(100, 80, 25);
    KVUnitModule module(Attack1);  // costs 34, sells for 10 (10.2)
    EXPECT_EQ(module.GetSellValue(), 10);
    module.Gain(3);
    EXPECT_EQ(module.Sell(2), 1);
    // Each copy brings the rounded price: 2 x 10 credits on top of 100.
    EXPECT_EQ(RscControl::GetCredits(), 120);
    EXPECT_EQ(module.TotalCount(), 1);
    EXPECT_EQ(module.Sell(1), 0);
    EXPECT_EQ(RscControl::GetCredits(), 130);
    EXPECT_TRUE(module.Known()) << "a sold item stays known";
}

TEST_F(KorvaneTest, ItemSellRefusesMoreThanTheStock) {
    RscControl::ResetValue(100, 80, 25);
    KVUnitModule module(Attack1);
    module.Gain(1);
    // A refused sale returns the unchanged stock and pays nothing.
    EXPECT_EQ(module.Sell(2), 1);
    EXPECT_EQ(module.Sell(0), 1);
    EXPECT_EQ(RscControl::GetCredits(), 100);
    EXPECT_EQ(module.TotalCount(), 1);
    ASSERT_TRUE(module.Equip(1));
    // The result is the stock, not the total, which is still 1 here.
    EXPECT_EQ(module.Sell(1), 0) << "a fitted copy is not for sale";
    EXPECT_EQ(RscControl::GetCredits(), 100);
}

TEST_F(KorvaneTest, ItemResearchFlags) {
    KVItem item;
    item.GainSchematic();
    EXPECT_TRUE(item.OwnedSchematic());
    EXPECT_TRUE(item.Known());
    EXPECT_FALSE(item.IsBuildable());
    KVUnitWeapon last(Laser3);  // no follow-up
    // Passing true marks the item as researched, which also grants its schematic and makes it
    // known.
    last.SetToBuildable(true);
    EXPECT_TRUE(last.OwnedSchematic());
    EXPECT_TRUE(last.Known());
    EXPECT_TRUE(last.IsBuildable());
}

TEST_F(KorvaneTest, ItemPlainAnswers) {
    KVItem item;
    EXPECT_EQ(item.GetTooltip(), "tooltip");
    EXPECT_EQ(item.GetDesp(0), item.GetDesp(7));
    EXPECT_EQ(item.GetDesp(3), "module's description");
    EXPECT_EQ(item.GetSlotType(), -1);
    EXPECT_EQ(item.ResearchComplete(), -1);
    EXPECT_EQ(item.GetUnit(), nullptr);
    EXPECT_EQ(item.GetWeapon(), nullptr);
    EXPECT_EQ(item.GetModule(), nullptr);
    KVUnitModule module(Attack1);
    KVUnitWeapon weapon(Laser1);
    KVUnit mech(0);
    // The casts make the call go through the base class, so the answer must come from the virtual
    // override.
    EXPECT_EQ(static_cast<KVItem&>(module).GetModule(), &module);
    EXPECT_EQ(static_cast<KVItem&>(weapon).GetWeapon(), &weapon);
    EXPECT_EQ(static_cast<KVItem&>(mech).GetUnit(), &mech);
    EXPECT_EQ(static_cast<KVItem&>(mech).GetModule(), nullptr);
}

TEST_F(KorvaneTest, FinishedResearchGrantsTheNextTiersSchematic) {
    // Filled in type order, because the lookups below use the type number as the position in the
    // list.
    for (int type = 0; type < KVUnitModule::typeCount; ++type)
        KVUnitManager::templateUnitModuleList.push_back(std::make_shared<KVUnitModule>(type));
    for (int type = 0; type < KVUnitWeapon::typeCount; ++type)
        KVUnitManager::templateUnitWeaponList.push_back(std::make_shared<KVUnitWeapon>(type));
    const auto module = [](int type) { return KVUnitManager::GetTemplateUnitModule(type); };
    const auto weapon = [](int type) { return KVUnitManager::GetTemplateUnitWeapon(type); };

    module(AutoLoader1)->SetToBuildable(true);
    EXPECT_TRUE(module(AutoLoader2)->OwnedSchematic());
    EXPECT_FALSE(module(AutoLoader2)->Known()) << "only the schematic flag";
    EXPECT_FALSE(module(AutoLoader2)->IsBuildable());

    module(EmergencyRepair2)->SetToBuildable(true);
    // This step grants no follow-up, unlike the AutoLoader one.
    EXPECT_FALSE(module(EmergencyRepair3)->OwnedSchematic());

    weapon(AutoCannon2)->SetToBuildable(true);
    EXPECT_TRUE(weapon(AutoCannon3)->OwnedSchematic());
    EXPECT_FALSE(module(AutoCannon3)->OwnedSchematic()) << "weapons grant weapons, not module 21";

    // Making an item buildable without research (a load, a reward) grants nothing more.
    weapon(Laser1)->SetToBuildable(false);
    EXPECT_FALSE(weapon(Laser2)->OwnedSchematic());
}

TEST_F(KorvaneTest, ResearchFollowUpWithoutTemplatesIsHarmless) {
    // The template lists must be empty here, or the lookup for Attack1's next tier would find
    // something to grant.
    KVUnitModule module(Attack1);
    module.SetToBuildable(true);  // no roster templates: nothing to grant
    EXPECT_TRUE(module.IsBuildable());
    EXPECT_EQ(KVUnitManager::GetTemplateUnitModule(1), nullptr);
    // An index outside the list gives null instead of an error.
    EXPECT_EQ(KVUnitManager::GetTemplateUnitWeapon(-1), nullptr);
}
