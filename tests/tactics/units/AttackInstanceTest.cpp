/*
 * Pins down the arithmetic of a single attack. Normal builds an attack from the two units and the
 * campaign settings, fixing roll sizes and chances at that moment; Hit then rolls and fills in the
 * outcome, while Direct has its damage ready without a roll. Units, perks, difficulty and battles
 * won therefore have to be set before the attack is built. The guaranteed hit and the two hidden
 * attack banks are static, so they carry over from one attack to the next within a test.
 */
#include "tactics/units/AttackInstance.h"

#include "core/MainControl.h"
#include "tactics/units/KVEffect.h"

#include "tactics/grid/GridManager.h"
#include "tactics/units/UnitFixture.h"

#include <algorithm>

namespace Korvane::units_test {
namespace {

using AttackInstanceTest = UnitFixture;

// A hit needs an attack roll strictly above the defence roll. With both sizes at 2, three of the
// six pairs qualify, giving 0.5. An attack of zero or less never hits, and that rule is applied
// before the one for missing defence, so 0 against 0 gives 0.
TEST_F(AttackInstanceTest, HitChanceCountsThePairsOverTheSizes) {
    struct Case {
        float att, def, chance;
    };
    const Case cases[] = {
        {2.0f, 2.0f, 0.5f},   // pairs (1,0), (2,0), (2,1) of 3 x 2
        {0.0f, 5.0f, 0.0f},   // no attack: nothing hits
        {-3.0f, 5.0f, 0.0f},  //
        {5.0f, 0.0f, 1.0f},   // no defence: everything hits
        {5.0f, -2.0f, 1.0f},  //
        {0.0f, 0.0f, 0.0f},   // neither: the attack decides
        {1.0f, 1.0f, 1.0f / 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.att << " vs " << c.def);
        EXPECT_FLOAT_EQ(AttackInstance::HitChance(c.att, c.def), c.chance);
    }
}

// The defence of 500 would normally decide the roll. Focus fire sets the defence size to 0 and the
// attack size to 100 instead, and it must be on the unit before Normal reads it.
TEST_F(AttackInstanceTest, FocusFireAlwaysHits) {
    Unit& src = Place(10, 0);
    Unit& tgt = Place(12, 1);
    tgt.defend = 500.0f;
    KVEffect focus;
    focus.focusFire = true;
    src.ApplyEffect(focus);
    const auto att = AttackInstance::Normal(&src, &tgt, false);
    EXPECT_FLOAT_EQ(att->attRollHitMax, 100.0f);
    EXPECT_FLOAT_EQ(att->defRollHitMax, 0.0f);
    EXPECT_FLOAT_EQ(att->hitChance, 1.0f);
    att->Hit();
    EXPECT_FLOAT_EQ(att->defRollHit, 0.0f);
    EXPECT_FALSE(att->glance);
}

TEST_F(AttackInstanceTest, OverwatchCritsOnlyAgainstHostilesWithBattleAnalysis) {
    Unit& player = Place(10, 0);
    Unit& hostile = Place(12, 1);
    player.critical = hostile.critical = 0.4f;
    // An ordinary shot supplies the reference value, so the test states the overwatch chance as a
    // share of it and not as a fixed number.
    const float usual = AttackInstance::Normal(&player, &hostile, false)->criticalChance;
    ASSERT_GT(usual, 0.0f);
    EXPECT_FLOAT_EQ(AttackInstance::Normal(&hostile, &player, true)->criticalChance, 0.0f);
    EXPECT_FLOAT_EQ(AttackInstance::Normal(&player, &hostile, true)->criticalChance, 0.0f);
    // The perk comes only after both zero checks, because from here on the player's overwatch
    // shots have half the usual critical chance.
    Perk(_CPerkType::BattleAnalysis);
    EXPECT_FLOAT_EQ(AttackInstance::Normal(&player, &hostile, true)->criticalChance, usual * 0.5f);
}

TEST_F(AttackInstanceTest, HostilesNeverCritWhileAtMostOneBattleIsWon) {
    Unit& hostile = Place(10, 1);
    Unit& player = Place(12, 0);
    hostile.critical = 5.0f;  // a certain critical
    // Set once for all three cases: a hostile's roll leaves the flag standing, whereas a player's
    // roll uses it up.
    AttackInstance::guaranteeHit = true;
    struct Case {
        int won;
        bool critical;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        MainControl::SetTotalBattleWonCount(c.won);
        const auto att = AttackInstance::Normal(&hostile, &player, false);
        att->Hit();
        EXPECT_EQ(att->critical, c.critical) << c.won;
    }
}

// The raw damage is always 10, so any smaller result comes from the cap: 2 up to 2 wins, 3 up to
// 4, 4 up to 8, 5 up to 13, and the full 10 from 14 on. The cases sit on both sides of each step.
// A hull of 100 is more than all ten hits together, 48, so it never limits the damage.
TEST_F(AttackInstanceTest, HostileHullDamageIsCappedByTheBattlesWon) {
    Unit& hostile = Place(10, 1);
    Unit& player = Place(12, 0, 100.0f);
    hostile.damageMin = hostile.damageMax = 10.0f;
    hostile.critical = 0.0f;
    player.defend = 1000.0f;  // no critical chance left
    AttackInstance::guaranteeHit = true;
    struct Case {
        int won, damage;
    };
    const Case cases[] = {{0, 2}, {2, 2}, {3, 3},  {4, 3},   {5, 4},
                          {8, 4}, {9, 5}, {13, 5}, {14, 10}, {30, 10}};
    for (const Case& c : cases) {
        MainControl::SetTotalBattleWonCount(c.won);
        const auto att = AttackInstance::Normal(&hostile, &player, false);
        att->Hit();
        EXPECT_EQ(att->damageHP, c.damage) << c.won;
    }
}

// At 3 wins the cap of 3 is enough to destroy a hull of 3. At 4 wins the same hit is cut to 2 so
// that 1 hull remains, and with nothing left to take it is reported as a glance.
TEST_F(AttackInstanceTest, OnEasyHostilesCannotDestroyOnceFourBattlesAreWon) {
    MainControl::SetDifficulty(0);
    Unit& hostile = Place(10, 1);
    hostile.damageMin = hostile.damageMax = 10.0f;
    hostile.damageSHMin = hostile.damageSHMax = 3.0f;
    hostile.critical = 0.0f;
    AttackInstance::guaranteeHit = true;
    struct Case {
        int won;
        float hull, shield;
        int damageHP;
        bool glance, destroyed;
    };
    const Case cases[] = {
        {3, 3.0f, 0.0f, 3, false, true},   // young campaign: hostiles still kill
        {4, 3.0f, 0.0f, 2, false, false},  // never below 1 hull
        {4, 1.0f, 0.0f, 0, true, false},   // a unit on 1 hull is only grazed
        {4, 5.0f, 3.0f, 0, true, false},   // a hit on a shield deals no hull damage: a graze
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.won << " wins, hull " << c.hull << " shield " << c.shield);
        MainControl::SetTotalBattleWonCount(c.won);
        EXPECT_EQ(AttackInstance::CanHostileDestroyUnit(), c.won < 4);
        // The case's position in the array picks the tile, 12 to 15, so each case gets a unit of
        // its own. Hull is lowered afterwards, which leaves the unit damaged and not merely small.
        Unit& player = Place(12 + static_cast<int>(&c - cases), 0, 20.0f, c.shield);
        player.HP = c.hull;
        player.defend = 1000.0f;
        const auto att = AttackInstance::Normal(&hostile, &player, false);
        att->Hit();
        EXPECT_EQ(att->damageHP, c.damageHP);
        EXPECT_EQ(att->glance, c.glance);
        EXPECT_EQ(att->destroyed, c.destroyed);
    }
}

// Each miss adds 13 to the unit's hidden attack, its own 8 plus the 5 for a player's miss on
// Normal, while the side's bank gets only the 5. After three misses they hold 39 and 15.
TEST_F(AttackInstanceTest, AimCorrectionBanksMissesUntilAHit) {
    MainControl::SetDifficulty(1);
    Unit& player = Place(10, 0);
    Unit& hostile = Place(12, 1);
    player.aimCorrection = 8;
    hostile.defend = 100000.0f;  // every roll misses
    for (int miss = 1; miss <= 3; ++miss) {
        const auto att = AttackInstance::Normal(&player, &hostile, false);
        att->Hit();
        ASSERT_TRUE(att->glance);
        EXPECT_FLOAT_EQ(player.attackHidden, 13.0f * static_cast<float>(miss));
        EXPECT_FLOAT_EQ(AttackInstance::playerHiddenAttack, 5.0f * static_cast<float>(miss));
    }
    // Each miss adds a separate effect to the unit, so the count of effects equals the count of
    // misses.
    EXPECT_EQ(player.GetKVEffectList().size(), 3u);
    EXPECT_TRUE(player.AimCorrection());
    EXPECT_EQ(player.GetKVEffectList().front().name, "Aim Correction");
    EXPECT_EQ(player.GetKVEffectList().front().desp, "Attack increased by 8");

    // The defence is still far too high to beat, so the hit has to be forced. One hit empties both
    // banks and removes all the Aim Correction effects together.
    AttackInstance::guaranteeHit = true;
    const auto hit = AttackInstance::Normal(&player, &hostile, false);
    hit->Hit();
    EXPECT_FALSE(hit->glance);
    EXPECT_FLOAT_EQ(player.attackHidden, 0.0f);
    EXPECT_FLOAT_EQ(AttackInstance::playerHiddenAttack, 0.0f);
    EXPECT_TRUE(player.GetKVEffectList().empty());
    EXPECT_FALSE(AttackInstance::guaranteeHit);  // a player's roll uses it up
}

// The minimum drops from 3 to 1 and the maximum rises from 6 to 9. A range of 0 to 0 stays as it
// is. Whether the hull or the shield range applies depends on the target still having a shield.
TEST_F(AttackInstanceTest, DamageRouletteWidensTheRange) {
    MainControl::SetDamageRoulette(true);
    Unit& src = Place(10, 0);
    Unit& hull = Place(12, 1);
    Unit& shield = Place(14, 1, 20.0f, 5.0f);
    src.damageMin = 3.0f;
    src.damageMax = 6.0f;
    src.damageSHMin = 0.0f;
    src.damageSHMax = 0.0f;
    const auto onHull = AttackInstance::Normal(&src, &hull, false);
    EXPECT_FALSE(onHull->attackShield);
    EXPECT_FLOAT_EQ(onHull->dmgHPRollMin, 1.0f);
    EXPECT_FLOAT_EQ(onHull->dmgHPRollMax, 9.0f);
    const auto onShield = AttackInstance::Normal(&src, &shield, false);
    EXPECT_TRUE(onShield->attackShield);
    EXPECT_FLOAT_EQ(onShield->dmgSHRollMin, 0.0f);
    EXPECT_FLOAT_EQ(onShield->dmgSHRollMax, 0.0f);
}

// Of 7 damage against a shield of 5, 5 go to the shield and 2 to the hull. Fractions are dropped,
// so 4.9 deals 4. Building the attack does not touch the target, which is why every case finds the
// shield at 5 again.
TEST_F(AttackInstanceTest, DirectDamageFillsTheShieldFirst) {
    Unit& src = Place(10, 0);
    Unit& tgt = Place(12, 1, 20.0f, 5.0f);
    struct Case {
        float damage;
        int sh, hp;
    };
    for (const Case c : {Case{7.0f, 5, 2}, Case{4.0f, 4, 0}, Case{5.0f, 5, 0}, Case{4.9f, 4, 0}}) {
        const auto att = AttackInstance::Direct(&src, &tgt, c.damage);
        EXPECT_EQ(att->damageSH, c.sh) << c.damage;
        EXPECT_EQ(att->damageHP, c.hp) << c.damage;
        EXPECT_TRUE(att->isAbility);
        EXPECT_FLOAT_EQ(att->hitChance, 0.85f);
    }
    // With the shield gone the whole amount goes to the hull, again without its fraction: 7.5
    // becomes 7.
    tgt.SH = 0.0f;
    EXPECT_EQ(AttackInstance::Direct(&src, &tgt, 7.5f)->damageHP, 7);
}

// The two sides shrink by different shares: the attack of 40 gives a size of 20, a half, while the
// defence of 20 gives 15, three quarters.
TEST_F(AttackInstanceTest, RedFogShrinksBothSizes) {
    MainControl::SetRedFog(true);
    Unit& src = Place(10, 0);
    Unit& tgt = Place(12, 1);
    src.attack = 40.0f;
    tgt.defend = 20.0f;
    const auto att = AttackInstance::Normal(&src, &tgt, false);
    EXPECT_FLOAT_EQ(att->attRollHitMax, 20.0f);
    EXPECT_FLOAT_EQ(att->defRollHitMax, 15.0f);
}

// The compensator deals its 2 damage even though the shot misses, which is exactly the target's
// hull, so an attack can be a glance and still destroy.
TEST_F(AttackInstanceTest, AGlanceWithACompensatorCanDestroy) {
    Unit& src = Place(10, 0);
    Unit& tgt = Place(12, 1, 2.0f);
    src.compensator = 2;
    tgt.defend = 100000.0f;
    const auto att = AttackInstance::Normal(&src, &tgt, false);
    att->Hit();
    EXPECT_TRUE(att->glance);
    EXPECT_EQ(att->damageHP, 2);
    EXPECT_TRUE(att->destroyed);
}

// Against a hostile a tag adds 20 to the attack size, and Close Combatant 15 while the hostile
// stands at most one tile away.
TEST_F(AttackInstanceTest, ATagAndCloseCombatantAtOneTileAddToTheAttackSize) {
    Unit& player = Place(45, 0);
    player.attack = 50.0f;
    Unit& next = Place(Neighbour(45), 1);
    Unit& twoAway = Place(AtDistance(45, 2), 1);
    ASSERT_EQ(GridManager::GetDistance(player.tile.Get(), next.tile.Get(), false), 1);
    ASSERT_EQ(GridManager::GetDistance(player.tile.Get(), twoAway.tile.Get(), false), 2);
    // A new attack is built on each call, so the result reflects the tags and perks in force at
    // that moment.
    const auto size = [&player](Unit& tgt) {
        return AttackInstance::Normal(&player, &tgt, false)->attRollHitMax;
    };
    const float base = size(twoAway);
    // Without the perk, one tile and two tiles away give the same size, so the 15 measured later
    // comes from Close Combatant and not from distance alone.
    EXPECT_FLOAT_EQ(size(next), base);
    KVEffect tag("Tagged", "", nullptr, 2, true);
    tag.tagged = true;
    twoAway.ApplyEffect(tag);
    EXPECT_FLOAT_EQ(size(twoAway), base + 20.0f);

    Perk(_CPerkType::CloseCombatant);
    EXPECT_FLOAT_EQ(size(next), base + 15.0f);
    EXPECT_FLOAT_EQ(size(twoAway), base + 20.0f) << "two tiles away is not close combat";
}

// A missed shot adds to its side's bank: the player's 5 on Normal and 10 on Easy, the hostiles'
// 10 on Normal and 3 on Easy.
TEST_F(AttackInstanceTest, EachMissAddsItsSidesCompensationToTheBank) {
    struct Case {
        int difficulty;
        float player, hostile;
    };
    for (const Case c : {Case{1, 5.0f, 10.0f}, Case{0, 10.0f, 3.0f}}) {
        SCOPED_TRACE(c.difficulty);
        MainControl::SetDifficulty(c.difficulty);
        // The banks are static and would carry the misses of the first difficulty into the second.
        AttackInstance::playerHiddenAttack = AttackInstance::AIHiddenAttack = 0.0f;
        Unit& player = Place(10 + 2 * c.difficulty, 0);
        Unit& hostile = Place(30 + 2 * c.difficulty, 1);
        player.defend = hostile.defend = 100000.0f;  // every roll misses
        // The second miss shows that the bank adds up and is not overwritten: on Normal the
        // player's side goes from 5 to 10 and the hostiles' from 10 to 20.
        for (int miss = 1; miss <= 2; ++miss) {
            const auto mine = AttackInstance::Normal(&player, &hostile, false);
            mine->Hit();
            const auto theirs = AttackInstance::Normal(&hostile, &player, false);
            theirs->Hit();
            ASSERT_TRUE(mine->glance && theirs->glance);
            EXPECT_FLOAT_EQ(AttackInstance::playerHiddenAttack,
                            c.player * static_cast<float>(miss));
            EXPECT_FLOAT_EQ(AttackInstance::AIHiddenAttack, c.hostile * static_cast<float>(miss));
        }
    }
}

// A critical deals half as much again, rounded half to even, on the hull and on a shield.
TEST_F(AttackInstanceTest, ACriticalDealsHalfAsMuchAgain) {
    MainControl::SetTotalBattleWonCount(20);  // no cap on the hostiles' hull damage
    struct Case {
        const char* name;
        int faction;
        float shield, damage;
        bool critical;
        int dealt;
    };
    const Case cases[] = {
        {"hull", 0, 0.0f, 6.0f, true, 9},
        {"hull, no critical", 0, 0.0f, 6.0f, false, 6},
        {"hull, half to even", 0, 0.0f, 5.0f, true, 8},  // 7.5
        {"shield", 0, 30.0f, 4.0f, true, 6},
        {"a hostile's", 1, 0.0f, 10.0f, true, 15},
    };
    // Every case takes two new tiles, 10 to 19 in all, because the units of earlier cases are
    // still on the grid.
    int tile = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit& src = Place(tile++, c.faction);
        Unit& tgt = Place(tile++, 1 - c.faction, 100.0f, c.shield);
        src.damageMin = src.damageMax = src.damageSHMin = src.damageSHMax = c.damage;
        src.critical = c.critical ? 5.0f : -5.0f;  // certain either way
        // Needs setting again for each case, since a player's roll clears it.
        AttackInstance::guaranteeHit = true;
        const auto att = AttackInstance::Normal(&src, &tgt, false);
        att->useAbilityCallback = false;
        att->Hit();
        ASSERT_EQ(att->critical, c.critical);
        // A shield of 30 is larger than any damage dealt to it here, so nothing spills over and
        // the field of the part that was struck holds the whole result.
        EXPECT_EQ(c.shield > 0.0f ? att->damageSH : att->damageHP, c.dealt);
    }
}

}  // namespace
}  // namespace Korvane::units_test
