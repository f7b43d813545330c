/*
 * Checks the shared registries of units that draw fire, act as a bulwark or project a suppression
 * field. An effect is built with the flags wanted and applied to a unit, which enters that unit in
 * a list; the manager's static queries then search those lists by distance and faction. Entries
 * leave when the effect ends, the unit is rebooted or the field is withdrawn, and queries must
 * pass over units that are dead or destroyed.
 */
#include "tactics/units/KVAbilityManager.h"

#include "tactics/units/KVEffect.h"

#include "tactics/units/UnitFixture.h"

#include "platform/Random.h"

#include <algorithm>

namespace Korvane::units_test {
namespace {

using KVAbilityManagerTest = UnitFixture;

KVEffect Registering(bool drawFire, bool bulwark, bool suppression, int duration = 2) {
    KVEffect e("Reg", "", _AbilityType::Bulwark, duration, true);
    e.drawFire = drawFire;
    e.bulwark = bulwark;
    e.suppression = suppression;
    // The flags are filled in before SetupCallback, so the callbacks are set up on an effect that
    // already has them. The ability type is Bulwark whatever the flags say, so only the flags tell
    // the effects apart.
    e.SetupCallback();
    return e;
}

TEST_F(KVAbilityManagerTest, DrawFireTakesTheNearestAndTheFirstOnTies) {
    Unit& hostile = Place(50, 1);
    EXPECT_EQ(KVAbilityManager::GetDrawFire(&hostile), nullptr);
    Unit& a = Place(AtDistance(50, 3), 0);
    a.ApplyEffect(Registering(true, false, false));
    EXPECT_EQ(KVAbilityManager::GetDrawFire(&hostile), &a);
    Unit& b = Place(AtDistance(50, 3), 0);
    b.ApplyEffect(Registering(true, false, false));
    // Both units stand at distance 3, so the one registered first keeps the fire. The unit at
    // distance 2 below wins although it registers last.
    EXPECT_EQ(KVAbilityManager::GetDrawFire(&hostile), &a);
    Unit& c = Place(AtDistance(50, 2), 0);
    c.ApplyEffect(Registering(true, false, false));
    EXPECT_EQ(KVAbilityManager::GetDrawFire(&hostile), &c);
}

TEST_F(KVAbilityManagerTest, AnEffectWithBothFlagsRegistersAsABulwark) {
    Unit& u = Place(10, 0);
    u.ApplyEffect(Registering(true, true, false));
    EXPECT_TRUE(KVAbilityManager::drawFireList.empty());
    EXPECT_EQ(KVAbilityManager::bulwarkList.size(), 1u);
    // Rebooting strips the effects, and the registration has to go with them.
    u.Reboot();
    EXPECT_TRUE(KVAbilityManager::bulwarkList.empty());
}

TEST_F(KVAbilityManagerTest, ABulwarkCoversFriendsWithinTwoTiles) {
    Unit& bulwark = Place(50, 0);
    bulwark.ApplyEffect(Registering(false, true, false));
    struct Case {
        int distance, faction;
        bool covered;
    };
    // The limit is two tiles inclusive, and a hostile next to the bulwark is not covered.
    for (const Case c :
         {Case{1, 0, true}, Case{2, 0, true}, Case{3, 0, false}, Case{1, 1, false}}) {
        Unit& u = Place(AtDistance(50, c.distance), c.faction);
        EXPECT_EQ(KVAbilityManager::GetBulwarkUnit(&u) == &bulwark, c.covered)
            << c.distance << " " << c.faction;
    }
    EXPECT_EQ(KVAbilityManager::GetBulwarkUnit(&bulwark), nullptr) << "never from a bulwark";

    Unit& hostile = Place(AtDistance(50, 4), 1);
    hostile.damageMin = hostile.damageMax = 5.0f;
    // Takes the hit roll out of the outcome, so lost hull depends only on who receives the attack.
    AttackInstance::guaranteeHit = true;
    Unit& friendUnit = Place(AtDistance(50, 2), 0);
    friendUnit.ApplyAttack(AttackInstance::Direct(&hostile, &friendUnit, 5.0f), false, false);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Attack Diverted!"), texts.end());
    EXPECT_FLOAT_EQ(friendUnit.HP, 20.0f);
    EXPECT_LT(bulwark.HP, 20.0f);
}

TEST_F(KVAbilityManagerTest, TwoEligibleBulwarksShareTheAttacks) {
    Unit& target = Place(50, 0);
    Unit& a = Place(AtDistance(50, 1), 0);
    Unit& b = Place(AtDistance(50, 2), 0);
    a.ApplyEffect(Registering(false, true, false));
    b.ApplyEffect(Registering(false, true, false));
    int toA = 0;
    const int seeds = 400;
    for (int seed = 0; seed < seeds; ++seed) {
        // Reseeding before each draw makes the run repeatable. Of 400 picks, more than 160 and
        // fewer than 240 must go to the first bulwark, although it stands nearer.
        engine::Random::InitState(seed);
        Unit* pick = KVAbilityManager::GetBulwarkUnit(&target);
        ASSERT_TRUE(pick == &a || pick == &b);
        if (pick == &a) ++toA;
    }
    EXPECT_GT(toA, seeds * 4 / 10);
    EXPECT_LT(toA, seeds * 6 / 10);
}

TEST_F(KVAbilityManagerTest, SuppressionFieldsCoverEveryFaction) {
    Unit& field = Place(50, 0);
    Unit& hostile = Place(AtDistance(50, 1), 1);
    Unit& far = Place(AtDistance(50, 2), 1);
    EXPECT_FALSE(KVAbilityManager::InSupressionField(&hostile));
    KVEffect once = Registering(false, false, true, 1);
    field.ApplyEffect(once);
    // The same unit carries two fields of different length, so the end of the shorter one must
    // remove only its own registration.
    field.ApplyEffect(Registering(false, false, true, 3));
    EXPECT_TRUE(KVAbilityManager::InSupressionField(&field));
    EXPECT_TRUE(KVAbilityManager::InSupressionField(&hostile));
    EXPECT_FALSE(KVAbilityManager::InSupressionField(&far));
    field.IterateEffect();
    field.IterateEffect();  // the first field ends, the second holds
    EXPECT_EQ(field.GetKVEffectList().size(), 1u);
    EXPECT_TRUE(KVAbilityManager::InSupressionField(&hostile));
    field.CheckRemoveSuppression();
    EXPECT_FALSE(KVAbilityManager::InSupressionField(&hostile));
}

TEST_F(KVAbilityManagerTest, UnitsThatLeftTheBattleAreSkipped) {
    Unit& hostile = Place(50, 1);
    Unit& near = Place(AtDistance(50, 1), 0);
    Unit& far = Place(AtDistance(50, 3), 0);
    // The dying unit is registered both as a bulwark and as drawing fire, so each query has a dead
    // entry to skip.
    near.ApplyEffect(Registering(true, true, false));
    near.ApplyEffect(Registering(true, false, false));
    far.ApplyEffect(Registering(true, false, false));
    near.ApplyDamage(100, false, false, false, false);
    EXPECT_EQ(KVAbilityManager::GetDrawFire(&hostile), &far);
    // The first check runs right after the kill; this one runs after the object has been removed,
    // when the entry no longer leads to a live unit.
    RunFor(1.0f);  // its object is gone too
    EXPECT_EQ(KVAbilityManager::GetDrawFire(&hostile), &far);
    EXPECT_EQ(KVAbilityManager::GetBulwarkUnit(&far), nullptr);
}

}  // namespace
}  // namespace Korvane::units_test
