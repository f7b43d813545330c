/*
 * Checks what a unit goes through in battle: attacks and plain damage, shield and hull restores,
 * and the start of a turn. ApplyAttack resolves an AttackInstance and can end in shield or hull
 * loss, a stun, a defensive effect or the unit's death, while NewTurn resets the state that a turn
 * uses up. The fixture collects floating texts in order, so the tests can check what was shown and
 * when. Where chance matters, the draws are seeded or arranged first.
 */
#include "tactics/units/Unit.h"

#include "core/MainControl.h"
#include "tactics/battle/Dravik.h"
#include "tactics/units/KVAbility.h"

#include "tactics/units/UnitFixture.h"

#include "platform/Random.h"
#include "support/ArrangedDraws.h"

namespace Korvane::units_test {
namespace {

using UnitIntakeTest = UnitFixture;
using testing::ArrangeDraws;
using testing::ValueNear;

// The cap is a share of the full hull and covers the sum of a turn's hits. At level 1, 8 passes, 6
// is cut to the 2 left of 10, and 5 to 0; level 2 lets 4 and then 2 through. Level 0 caps nothing.
TEST_F(UnitIntakeTest, DamageControlCapsTheHullDamageOfATurn) {
    struct Case {
        int level;
        std::vector<float> hits;
        std::vector<float> hull;  // after each hit
    };
    const Case cases[] = {
        {1, {8, 6, 5}, {12, 10, 10}},  // at most 10 of 20 a turn
        {2, {4, 4, 4}, {16, 14, 14}},  // at most 30 %: 6
        {0, {8, 6}, {12, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Unit& u = Place(10 + static_cast<int>(&c - cases), 1);
        u.damageControl = c.level;
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            u.ApplyDamage(c.hits[i], false, false, false, true);
            EXPECT_FLOAT_EQ(u.HP, c.hull[i]) << "hit " << i;
        }
    }
    // The first hit wrote texts[0]. A cut hit writes its notice before its number, so the next two
    // numbers are at 2 and 4.
    EXPECT_EQ(texts[2], "2");  // level 1: the second hit is cut to 2 ...
    EXPECT_EQ(texts[1], "Damage Control! Damage reduced!");
    EXPECT_EQ(texts[4], "0");  // ... and the third to 0
    Unit& u = Place(20, 1);
    u.damageControl = 1;
    // This hit uses up the whole allowance; without the reset in NewTurn the 6 would be cut to 0
    // and the hull stay at 10.
    u.ApplyDamage(10, false, false, false, false);
    u.NewTurn();  // a new turn, a new allowance
    u.ApplyDamage(6, false, false, false, false);
    EXPECT_FLOAT_EQ(u.HP, 4.0f);
}

// A hostile the fog hides shows no floating text: its damage would give away where it stands.
// The text's scatter is still drawn, so the rolls after it are those of a shown text.
TEST_F(UnitIntakeTest, AHostileTheFogHidesShowsNoTexts) {
    Unit& hostile = Place(10, 1);
    Unit& own = Place(20, 0);
    const auto hitAndRoll = [&](Unit& u) {
        // From a fixed seed the next roll depends on how many draws the hit made, so equal rolls
        // show that a hidden text still takes its draws.
        engine::Random::InitState(7);
        u.ApplyDamage(3, false, false, false, true);
        return engine::Random::NextUInt();
    };
    const std::uint32_t shownRoll = hitAndRoll(hostile);
    ASSERT_EQ(texts.size(), 1u);

    hostile.GetObject().SetLayerRecursively(Dravik::GetLayerUnitInvisible());
    EXPECT_EQ(hitAndRoll(hostile), shownRoll);
    EXPECT_FLOAT_EQ(hostile.HP, 14.0f) << "the hit itself still lands";
    hostile.ShowText("Ineffective", glm::vec4(1.0f));
    EXPECT_EQ(texts.size(), 1u);

    // The company's own units are never hidden from it, whatever their layer.
    own.GetObject().SetLayerRecursively(Dravik::GetLayerUnitInvisible());
    own.ApplyDamage(3, false, false, false, true);
    EXPECT_EQ(texts.size(), 2u);
    hostile.GetObject().SetLayerRecursively(Dravik::GetLayerUnit());
    hostile.ApplyDamage(3, false, false, false, true);
    EXPECT_EQ(texts.back(), "3");
}

// A hit of 25 would destroy a hull of 20, but level 2 leaves 6 hull and 1 shield, and the repair
// is spent. The next hit of exactly 6 brings the hull to 0, which already counts as destroyed.
TEST_F(UnitIntakeTest, EmergencyRepairSavesOnce) {
    Unit& u = Place(10, 1);
    u.emergencyRepair = 2;
    u.ApplyDamage(25, false, false, false, true);
    EXPECT_FLOAT_EQ(u.HP, 6.0f);
    EXPECT_FLOAT_EQ(u.SH, 1.0f);
    EXPECT_EQ(u.emergencyRepair, 0);
    EXPECT_EQ(texts.back(), "Emergency Repair!");
    EXPECT_FALSE(u.HasLeftBattle());
    u.ApplyDamage(6, false, false, false, true);
    EXPECT_FLOAT_EQ(u.HP, 0.0f);
    EXPECT_TRUE(u.HasLeftBattle());
}

TEST_F(UnitIntakeTest, AUnitIsDestroyedOnceAndTakesNothingAfter) {
    int destroyed = 0;
    Dravik::onAIUnitDestroyedE.Add([&destroyed](Unit*) { ++destroyed; });
    Unit& src = Place(12, 0);
    Unit& u = Place(10, 1, 5.0f);
    // The Ref turns empty when the unit is gone; the plain reference u must not be used after
    // RunFor.
    const engine::Ref<Unit> ref = &u;
    u.ApplyAttack(AttackInstance::Direct(&src, &u, 9.0f), false, false);
    u.ApplyAttack(AttackInstance::Direct(&src, &u, 9.0f), false, false);
    u.ApplyDamage(3, false, false, false, true);
    EXPECT_FLOAT_EQ(u.HP, 0.0f);
    EXPECT_EQ(T(10)->GetUnit(), nullptr);
    EXPECT_TRUE(FactionManager::GetAllUnitsOfFaction(1).empty());
    RunFor(1.0f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(ref);
}

// The third flag marks the overwatch hit. The unit counts as out of the battle but stays on its
// tile and raises no event until Dead is called; a second Dead does not raise it again.
TEST_F(UnitIntakeTest, AnOverwatchKillLeavesTheDeathToTheMove) {
    int destroyed = 0;
    Dravik::onAIUnitDestroyedE.Add([&destroyed](Unit*) { ++destroyed; });
    Unit& u = Place(10, 1, 5.0f);
    u.ApplyDamage(9, false, false, true, true);
    EXPECT_TRUE(u.HasLeftBattle());
    RunFor(1.0f);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(T(10)->GetUnit(), &u);
    u.Dead(0.0f);
    u.Dead(0.0f);
    RunFor(0.2f);
    EXPECT_EQ(destroyed, 1);
}

// The defense is not ready until NewTurn has run, so the first hit brings no bonus. The second
// does, though the shield absorbs it: 5 - 3 - 1 = 1, with the hull still at 20.
TEST_F(UnitIntakeTest, ReactiveDefenseAnswersAShieldHit) {
    Unit& src = Place(12, 1);
    Unit& u = Place(10, 0, 20.0f, 5.0f);
    u.reactiveDefense = 10;
    u.ApplyAttack(AttackInstance::Direct(&src, &u, 3.0f), false, false);
    EXPECT_FLOAT_EQ(u.GetEffDefend(), 0.0f) << "not before its first turn";
    u.NewTurn();
    u.ApplyAttack(AttackInstance::Direct(&src, &u, 1.0f), false, false);
    EXPECT_FLOAT_EQ(u.SH, 1.0f);
    EXPECT_FLOAT_EQ(u.HP, 20.0f);
    EXPECT_FLOAT_EQ(u.GetEffDefend(), 10.0f);
    EXPECT_EQ(u.reactiveDefenseCD, 3);
    EXPECT_EQ(u.GetKVEffectList().back().desp, "Defense increased by 10");
}

TEST_F(UnitIntakeTest, AMissWithoutACompensatorDealsNothing) {
    Unit& src = Place(12, 1);
    Unit& u = Place(10, 0);
    // A defend this high makes the attack miss. Reactive defense is made ready by hand and a stun
    // would be certain, so an empty effect list shows that a miss sets off neither. Attacker and
    // target are remembered even so.
    u.defend = 100000.0f;
    u.reactiveDefense = 10;
    u.reactiveDefenseCD = -1;
    src.empRound = 4;  // a certain stun on a hit
    u.ApplyAttack(AttackInstance::Normal(&src, &u, false), false, false);
    EXPECT_EQ(texts.back(), "Missed!");
    EXPECT_FLOAT_EQ(u.HP, 20.0f);
    EXPECT_TRUE(u.GetKVEffectList().empty());
    EXPECT_EQ(u.lastAttacker.Get(), &src);
    EXPECT_EQ(src.lastTarget.Get(), &u);
}

TEST_F(UnitIntakeTest, FailSafeFollowsTheShield) {
    AttackInstance::failSafeBonus = 10;
    Unit& u = Place(10, 0, 20.0f, 3.0f);
    const glm::vec3 at(0.0f);
    struct Step {
        std::function<void()> act;
        float defend;
    };
    // The steps share one unit and build on each other, so their order matters. The last takes 5
    // from a shield of 2, which stops at 0.
    const Step steps[] = {
        {[&] { u.ApplyDamageSH(3, at, false, false, true); }, 10.0f},  // the shield drops
        {[&] { u.ApplyDamageSH(1, at, false, false, true); }, 10.0f},  // kept, not doubled
        {[&] { u.RestoreSH(2, false); }, 0.0f},                        // back up: gone
        {[&] { u.ApplyDamageSH(5, at, false, false, true); }, 10.0f},  // and again
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_FLOAT_EQ(u.GetEffDefend(), s.defend) << &s - steps;
    }
    EXPECT_EQ(u.GetKVEffectList().size(), 1u);
    EXPECT_FLOAT_EQ(u.SH, 0.0f);
}

// The texts show the order of the work: counter, burn, shield gain. The hull drops from 20 to 17
// before the shield rises from 0 to 2. The turn fields start used up so that their reset can be
// seen.
TEST_F(UnitIntakeTest, NewTurnBurnsBeforeItRecharges) {
    Perk(_CPerkType::CounterAttack);
    Unit& u = Place(10, 0, 20.0f, 5.0f);
    u.SH = 0.0f;
    u.actionRemain = 0;
    u.hasMoved = u.hasAttacked = u.hasUsedAbility = u.overwatching = true;
    u.dmgTakenThisTurn = 4.0f;
    u.kvAbilityList.push_back(std::make_shared<KVAbility>(_AbilityType::Shockwave, false));
    u.kvAbilityList[0]->currentCD = 2;
    KVEffect burn("Burn", "", _EffIcon::Dot, 5, true);
    burn.HPGain = -3.0f;
    burn.SHGain = 2.0f;
    u.ApplyEffect(burn);
    texts.clear();
    EXPECT_TRUE(u.NewTurn());
    EXPECT_EQ(texts, (std::vector<std::string>{"Counter! Attack Increased!", "3", "2"}));
    EXPECT_FLOAT_EQ(u.HP, 17.0f);
    EXPECT_FLOAT_EQ(u.SH, 2.0f);
    EXPECT_TRUE(u.HasCounterAttack());
    EXPECT_FLOAT_EQ(u.GetEffAttack(), 20.0f);
    EXPECT_EQ(u.actionRemain, 2);
    EXPECT_FALSE(u.hasMoved || u.hasAttacked || u.hasUsedAbility || u.overwatching);
    EXPECT_FLOAT_EQ(u.dmgTakenThisTurn, 0.0f);
    EXPECT_EQ(u.kvAbilityList[0]->currentCD, 1);
    EXPECT_EQ(u.reactiveDefenseCD, -1);
}

// Actions, cooldowns and hull must keep their loaded values, so a turn started during the load may
// not tick them or apply the burn. NewTurn still returns true.
TEST_F(UnitIntakeTest, NewTurnChangesNothingWhileASavedBattleLoads) {
    MainControl::loadingBattle = true;
    Unit& u = Place(10, 0);
    u.actionRemain = 0;
    u.globalAbilityCD = 2;
    u.kvAbilityList.push_back(std::make_shared<KVAbility>(_AbilityType::Shockwave, false));
    u.kvAbilityList[0]->currentCD = 2;
    KVEffect burn;
    burn.HPGain = -3.0f;
    u.ApplyEffect(burn);
    EXPECT_TRUE(u.NewTurn());
    EXPECT_EQ(u.actionRemain, 0);
    EXPECT_EQ(u.globalAbilityCD, 2);
    EXPECT_EQ(u.kvAbilityList[0]->currentCD, 2);
    EXPECT_FLOAT_EQ(u.HP, 20.0f);
}

// The text shows the change that took place, not the amount asked for: 8 on 15 of 20 is +5. With
// true the shield may pass its full 5 and reach 8; with false, 8 + 1 is cut back to 5.
TEST_F(UnitIntakeTest, RestoresStopAtFull) {
    Unit& u = Place(10, 0, 20.0f, 5.0f);
    u.HP = 15.0f;
    u.RestoreHP(8.0f);
    EXPECT_FLOAT_EQ(u.HP, 20.0f);
    EXPECT_EQ(texts.back(), "+5");
    u.RestoreSH(3.0f, true);
    EXPECT_FLOAT_EQ(u.SH, 8.0f);
    u.RestoreSH(1.0f, false);  // above full: back to full
    EXPECT_FLOAT_EQ(u.SH, 5.0f);
    EXPECT_EQ(texts.back(), "-3");
}

// An EMP round stuns with a chance of 0.3 per level: a draw just under the chance stuns, one
// just over it does not. An attack of no damage draws nothing before it.
TEST_F(UnitIntakeTest, AnEmpRoundStunsWithAChanceOfThreeTenthsALevel) {
    struct Case {
        int level;
        float draw;
        bool stunned;
    };
    // At level 4 the chance is 1.2, so even 0.999 stuns; level 0 does not stun even on a draw of
    // 0.
    const Case cases[] = {
        {1, 0.298f, true},  {1, 0.302f, false}, {2, 0.598f, true},
        {2, 0.602f, false}, {0, 0.0f, false},   {4, 0.999f, true},
    };
    Unit& src = Place(10, 0);
    int tile = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", draw " << c.draw);
        src.empRound = c.level;
        // A new target for each row keeps an earlier stun out of the result.
        Unit& tgt = Place(tile++, 1);
        ArrangeDraws({ValueNear(c.draw)});
        tgt.ApplyAttack(AttackInstance::Direct(&src, &tgt, 0, 0), false, false);
        EXPECT_EQ(tgt.IsStunned(), c.stunned);
    }
}

// A hostile that was not yet alerted is alerted by any attack on it.
TEST_F(UnitIntakeTest, AnAttackedHostileIsWoken) {
    Unit& src = Place(10, 0);
    Unit& hostile = Place(12, 1);
    ASSERT_FALSE(hostile.trigger);
    // The attack deals no damage, so waking does not depend on a loss of hull.
    hostile.ApplyAttack(AttackInstance::Direct(&src, &hostile, 0, 0), false, false);
    EXPECT_TRUE(hostile.trigger);
    Unit& player = Place(14, 0);
    player.ApplyAttack(AttackInstance::Direct(&hostile, &player, 0, 0), false, false);
    EXPECT_FALSE(player.trigger) << "only hostiles wake";
}

}  // namespace
}  // namespace Korvane::units_test
