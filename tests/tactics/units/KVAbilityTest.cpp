#include "tactics/units/KVAbility.h"

#include "core/AbilityDB.h"

#include "core/CrewTestSprites.h"
#include "support/KorvaneTest.h"

#include "platform/Object.h"

using namespace Korvane;

TEST_F(KorvaneTest, AbilityTakesItsNameAndIconFromItsType) {
    AbilityDB& db = engine::Object::Create("AbilityDB").AddComponent<AbilityDB>();
    db.ClusterBomb = FakeSprite();
    db.Init();
    const KVAbility bomb(ClusterBomb, true);
    EXPECT_EQ(bomb.GetName(), "Cluster Bomb");
    EXPECT_EQ(bomb.GetID(), 32);
    EXPECT_EQ(bomb.GetIndex(), 32);
    EXPECT_EQ(bomb.GetIcon(), db.ClusterBomb);
    EXPECT_TRUE(bomb.isWeapon);
    EXPECT_EQ(bomb.cooldown, 3);
    EXPECT_EQ(bomb.range, 4);
    EXPECT_FALSE(KVAbility(SystemReboot, false).isWeapon);
    EXPECT_EQ(KVAbility(SystemReboot, false).GetName(), "System Roboots");
    EXPECT_EQ(KVAbility(ScatterShot, false).GetName(), "");
}
