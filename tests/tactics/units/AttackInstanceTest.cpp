#include "tactics/units/AttackInstance.h"

#include "core/MainControl.h"
#include "tactics/units/KVEffect.h"

#include "tactics/units/UnitFixture.h"

#include <algorithm>

namespace Korvane::units_test {
namespace {

using AttackInstanceTest = UnitFixture;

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
    const float usual = AttackInstance::Normal(&player, &hostile, false)->criticalChance;
    ASSERT_GT(usual, 0.0f);
    EXPECT_FLOAT_EQ(AttackInstance::Normal(&hostile, &player, true)->criticalChance, 0.0f);
    EXPECT_FLOAT_EQ(AttackInstance::Normal(&player, &hostile, true)->criticalChance, 0.0f);
    Perk(_CPerkType::BattleAnalysis);
    EXPECT_FLOAT_EQ(AttackInstance::Normal(&player, &hostile, true)->criticalChance, usual * 0.5f);
}

TEST_F(AttackInstanceTest, HostilesNeverCritWhileAtMostOneBattleIsWon) {
    Unit& hostile = Place(10, 1);
    Unit& player = Place(12, 0);
    hostile.critical = 5.0f;  // a certain critical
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
    EXPECT_EQ(player.GetKVEffectList().size(), 3u);
    EXPECT_TRUE(player.AimCorrection());
    EXPECT_EQ(player.GetKVEffectList().front().name, "Aim Correction");
    EXPECT_EQ(player.GetKVEffectList().front().desp, "Attack increased by 8");

    AttackInstance::guaranteeHit = true;
    const auto hit = AttackInstance::Normal(&player, &hostile, false);
    hit->Hit();
    EXPECT_FALSE(hit->glance);
    EXPECT_FLOAT_EQ(player.attackHidden, 0.0f);
    EXPECT_FLOAT_EQ(AttackInstance::playerHiddenAttack, 0.0f);
    EXPECT_TRUE(player.GetKVEffectList().empty());
    EXPECT_FALSE(AttackInstance::guaranteeHit);  // a player's roll uses it up
}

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
    tgt.SH = 0.0f;
    EXPECT_EQ(AttackInstance::Direct(&src, &tgt, 7.5f)->damageHP, 7);
}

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

}  // namespace
}  // namespace Korvane::units_test
