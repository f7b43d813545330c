/*
 * Covers how a battle gets its unit abilities: Init looks up the stock asset by its path and fills
 * the manager's list with copies, so that the asset stays apart from what a battle does to its own
 * entries. If no asset is registered, the list stays empty and Init still completes.
 */
#include "tactics/units/AbilityManagerUnit.h"

#include "assets/GameSceneBuilder.h"

#include "platform/Object.h"
#include "platform/Resources.h"
#include "support/KorvaneTest.h"

namespace Korvane {
namespace {

using AbilityManagerUnitTest = KorvaneTest;

TEST_F(AbilityManagerUnitTest, TheBattleKeepsFreshCopiesOfTheStockAbilities) {
    GameSceneBuilder::RegisterResources();
    const auto stock = engine::Resources::FindAsset<UnitAbilityDB>(AbilityManagerUnit::kPath);
    ASSERT_TRUE(stock);
    ASSERT_EQ(stock->unitAbilityList.size(), 1u);
    UnitAbility& source = stock->unitAbilityList.front();
    // A running cooldown is put on the stock entry so that the 0 expected of the copy proves the
    // counter is not carried over.
    source.cooldownCounter.Set(2);

    auto& manager = engine::Object::Create("Abilities").AddComponent<AbilityManagerUnit>();
    manager.Init();
    EXPECT_EQ(AbilityManager::instance.Get(), &manager);
    ASSERT_EQ(manager.unitAbilityList.size(), 1u);
    const UnitAbility& copy = manager.unitAbilityList.front();
    EXPECT_EQ(source.ID, 1);
    EXPECT_EQ(copy.ID, 0);
    EXPECT_EQ(copy.name, source.name);
    EXPECT_EQ(copy.desp, source.desp);
    EXPECT_EQ(copy.cost, source.cost);
    EXPECT_EQ(copy.cooldown, source.cooldown);
    EXPECT_EQ(copy.range, source.range);
    EXPECT_EQ(copy.aoeRange, source.aoeRange);
    EXPECT_EQ(copy.cooldownCounter.duration, 0);
    EXPECT_FALSE(copy.factionAbility);
    ASSERT_TRUE(copy.effect);
    // The pointers have to differ: with a shared effect object, a change made in battle would
    // reach the stock asset.
    EXPECT_NE(copy.effect, source.effect);
    EXPECT_EQ(copy.effect->desp, source.effect->desp);
    EXPECT_EQ(copy.effect->HP, 0.0f) << "the effect's clone takes its texts and icon only";
}

// The resources are deliberately not registered here, so the lookup finds nothing; the manager
// must still count as initialised.
TEST_F(AbilityManagerUnitTest, WithoutTheAssetTheListIsEmpty) {
    auto& manager = engine::Object::Create("Abilities").AddComponent<AbilityManagerUnit>();
    manager.Init();
    EXPECT_TRUE(manager.initialised);
    EXPECT_TRUE(manager.unitAbilityList.empty());
}

}  // namespace
}  // namespace Korvane
