// What the officers' perks change in item prices, repairs and salvage.

#include "core/CrewManagerFixture.h"
#include "core/KVItem.h"
#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"

#include "platform/Random.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Korvane {
namespace {

// Puts a single officer in charge of the department the tested perks belong to, so item and mech
// prices can be read with those perks in force.
class ItemPerkTest : public CrewManagerTest {
protected:
    // The perks held by the officer of the department they count for (one department).
    void Activate(std::initializer_list<_CPerkType> perks) {
        std::vector<int> types;
        for (const _CPerkType perk : perks) types.push_back(static_cast<int>(perk));
        // The first perk picks the department, so the list must not be empty and its perks must
        // share one department.
        CrewPtr officer = Officer(KVCrewPerk(types.front()).requirement, {});
        for (int type : types) officer->perkList.emplace_back(type);
        // A failed ASSERT leaves only this helper; the calling test would still go on.
        for (const _CPerkType perk : perks) ASSERT_TRUE(KVCrewManager::IsPerkActive(perk));
    }
};

}  // namespace

TEST_F(ItemPerkTest, ResearchCostWithScientificAndTheSponsorDiscount) {
    KVItem item;
    item.researchCost = 21;
    Activate({_CPerkType::Scientific});
    EXPECT_EQ(item.GetResearchCost(), 16);  // 15.75
    EXPECT_EQ(item.GetSchematicCost(), 16);
    MainControl::SetPlayerFaction(2);
    // The perk's and the sponsor's quarter are added before pricing: 21 x 0.5 is 10.5, whereas
    // 0.75 x 0.75 would give 11.8.
    EXPECT_EQ(item.GetResearchCost(), 10);  // 10.5 goes to the even 10
    EXPECT_EQ(item.GetSchematicCost(), 10);
}

TEST_F(ItemPerkTest, BuildCostWithTheBuilderPerks) {
    KVItem module;
    module.buildCost = 25;
    KVUnit mech(0);
    mech.buildCost = 25;
    Activate({_CPerkType::MechBuilder, _CPerkType::MechModder});
    // Both perks are active together: the mech pays 0.85 of its cost and the module 0.75. The
    // sponsor then takes another quarter off the module alone.
    EXPECT_EQ(mech.GetBuildCost(), 21);    // 21.25
    EXPECT_EQ(module.GetBuildCost(), 19);  // 18.75
    MainControl::SetPlayerFaction(2);
    EXPECT_EQ(module.GetBuildCost(), 12);  // 12.5 goes to the even 12
    EXPECT_EQ(mech.GetBuildCost(), 21);
}

TEST_F(ItemPerkTest, SellingWithBargainHunter) {
    RscControl::ResetValue(100, 80, 25);
    KVUnitModule module(Attack1);  // sells for 10
    module.Gain(2);
    Activate({_CPerkType::BargainHunter});
    EXPECT_EQ(module.Sell(1), 1);
    // The perk works on the rounded price, 10 x 1.25; starting from 10.2 would give 12.75 and a
    // credit of 13.
    EXPECT_EQ(RscControl::GetCredits(), 112);  // 12.5 goes to the even 12
    EXPECT_EQ(module.Sell(1), 0);
    EXPECT_EQ(RscControl::GetCredits(), 124);
}

TEST_F(ItemPerkTest, RestorativeHalvesSalvageAndRestoresFurther) {
    RscControl::ResetValue(100, 80, 25);
    KVUnit mech(6);
    Activate({_CPerkType::Restorative});
    EXPECT_EQ(mech.GetSalvageCost(), 10);
    ASSERT_TRUE(mech.Salvage());
    EXPECT_EQ(RscControl::GetCredits(), 90);
    // Salvage costs 10 credits and Restore takes 20 parts, from 80 down to 60.
    ASSERT_TRUE(mech.Restore());
    EXPECT_FLOAT_EQ(mech.status, 0.4f);
    EXPECT_EQ(RscControl::GetParts(), 60);
}

TEST_F(ItemPerkTest, SpeedyRepairRaisesTheRepairRate) {
    KVUnit mech(6);
    MainControl::SetPlayerFaction(1);
    EXPECT_FLOAT_EQ(mech.GetRepairRate(), 0.01f / 6.0f);
    Activate({_CPerkType::SpeedyRepair});
    // The engineering officer's skill and the perk both raise the crew's repair factor.
    const float factor = KVCrewManager::GetRepairMultiplier();
    // The perk adds 0.2 to the factor rather than scaling it.
    EXPECT_FLOAT_EQ(factor, KVCrewManager::GetBaseRepairMultiplier() + 0.2f);
    EXPECT_FLOAT_EQ(mech.GetRepairRate(), 0.01f * factor / 6.0f);
}

TEST_F(ItemPerkTest, ExpertSalvagerKeepsTheEquipmentOnRollsUpToItsChance) {
    // Enough credits for twenty salvages in a row.
    RscControl::ResetValue(10000, 80, 25);
    Activate({_CPerkType::ExpertSalvager});
    std::vector<std::string> messages;
    MainControl::onGameMessageE.Add(
        [&](const std::string& msg, const glm::vec4&) { messages.push_back(msg); });
    int kept = 0;
    int stripped = 0;
    for (int i = 0; i < 20; ++i) {
        // Each round needs a fresh mech, since a stripping salvage removes the weapon and module.
        KVUnit mech(6);
        mech.name = "Keeper";
        auto laser = std::make_shared<KVUnitWeapon>(Laser2);
        mech.weapon = laser;
        mech.moduleList[0] = std::make_shared<KVUnitModule>(Attack1);
        mech.OnEquipModule();
        // The salvage draws exactly one roll; read it ahead and put the state back.
        const auto state = engine::Random::GetState();
        const float roll = engine::Random::Value();
        // With the state put back, Salvage draws the very number just read into roll.
        engine::Random::SetState(state);
        // Cleared each round, so the list holds just what this salvage reports.
        messages.clear();
        ASSERT_TRUE(mech.Salvage());
        EXPECT_EQ(mech.status, -1.0f);
        EXPECT_EQ(mech.name, "Keeper");
        // A roll of exactly 0.5 still keeps the equipment.
        if (roll > 0.5f) {
            ++stripped;
            EXPECT_TRUE(mech.weapon->isDefaultWeapon);
            EXPECT_EQ(mech.moduleList[0], nullptr);
            EXPECT_TRUE(messages.empty());
        } else {
            ++kept;
            EXPECT_EQ(mech.weapon, laser);
            EXPECT_NE(mech.moduleList[0], nullptr);
            EXPECT_EQ(mech.attack, 78) << "the module still counts";
            EXPECT_EQ(messages, std::vector<std::string>{"<B><I>Expert Salvager</I></B> - mech has "
                                                         "been salvaged with all equipped item "
                                                         "intact"});
        }
    }
    // Without both counts above zero, one of the two branches might have gone untested.
    EXPECT_GT(kept, 0);
    EXPECT_GT(stripped, 0);
}

}  // namespace Korvane
