/*
 * Checks the effect list of a Unit and the aggregate drawn from it. ApplyEffect puts an effect on
 * the list and the getters then answer from the combined flags and sums; Reboot, the Clear
 * methods, CheckRemoveSuppression and the ticks of IterateEffect take effects off again. The
 * aggregate has to match the list after such a change, so the tests look at both. Units stand on
 * the fixture's grid, since tactical awareness depends on the tiles around them.
 */
#include "tactics/units/Unit.h"

#include "tactics/units/AbilityManager.h"
#include "tactics/units/EffectDB.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/KVEffect.h"

#include "tactics/units/UnitFixture.h"

namespace Korvane::units_test {
namespace {

using UnitEffectsTest = UnitFixture;

KVEffect Stun(bool dispelable, int duration = 5) {
    KVEffect e("Stunned", "", _EffIcon::Stun, duration, dispelable);
    e.stun = true;
    return e;
}

KVEffect AimCorrection() {
    KVEffect e("Aim Correction", "", _EffIcon::AttackU, 1, true);
    e.aimCorrection = true;
    return e;
}

// Names come in list order, so a comparison also proves that the remaining effects kept their
// order.
std::vector<std::string> Names(Unit& u) {
    std::vector<std::string> out;
    for (const KVEffect& e : u.GetKVEffectList()) out.push_back(e.name);
    return out;
}

// Modifiers add up, 40 - 5 + 10 = 45, while forceEngageID comes from the last effect that has one.
// When Reboot drops b the target falls back to 3, so the earlier value must still be found in the
// list.
TEST_F(UnitEffectsTest, TheAggregateSumsFlagsAndTakesTheLastTarget) {
    Unit& u = Place(10, 0);
    u.defend = 40.0f;
    KVEffect a, b, none;
    a.forceEngageID = 3;
    a.defendModifier = -5.0f;
    b.forceEngageID = 5;
    b.defendModifier = 10.0f;
    b.dispelable = true;
    u.ApplyEffect(a);
    u.ApplyEffect(b);
    u.ApplyEffect(none);  // -1: no target of its own
    EXPECT_EQ(u.GetActiveKVEffect().forceEngageID, 5);
    EXPECT_TRUE(u.HasForceEngageTarget());
    EXPECT_FLOAT_EQ(u.GetDefend(), 45.0f);
    EXPECT_FLOAT_EQ(u.GetDefend(true), 55.0f);
    u.Reboot();  // takes the +10 away
    EXPECT_FLOAT_EQ(u.GetDefend(), 35.0f);
    EXPECT_EQ(u.GetActiveKVEffect().forceEngageID, 3);
}

// An id that no unit has, such as 77, gives null; the older effect with a valid id is not used in
// its place.
TEST_F(UnitEffectsTest, ForceEngageTargetIsFoundByInstanceId) {
    Unit& u = Place(10, 0);
    Unit& other = Place(12, 1);
    EXPECT_EQ(u.GetForceEngageTarget(), nullptr);
    KVEffect e;
    e.forceEngageID = other.instanceID;
    u.ApplyEffect(e);
    EXPECT_EQ(u.GetForceEngageTarget(), &other);
    KVEffect missing;
    missing.forceEngageID = 77;
    u.ApplyEffect(missing);
    EXPECT_EQ(u.GetForceEngageTarget(), nullptr);
}

TEST_F(UnitEffectsTest, TwoStunsShareOneVisual) {
    auto& db = engine::Object::Create("EffectDB").AddComponent<EffectDB>();
    // The blueprint has to be there before the first stun, which makes its visual from it.
    db.Stun = engine::Blueprint{"StunFx", [](engine::Object&) {}};
    Unit& u = Place(10, 0);
    u.ApplyEffect(Stun(true));
    const engine::Ref<engine::Object> first = u.stunEffectObj;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTransform().Parent(), &u.GetTransform());
    EXPECT_EQ(first->GetTransform().Position(), T(10)->GetPos());
    u.ApplyEffect(Stun(false, 1));
    EXPECT_EQ(u.stunEffectObj.Get(), first.Get());
    EXPECT_EQ(u.GetTransform().ChildCount(), 1);

    u.Reboot();  // the dispelable one goes, the other keeps the visual
    EXPECT_TRUE(u.IsStunned());
    EXPECT_EQ(u.stunEffectObj.Get(), first.Get());
    EXPECT_FALSE(first->IsDestroyed());

    u.IterateEffect();
    u.IterateEffect();  // duration 1 ends at the second tick
    EXPECT_FALSE(u.IsStunned());
    EXPECT_FALSE(u.stunEffectObj);
    // The reference may be empty by now, so IsDestroyed is asked only while it still holds the
    // object.
    EXPECT_TRUE(!first || first->IsDestroyed());
}

// Each case puts the same six effects on a unit and runs one walk. Reboot goes by the dispelable
// flag, so only Counter Attack stays; the other walks look for their own kind and leave the rest
// in order.
TEST_F(UnitEffectsTest, RemovalWalksTakeExactlyTheirEffects) {
    KVEffect counter("Counter Attack", "", _EffIcon::AttackU, 1, false);
    counter.counterAttack = true;
    KVEffect charge("Charge", "", _AbilityType::ChargeShot, 1, true);
    charge.chargeShot = true;
    KVEffect field("Field", "", _AbilityType::SuppressionField, 3, true);
    field.suppression = true;
    struct Case {
        const char* walk;
        std::function<void(Unit&)> run;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"aim correction",
         [](Unit& u) { u.ClearAimCorrectionEffect(); },
         {"Stunned", "Counter Attack", "Charge", "Field"}},
        {"reboot", [](Unit& u) { u.Reboot(); }, {"Counter Attack"}},
        {"special attacks",
         [](Unit& u) { u.ClearSpecialAttackFlag(); },
         {"Stunned", "Aim Correction", "Counter Attack", "Aim Correction", "Field"}},
        {"suppression",
         [](Unit& u) { u.CheckRemoveSuppression(); },
         {"Stunned", "Aim Correction", "Counter Attack", "Charge", "Aim Correction"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walk);
        // The row's index gives each unit its own tile, 20 to 23; this works only because c is a
        // reference into the array.
        Unit& u = Place(static_cast<int>(&c - cases) + 20, 0);
        for (const KVEffect& e :
             {Stun(true), AimCorrection(), counter, charge, AimCorrection(), field})
            u.ApplyEffect(e);
        c.run(u);
        EXPECT_EQ(Names(u), c.left);
    }
    Unit& u = Place(30, 0);
    // Two matches side by side at the end of the list: a walk that steps on after an erase would
    // skip the second.
    for (const KVEffect& e : {Stun(true), AimCorrection(), AimCorrection()}) u.ApplyEffect(e);
    u.ClearAimCorrectionEffect();
    EXPECT_EQ(Names(u), std::vector<std::string>{"Stunned"});
    EXPECT_FALSE(u.AimCorrection());
}

// The walk over First, Stunned and Second must cope with a callback that adds an effect at the
// back and erases one in the middle. Second moves forward meanwhile and still has to go, so a
// position kept unchecked across the callback could miss it.
TEST_F(UnitEffectsTest, AnEndCallbackMayChangeTheListDuringAWalk) {
    Unit& u = Place(10, 0);
    KVEffect first("First", "", _AbilityType::ChargeShot, 1, true);
    first.chargeShot = true;
    // Ending the first applies one effect and removes the stun behind it.
    first.endCallback = [](Unit& owner) {
        KVEffect added("Added", "", _EffIcon::AttackU, 3, true);
        owner.ApplyEffect(added);
        auto& list = owner.GetKVEffectList();
        std::erase_if(list, [](const KVEffect& e) { return e.name == "Stunned"; });
        // The erase works on the bare list, so the aggregate must be refreshed by hand or the stun
        // flag would stay set.
        owner.UpdateActiveEffect();
        return 0;
    };
    KVEffect second("Second", "", _AbilityType::LongShot, 1, true);
    second.longShot = true;
    u.ApplyEffect(first);
    u.ApplyEffect(Stun(false));
    u.ApplyEffect(second);
    u.ClearSpecialAttackFlag();
    EXPECT_EQ(Names(u), std::vector<std::string>{"Added"});
}

// With no shield and one blocked neighbour, fail safe gives 10 and tactical awareness 15. After
// Reboot the sum is again 25 from two effects, neither lost nor doubled.
TEST_F(UnitEffectsTest, RebootGivesFailSafeAndTacticalAwarenessBack) {
    AttackInstance::failSafeBonus = 10;
    AttackInstance::crewBonusTacticalAwareness = 15;
    Unit& u = Place(10, 0);
    T(Neighbour(10))->walkable = false;
    u.CheckTactialAwarenessBonus();
    u.CheckFailSafe();
    ASSERT_FLOAT_EQ(u.GetEffDefend(), 25.0f);
    u.Reboot();
    EXPECT_FLOAT_EQ(u.GetEffDefend(), 25.0f);
    EXPECT_EQ(u.GetKVEffectList().size(), 2u);
}

// The check can be repeated: it adds the bonus once while a neighbour tile is blocked and takes it
// off when the tile is free. A hostile beside a blocked tile gets nothing.
TEST_F(UnitEffectsTest, TacticalAwarenessFollowsTheObstacles) {
    AttackInstance::crewBonusTacticalAwareness = 15;
    Unit& u = Place(10, 0);
    const int wall = Neighbour(10);
    T(wall)->walkable = false;
    u.CheckTactialAwarenessBonus();
    u.CheckTactialAwarenessBonus();
    EXPECT_EQ(u.GetKVEffectList().size(), 1u);
    EXPECT_EQ(u.GetKVEffectList()[0].desp, "Defend is increased by 15");
    T(wall)->walkable = true;
    u.CheckTactialAwarenessBonus();
    EXPECT_TRUE(u.GetKVEffectList().empty());
    Unit& hostile = Place(40, 1);
    T(Neighbour(40))->walkable = false;
    hostile.CheckTactialAwarenessBonus();
    EXPECT_TRUE(hostile.GetKVEffectList().empty());
}

TEST_F(UnitEffectsTest, TheAttackCaptionFollowsTheSpecialAttack) {
    Unit& u = Place(10, 0);
    EXPECT_EQ(u.GetAttackDesp(), "ATTACK");
    KVEffect charge("Charge", "", _AbilityType::ChargeShot, 1, true);
    charge.chargeShot = true;
    u.ApplyEffect(charge);
    EXPECT_EQ(u.GetAttackDesp(), "CHARGED SHOT");
    u.ClearSpecialAttackFlag();
    EXPECT_EQ(u.GetAttackDesp(), "ATTACK");
    KVEffect hack;
    hack.hackDefend = true;
    u.ApplyEffect(hack);
    EXPECT_FALSE(u.IsTagged());
    KVEffect tag;
    tag.tagged = true;
    u.ApplyEffect(tag);
    EXPECT_TRUE(u.IsTagged());
}

// An empty string means the ability was accepted and target mode is on. A refusal returns its
// reason and leaves target mode off, even if an earlier selection had turned it on.
TEST_F(UnitEffectsTest, SelectingAnAbilityChecksItFirst) {
    Unit& u = Place(10, 0);
    for (_AbilityType t : {_AbilityType::Shockwave, _AbilityType::HackDefend}) {
        u.kvAbilityList.push_back(std::make_shared<KVAbility>(t, false));
        u.kvAbilityList.back()->Init(&u, static_cast<int>(u.kvAbilityList.size()) - 1);
    }
    u.GetKVAbility(0)->useLimit = 1.0f;
    u.GetKVAbility(0)->useRemain = 0.0f;
    EXPECT_EQ(u.SelectKVAbility(0), "Ability is used up");
    EXPECT_FALSE(AbilityManager::InTargetMode());
    EXPECT_EQ(u.SelectKVAbility(1), "");
    EXPECT_TRUE(AbilityManager::InTargetMode());
    EXPECT_EQ(AbilityManager::abilityIndex, 1);
    u.actionRemain = 0;
    EXPECT_EQ(u.SelectKVAbility(1), "No action remain");
    EXPECT_FALSE(AbilityManager::InTargetMode());
    // Actions are still 0 here, so the index must be checked before them.
    EXPECT_EQ(u.SelectKVAbility(9), "Invalid target");
}

}  // namespace
}  // namespace Korvane::units_test
