/*
 * Checks what each ability does to the units it reaches, apart from how it is chosen or animated.
 * Cast stores the aim tile and calls the hit callback directly, so shields, hull, effects and
 * floating texts can be read straight afterwards; attack abilities are driven through
 * attackCallback instead. Costs and use counts are settled by Activate, not by the callback, so
 * the one test that checks them calls both. Tests that loop over cases clear the grid themselves
 * after every round.
 */
#include "tactics/units/KVAbility.h"

#include "core/KVUnitAI.h"
#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/UnitFixture.h"

#include "platform/Random.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Korvane::units_test {
namespace {

class KVAbilityEffectsTest : public UnitFixture {
protected:
    KVAbility& Give(Unit& u, _AbilityType type) {
        u.kvAbilityList.push_back(std::make_shared<KVAbility>(type, false));
        KVAbility& ab = *u.kvAbilityList.back();
        // The index passed to Init is that of the entry just pushed, so the push has to come
        // first.
        ab.Init(&u, static_cast<int>(u.kvAbilityList.size()) - 1);
        return ab;
    }
    // The effect of a cast at the tile, without its sequence.
    static void Cast(KVAbility& ab, Tile* at) {
        // hitCallback takes no argument, so the aim tile must be stored before the call; it may
        // also be replaced during the call, as the test of a moved AI caster shows.
        ab.targetTile = at;
        ab.hitCallback();
    }
    bool Said(const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Switches the shield off without taking its points: a unit given 2 shield still holds them,
    // which is what the cryo and overload tests rely on.
    static void Disable(Unit& u) {
        KVEffect off;
        off.disableShield = true;
        u.ApplyEffect(off);
    }

    static constexpr int kHome = 52;
};

TEST_F(KVAbilityEffectsTest, ShockwaveHitsHostilesOnlyWhileStasisAndEmpHitBothSides) {
    struct Case {
        _AbilityType type;
        bool hitsFriend;
    };
    for (const Case c :
         {Case{Shockwave, false}, Case{StasisField, true}, Case{SelfDestruct, true}}) {
        SCOPED_TRACE(c.type);
        Unit& caster = Place(kHome, 0);
        Unit& foeA = Place(Neighbour(kHome, 0), 1, 20.0f, 5.0f);
        Unit& foeB = Place(Neighbour(kHome, 1), 1, 20.0f, 5.0f);
        Unit& mate = Place(Neighbour(kHome, 2), 0, 20.0f, 5.0f);
        Unit& away = Place(AtDistance(kHome, 3), 1, 20.0f, 5.0f);
        Cast(Give(caster, c.type), caster.tile.Get());
        const auto touched = [&](const Unit& u) {
            // Each ability leaves a different trace, so any one counts: lost shield, a stun or a
            // listed effect. The limit of 5 is the shield every unit except the caster starts
            // with.
            return u.SH < 5.0f || u.IsStunned() || !u.kvEffectList.empty();
        };
        EXPECT_TRUE(touched(foeA));
        EXPECT_TRUE(touched(foeB));
        EXPECT_EQ(touched(mate), c.hitsFriend);
        EXPECT_FALSE(touched(away));
        // Shockwave takes 2 from the shield, 5 to 3, and puts a defend modifier of -20 on the
        // target.
        if (c.type == Shockwave) {
            EXPECT_EQ(foeA.SH, 3.0f);
            EXPECT_EQ(foeA.GetEffDefend(), -20.0f);
        }
        if (c.type == SelfDestruct) {
            EXPECT_EQ(foeA.SH, 3.0f);
            // The charge takes 2 from the hull as well as 2 from the shield, so the 20 hull drops
            // to 18 although the shield was not used up.
            EXPECT_EQ(foeA.HP, 18.0f);
            EXPECT_TRUE(foeA.IsStunned());
            EXPECT_TRUE(caster.HasLeftBattle());
        }
        // The next round places its units on the same tiles, so each tile is released and each
        // unit destroyed here. The tile goes first, as it is reached through the unit.
        for (Unit* u : {&caster, &foeA, &foeB, &mate, &away}) {
            u->tile->SetUnit(nullptr);
            engine::Object::DestroyNow(&u->GetObject());
        }
    }
}

TEST_F(KVAbilityEffectsTest, CryoTorpedoFreezesOnlyUnshieldedUnitsAndHalvesTheirDamage) {
    Unit& caster = Place(kHome, 0);
    const int centre = AtDistance(kHome, 3);
    Unit& shielded = Place(centre, 1, 20.0f, 1.0f);
    Unit& bare = Place(Neighbour(centre, 0), 1, 20.0f, 0.0f);
    Unit& ionised = Place(Neighbour(centre, 1), 1, 20.0f, 2.0f);
    // This unit's shield is off but still holds 2 points. It is refused like the working one, so
    // the torpedo goes by the points and not by whether the shield is active.
    Disable(ionised);
    KVAbility& cryo = Give(caster, CryogenBomb);
    Cast(cryo, shielded.tile.Get());
    // The two are the shielded unit and the one with the disabled shield.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ineffective"), 2);
    EXPECT_EQ(shielded.HP, 20.0f);
    EXPECT_EQ(ionised.HP, 20.0f);
    // The damage is drawn from 1 to 4, so the 20 hull must end between 16 and 19.
    EXPECT_GE(bare.HP, 16.0f);
    EXPECT_LE(bare.HP, 19.0f);
    EXPECT_EQ(bare.GetEffDamageMul(), -0.5f);
    EXPECT_EQ(bare.GetEffDamageSHMul(), -0.5f);

    // With Mass Destruction each hit takes 3 to 6.
    MainControl::SetMassDestruction(true);
    // The draw is random, so the range is tried twenty times. Hull is reset before each cast,
    // since otherwise the losses would add up and leave the range of 14 to 17.
    for (int i = 0; i < 20; ++i) {
        bare.HP = 20.0f;
        Cast(cryo, shielded.tile.Get());
        EXPECT_GE(bare.HP, 14.0f);
        EXPECT_LE(bare.HP, 17.0f);
    }
}

TEST_F(KVAbilityEffectsTest, IonTorpedoDisablesOnlyShieldsThatHoldPoints) {
    Unit& caster = Place(kHome, 0);
    const int centre = AtDistance(kHome, 3);
    Unit& shielded = Place(centre, 1, 20.0f, 3.0f);
    Unit& bare = Place(Neighbour(centre, 0), 1, 20.0f, 0.0f);
    Cast(Give(caster, IonBomb), shielded.tile.Get());
    EXPECT_TRUE(shielded.IsSHDisabled());
    // With no points to disable, the unit gets no disabling effect although it stands within the
    // blast.
    EXPECT_FALSE(bare.IsSHDisabled());
}

TEST_F(KVAbilityEffectsTest, OverloadShieldTurnsTheShieldIntoHullDamage) {
    struct Case {
        float sh, hp;
        bool alreadyDisabled;
        float hpAfter;
        std::size_t disableEffects;
    };
    // The hull loses what the shield holds: 4 hull against 5 shield is lethal, while 4 against 3
    // leaves 1. In the last row the shield is already off, so the 10 hull stays whole, and the
    // count of 2 is the earlier effect plus the new one.
    const Case cases[] = {
        {5.0f, 4.0f, false, 0.0f, 0},  // lethal: no effect follows
        {3.0f, 4.0f, false, 1.0f, 1},
        {3.0f, 10.0f, true, 10.0f, 2},  // a disabled shield does no harm, but is disabled again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sh);
        Unit& caster = Place(kHome, 0);
        Unit& foe = Place(AtDistance(kHome, 3), 1, c.hp, c.sh);
        if (c.alreadyDisabled) Disable(foe);
        Cast(Give(caster, OverloadShield), foe.tile.Get());
        // A lethal hit may leave the hull below zero, here 4 - 5, so the value is raised to 0
        // before comparing.
        EXPECT_EQ(std::max(foe.HP, 0.0f), c.hpAfter);
        const auto disabling = std::count_if(foe.kvEffectList.begin(), foe.kvEffectList.end(),
                                             [](const KVEffect& e) { return e.disableShield; });
        EXPECT_EQ(static_cast<std::size_t>(disabling), c.disableEffects);
        for (Unit* u : {&caster, &foe}) {
            // A unit that was killed may no longer have a tile, so the pointer is tested before
            // the tile is cleared.
            if (u->tile) u->tile->SetUnit(nullptr);
            engine::Object::DestroyNow(&u->GetObject());
        }
    }
}

TEST_F(KVAbilityEffectsTest, AbilitiesThatNeedAUnitRefuseAnEmptyTile) {
    Unit& caster = Place(kHome, 0);
    Unit& foe = Place(AtDistance(kHome, 2), 1);
    Tile* empty = T(AtDistance(kHome, 3));
    for (_AbilityType t : {SystemReboot, StickyBot, OverloadShield}) {
        SCOPED_TRACE(t);
        KVAbility& ab = Give(caster, t);
        // The refusal is a text for the player and an empty string means the target is accepted.
        // Testing both answers shows that the ability is not simply refusing everything.
        EXPECT_EQ(ab.targetAvailabilityCheck(empty), "Invalid target");
        EXPECT_EQ(ab.targetAvailabilityCheck(foe.tile.Get()), "");
    }
}

TEST_F(KVAbilityEffectsTest, ShieldRestoresKeepToFullExceptTheRechargesFirstCharge) {
    Unit& caster = Place(kHome, 0, 20.0f, 4.0f);
    Unit& low = Place(Neighbour(kHome, 0), 0, 20.0f, 4.0f);
    Unit& far = Place(AtDistance(kHome, 4), 0, 20.0f, 4.0f);
    low.SH = 2.0f;
    far.SH = 2.0f;
    Cast(Give(caster, ShieldUp), caster.tile.Get());
    // Shield Up reaches two tiles: the full caster stays at 4, the neighbour goes from 2 to 3, and
    // the unit four tiles away keeps its 2.
    EXPECT_EQ(caster.SH, 4.0f);
    EXPECT_EQ(low.SH, 3.0f);
    EXPECT_EQ(far.SH, 2.0f);

    caster.SH = 2.0f;
    Cast(Give(caster, AuxShield), caster.tile.Get());
    // Auxiliary Shield adds 4, but 2 + 4 is cut back to the full value of 4.
    EXPECT_EQ(caster.SH, 4.0f);

    low.SH = 3.0f;
    Cast(Give(caster, RechargeShield), low.tile.Get());
    // The first charge adds 2 to the 3 held and is not cut at the full value, so the shield stands
    // at 5 of 4.
    EXPECT_EQ(low.SH, 5.0f);
    EXPECT_TRUE(low.IsShieldRecharging());
    EXPECT_EQ(low.GetSHPerTurn(), 2.0f);
}

TEST_F(KVAbilityEffectsTest, ShockAttackTakesAQuarterTruncatedAndDoesNotStack) {
    Unit& caster = Place(kHome, 0);
    Unit& foe = Place(AtDistance(kHome, 2), 1);
    foe.defend = 30.0f;
    foe.attack = 42.0f;
    KVAbility& shock = Give(caster, SystemShock);
    auto attack = std::make_shared<AttackInstance>(&caster, &foe, false);
    // The callback must hand back the same attack object it was given, not a replacement.
    EXPECT_EQ(shock.attackCallback(attack), attack);
    // A quarter of 30 is 7.5 and of 42 is 10.5; both lose their fraction, giving -7 and -10.
    EXPECT_EQ(foe.GetEffDefend(), -7.0f);
    EXPECT_EQ(foe.GetEffAttack(), -10.0f);
    EXPECT_TRUE(foe.IsSystemShocked());
    shock.attackCallback(attack);
    EXPECT_EQ(foe.GetEffDefend(), -7.0f);
    // After both calls the list holds two entries while the defend modifier is still that of a
    // single one, so list length says nothing about stacking.
    EXPECT_EQ(foe.kvEffectList.size(), 2u);
}

TEST_F(KVAbilityEffectsTest, SpawnDroneWithoutATemplateSpendsItsUseAndSpawnsNothing) {
    Unit& caster = Place(kHome, 1);
    caster.actionRemain = 2;
    KVAbility& spawn = Give(caster, SpawnDrone);
    Tile* at = T(AtDistance(kHome, 2));
    spawn.Activate(at);
    Cast(spawn, at);
    // One of the four uses is spent by Activate even though the effect finds no drone to make.
    EXPECT_EQ(spawn.useRemain, 3.0f);
    EXPECT_TRUE(Said("Deploy Drone"));
    EXPECT_EQ(at->GetUnit(), nullptr);
    EXPECT_EQ(FactionManager::GetAllUnit().size(), 1u);
}

TEST_F(KVAbilityEffectsTest, ASpawnedDroneJoinsTheCastersFactionOnTheTile) {
    engine::Object& templates = engine::Object::Create("Templates");
    // The template sits under an inactive parent and so is not active itself; the spawned drone
    // must still come out active, which is checked below.
    templates.SetActive(false);
    Unit& tmpl = engine::Object::Create("Drone", &templates.GetTransform()).AddComponent<Unit>();
    tmpl.unitType = _UnitType::Drone;
    tmpl.unitName = "Kamikaze";
    auto& generator = engine::Object::Create("Generator").AddComponent<BattleGenerator>();
    generator.allKVUnitList.push_back(std::make_shared<KVUnitAI>(0, &tmpl, -1));

    Unit& caster = Place(kHome, 1);
    Tile* at = T(AtDistance(kHome, 2));
    Cast(Give(caster, SpawnDrone), at);
    Unit* drone = at->GetUnit();
    ASSERT_NE(drone, nullptr);
    // The template must stay usable for further spawns, so the unit on the tile has to be a copy
    // of it.
    EXPECT_NE(drone, &tmpl);
    EXPECT_EQ(drone->unitName, "Kamikaze");
    EXPECT_EQ(drone->tile.Get(), at);
    EXPECT_EQ(drone->factionID, 1);
    EXPECT_TRUE(drone->isAIUnit);
    EXPECT_TRUE(drone->GetObject().ActiveInHierarchy());
    const auto faction = FactionManager::GetAllUnitsOfFaction(1);
    EXPECT_NE(std::find(faction.begin(), faction.end(), drone), faction.end());
}

TEST_F(KVAbilityEffectsTest, AnAICasterThatChoseItselfIsFoundOnItsNewTile) {
    Unit& caster = Place(kHome, 1, 20.0f, 4.0f);
    caster.SH = 1.0f;
    caster.previousTile = T(AtDistance(kHome, 1));
    KVAbility& recharge = Give(caster, RechargeShield);
    // The cast aims at the tile the caster has just left. The ability must recognise this as the
    // caster choosing itself and move the target to its present tile, raising the shield from 1 to
    // 3.
    Cast(recharge, caster.previousTile.Get());
    EXPECT_EQ(recharge.targetTile.Get(), caster.tile.Get());
    EXPECT_EQ(caster.SH, 3.0f);
}

// Repair restores 2 or 3 hull and the campaign's progress stage on top: over many casts both
// ends come up and nothing else does.
TEST_F(KVAbilityEffectsTest, RepairRestoresTwoOrThreeAndTheProgressStage) {
    Unit& drone = Place(kHome, 0);
    // A full hull of 100 keeps any upper limit far away from the 10 the unit is reset to, so the
    // difference is the whole amount restored.
    Unit& mate = Place(Neighbour(kHome), 0, 100.0f);
    KVAbility& repair = Give(drone, DroneRepair);
    const float stage = static_cast<float>(MainControl::GetProgressStage(true));
    std::set<float> restored;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(static_cast<std::int32_t>(seed));
        mate.HP = 10.0f;
        Cast(repair, mate.tile.Get());
        restored.insert(mate.HP - 10.0f - stage);
    }
    EXPECT_EQ(restored, (std::set<float>{2.0f, 3.0f}));
}

}  // namespace
}  // namespace Korvane::units_test
