/*
 * Checks what an ability is when it is made and when it may be used. A table lists the settings
 * and texts of the forty types, and one test constructs each and compares them. The remaining
 * tests follow a cast in its usual order: IsAvailable answers with a reason or an empty string,
 * Activate spends actions, uses and cooldown, and NewTurn counts the cooldown down. The last two
 * cover abilities that need no aiming and the target list kept on each tile.
 */
#include "tactics/units/KVAbility.h"

#include "core/AbilityDB.h"
#include "core/KVUnitAI.h"
#include "core/MainControl.h"
#include "tactics/units/UnitFixture.h"

#include "core/CrewTestSprites.h"
#include "support/KorvaneTest.h"

#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

using namespace Korvane;

TEST_F(KorvaneTest, AbilityTakesItsNameAndIconFromItsType) {
    AbilityDB& db = engine::Object::Create("AbilityDB").AddComponent<AbilityDB>();
    // The icon is set before Init, so that it is in place when the registry is set up; the ability
    // built afterwards has to find it there.
    db.ClusterBomb = FakeSprite();
    db.Init();
    const KVAbility bomb(ClusterBomb, true);
    EXPECT_EQ(bomb.GetName(), "Cluster Bomb");
    // The ID is the numeric value of the type, which is also the first column of the table below.
    EXPECT_EQ(bomb.GetID(), 32);
    EXPECT_EQ(bomb.GetIndex(), 32);
    EXPECT_EQ(bomb.GetIcon(), db.ClusterBomb);
    // The second constructor argument ends up as isWeapon; the same argument is false for the
    // other abilities in this test.
    EXPECT_TRUE(bomb.isWeapon);
    EXPECT_EQ(bomb.cooldown, 4);
    EXPECT_EQ(bomb.range, 4);
    EXPECT_FALSE(KVAbility(SystemReboot, false).isWeapon);
    EXPECT_EQ(KVAbility(SystemReboot, false).GetName(), "System Roboots");
    // Not every type has a name: this one answers with an empty string, like row 30 of the table.
    EXPECT_EQ(KVAbility(ScatterShot, false).GetName(), "");
    EXPECT_EQ(KVAbility(Overwatch, false).GetIndex(), 1);
}

namespace Korvane::units_test {
namespace {

// One row holds the settings expected of a freshly built ability, in the order the test below
// compares them. The type is a plain number, so the rows also pin the numeric values of the
// ability types: reordering them would attach every text to the wrong ability.
struct CatalogueCase {
    int type;
    const char* name;
    int range, aoe;
    _TargetType target;
    // The cost is counted in actions and the cooldown in turns, before any change made for
    // computer units.
    int cost, cooldown;
    // Compared with both the limit and the uses remaining, since a new ability has spent none. A
    // value of 99 stands for no limit: casting such an ability leaves the count at 99.
    float uses;
    // These three fill endTurnAfterCast, disableAfterMoving and shootAttack. They are independent:
    // row 25 shoots and ends the turn, yet may be used after moving.
    bool endTurn, afterMove, shoot;
    float finish;
    // This is the text for a call of GetDesp with 0, under the settings the fixture starts with;
    // some texts change with the game's options or the crew.
    const char* desp;
    const char* despB;
};

// clang-format off
const CatalogueCase kCatalogue[] = {
    {0, "Reload", 0, 0, AllTile, 2, 0, 99, true, false, false, 1.5f,
     "Reload weapon and end unit's turn.",
     "End turn after use."},
    {1, "Overwatch", 0, 0, AllTile, 2, 0, 99, true, false, false, 1.5f,
     "Set up a defensive perimeter, attack the first hostile unit that move within the attack range. Attack critical chance is reduced by 100%.",
     "End turn after use."},
    {2, "Force Engage", 0, 0, AllTile, 0, 0, 99, false, false, false, 1.5f,
     "When Activated, next attack will force the target to return fire. Does not work with overwatch.",
     ""},
    {3, "Auxiliary Shield", 0, 0, AllTile, 1, 5, 2, true, false, false, 2.0f,
     "Activate onboard auxiliary shield module. Recharge shield by 4. Cannot restore more than starting shield value.",
     ""},
    {4, "Bulwark", 0, 0, AllTile, 1, 3, 99, true, false, false, 1.5f,
     "Gain immunity to critical hit and 25% defend. All attacks directed towards friendly units within range of 2 with be diverted to the unit instead. Effect lasts for 1 turn.",
     ""},
    {5, "Shockwave", 0, 0, AllTile, 1, 4, 99, true, false, false, 1.5f,
     "Shock all adjacent units, causing 2 shield damage and reduce target's defend by 20 for the next 2 turns.",
     ""},
    {6, "Target Tag", 0, 0, AllTile, 1, 3, 99, true, false, false, 1.5f,
     "Tag all adjacent hostiles for the next 2 turns. All attack directed towards them gained 20 attack bonus and 20% critical bonus.",
     "End turn after use."},
    {7, "Charged Shot", 0, 0, AllTile, 2, 3, 99, true, false, false, 1.5f,
     "Disable all move and start charging weapon, gain 3x damage when attacking in the next turn.",
     "End turn after use."},
    {8, "Damage Boost", 0, 0, AllTile, 0, 3, 99, false, false, false, 1.5f,
     "Consume a shield to boost damage by 300% in the next attack.",
     "Cannot be used after moving."},
    {9, "Draw Fire", 0, 0, AllTile, 2, 3, 99, true, false, false, 1.5f,
     "Increase defend by 100% and draw all hostile attack for the turn.",
     "End turn after use."},
    {10, "Hack Defend", 4, 0, HostileUnit, 0, 3, 99, false, false, false, 1.5f,
     "Hack and reduce a hostile unit defend by 30 for the next 3 turns.",
     ""},
    {11, "Hack Attack", 4, 0, HostileUnit, 0, 3, 99, false, false, false, 1.5f,
     "Hack and reduce a hostile unit attack by 50% for the next 3 turns.",
     ""},
    {12, "Hack Protocol", 4, 0, HostileUnit, 1, 3, 99, false, false, false, 1.5f,
     "Hack a hostile unit, reduce its attack and defend by 50% and prevent it from using any ability for the next 2 turns.",
     ""},
    {13, "Aid Protocol", 4, 0, FriendlyUnit, 1, 3, 99, false, false, false, 1.5f,
     "Buff a friendly unit, increase its attack and defend by 50% for the next 2 turns.",
     ""},
    {14, "Suppression Field", 0, 0, AllTile, 2, 4, 99, true, false, false, 1.5f,
     "Generate a suppression field covering adjacent tiles. All units within in gain 25% bonus defend takes 50% less damage. Effect lasts 3 turns or until unit moves.",
     "End turn after use."},
    {15, "System Roboots", 4, 0, AllTile, 1, 1, 99, false, false, false, 1.5f,
     "Reset the system on a friendly unit, removes all effects.",
     ""},
    {16, "Shield Up", 0, 0, AllTile, 1, 5, 99, true, false, false, 1.5f,
     "All friendly units within the range of 2 gain one additional shield. Cannot restore more than starting shield value.",
     ""},
    {17, "Recharge Shield", 4, 0, FriendlyUnit, 1, 4, 99, true, false, false, 1.5f,
     "Recharge shield on a friendly unit. Target restores 2 shields each turn for 2 turns. Cannot restore more than starting shield value.",
     ""},
    {18, "Stasis Field", 0, 1, AllTile, 1, 5, 99, true, false, false, 1.5f,
     "Generate a stasis field which stuns all units in adjacent tiles for two turns. While stunned, the target takes 2x shield damage.",
     "End turn after use."},
    {19, "Overdrive", 0, 0, AllTile, 0, 3, 99, true, false, false, 1.5f,
     "Reduce own's defend by 25% to increase the attack of all friendly units within 2 adjacent tiles by 30%.",
     "End turn after use."},
    {20, "Long Shot", 0, 0, AllTile, 0, 3, 99, false, false, false, 1.5f,
     "Increase the damage of next attack based on distance from the target, each tile away from target increase damage by 1",
     ""},
    {21, "Crippling Shot", 0, 0, AllTile, 0, 3, 99, false, false, false, 1.5f,
     "When activated, the next attack will cripple target for the turn, reducing both it's attack and defence and prevent it from using any ability.",
     ""},
    {22, "Cryo-Torpedo", 4, 1, AllTile, 2, 4, 99, true, true, true, 1.5f,
     "A warhead aims to freeze target's sub-system, causing 1-4 damage and limit their damage output by 50% for two turns. Ineffective against shield.",
     "Cannot be used after moving. End turn after use."},
    {23, "Ion-Torpedo", 4, 1, AllTile, 2, 5, 99, true, true, true, 1.5f,
     "A warhead that releases ionized charges, temporarily disable all target's shields within range for 2 turns.",
     "Cannot be used after moving. End turn after use."},
    {24, "Ionized Shot", 0, 0, AllTile, 0, 3, 99, false, false, false, 1.5f,
     "When activated, the next attack causes double damage against shield and has 50% chance to destroy the target's shield entirely.",
     ""},
    {25, "Sticky-Bots", 3, 0, AllTile, 2, 5, 99, true, false, true, 1.5f,
     "Hit the target with sticky hacker bots that bypass shield. Cause 4 hull damage each turn over the next 3 turns.",
     ""},
    {26, "Overload Shield", 6, 0, AllTile, 2, 4, 99, true, false, false, 1.5f,
     "Hack and overload target shield, temporarily disable the target's shield for a turn and damage the target's hull by the amount of shield they have.",
     ""},
    {27, "EM Charge", 0, 0, AllTile, 0, 4, 99, false, false, false, 1.5f,
     "Fire an Electro-Magnetically charged bolt in the next attack. 50% chance to stun the target for the next 2 turns.",
     ""},
    {28, "Rapid Fire", 0, 0, AllTile, 0, 4, 99, false, false, false, 1.5f,
     "Gain one additional attack for current turn at the cost of -15 attack penalty",
     ""},
    {29, "Aim Shot", 0, 0, AllTile, 0, 3, 99, false, false, false, 1.5f,
     "When Activated, grant 25 Attack and 25% critical chance for the next shot",
     ""},
    {30, "", 4, 0, AllTile, 0, 3, 99, true, false, false, 1.5f,
     "",
     ""},
    {31, "Incendiary Shot", 0, 0, AllTile, 0, 4, 99, false, false, false, 1.5f,
     "Use incendiary shot at the next attack. Reduce critical chance for 10% but cause 40% weapon damage to the target's hull for the next 2 subsequent turns.",
     ""},
    {32, "Cluster Bomb", 4, 1, AllTile, 2, 4, 99, true, true, true, 1.5f,
     "Launch a cluster bomb, causing weapon damage to all unit in the area of effect.",
     "Cannot be used after moving. End turn after use."},
    {33, "Shock Attack", 0, 0, AllTile, 0, 3, 99, false, false, false, 1.5f,
     "When activated, fire a shot that disrupts target system at the next attack. Reduce target attack and defend by 25% for the next 3 turn.\n\nEffect does not stack.",
     ""},
    {34, "Chained Shot", 0, 0, AllTile, 0, 3, 99, false, false, false, 1.5f,
     "When activated, the unit will perform 2 attacks on its next target but suffer -15% critical chance. Does not work with overwatch",
     ""},
    {35, "Focus Fire", 0, 0, AllTile, 0, 3, 99, false, false, false, 1.5f,
     "When Activated, the next attack is guaranteed to hit but will consumed 2 ammo",
     ""},
    {36, "Repair", 1, 0, FriendlyUnit, 0, 3, 99, true, false, false, 1.5f,
     "Repair hull damage on a friendly unit",
     ""},
    {37, "Self-destruct EMP", 0, 1, AllTile, 0, 3, 99, true, false, false, 1.5f,
     "Self-destruct and release an emp charge, damage and stun all adjacent units",
     ""},
    {38, "Spawn Drone", 3, 0, EmptyTile, 0, 3, 4, true, false, false, 1.5f,
     "Spawn a kamikaze drone",
     ""},
    {39, "SignalLink", 4, 0, FriendlyUnit, 0, 3, 99, true, false, false, 1.5f,
     "Buff a friendly unit's, increase its attack by 50 and damage by 1",
     ""},

};
// clang-format on

using KVAbilityTest = UnitFixture;

TEST_F(KVAbilityTest, EveryTypeIsMadeWithItsCatalogueSettingsAndTexts) {
    for (const CatalogueCase& c : kCatalogue) {
        // Every row runs through the same lines, so the trace adds the type number to a failure
        // message.
        SCOPED_TRACE(c.type);
        const KVAbility ab(static_cast<_AbilityType>(c.type), false);
        EXPECT_EQ(ab.GetName(), c.name);
        EXPECT_EQ(ab.range, c.range);
        EXPECT_EQ(ab.aoe, c.aoe);
        EXPECT_EQ(ab.targetType, c.target);
        EXPECT_EQ(ab.getActionCost(), c.cost);
        EXPECT_EQ(ab.cooldown, c.cooldown);
        EXPECT_EQ(ab.useLimit, c.uses);
        EXPECT_EQ(ab.useRemain, c.uses);
        EXPECT_EQ(ab.endTurnAfterCast, c.endTurn);
        EXPECT_EQ(ab.disableAfterMoving, c.afterMove);
        EXPECT_EQ(ab.shootAttack, c.shoot);
        EXPECT_EQ(ab.finishDelay, c.finish);
        EXPECT_EQ(ab.GetDesp(0), c.desp);
        EXPECT_EQ(ab.GetDespB(), c.despB);
        EXPECT_EQ(ab.GetID(), c.type);
    }
}

TEST_F(KVAbilityTest, MassDestructionTextsAreFixedWhenMadeAndOverwatchFollowsTheCrew) {
    // These two are built before the option is switched on and must keep their old figures,
    // because the numbers are written into the text on construction.
    const KVAbility before(Shockwave, false);
    const KVAbility cryoBefore(CryogenBomb, false);
    const KVAbility watch(Overwatch, false);
    MainControl::SetMassDestruction(true);
    const KVAbility after(Shockwave, false);
    const KVAbility cryoAfter(CryogenBomb, false);
    EXPECT_NE(before.GetDesp(0).find("causing 2 shield"), std::string::npos);
    EXPECT_NE(after.GetDesp(0).find("causing 3 shield"), std::string::npos);
    EXPECT_NE(cryoBefore.GetDesp(0).find("causing 1-4 damage"), std::string::npos);
    EXPECT_NE(cryoAfter.GetDesp(0).find("causing 3-6 damage"), std::string::npos);

    EXPECT_NE(watch.GetDesp(0).find("reduced by 100%."), std::string::npos);
    // The ability was built before the perk was granted, yet its text changes from 100% to 50%.
    // This text is therefore worked out on each call, unlike the two above.
    Perk(_CPerkType::BattleAnalysis);
    EXPECT_NE(watch.GetDesp(0).find("reduced by 50%."), std::string::npos);
}

TEST_F(KVAbilityTest, HostileUnitsWaitLongerBetweenCasts) {
    KVUnitAI kind;
    // The three have ordinary cooldowns of 5, 4 and 3, and on a computer unit they are expected to
    // wait 6, 5 and 4, one turn longer each.
    for (_AbilityType t : {AuxShield, Shockwave, DroneRepair})
        kind.abilityList.push_back(std::make_shared<KVAbility>(t, false));
    Unit& u = Place(20, 1);
    // The unit takes its abilities from the kind it is given, so its own list starts empty and
    // must hold three afterwards. It belongs to faction 1, the computer's side.
    u.SetKVAIUnit(kind);
    ASSERT_EQ(u.kvAbilityList.size(), 3u);
    EXPECT_EQ(u.GetKVAbility(0)->AIcooldown, 6);
    EXPECT_EQ(u.GetKVAbility(1)->AIcooldown, 5);
    EXPECT_EQ(u.GetKVAbility(2)->AIcooldown, 4);
}

// Gives the unit an ability of the type at the end of its list.
KVAbility& Give(Unit& u, _AbilityType type) {
    // The ability lives behind a shared pointer, so the reference returned at the end stays valid
    // when later calls make the list grow.
    u.kvAbilityList.push_back(std::make_shared<KVAbility>(type, false));
    KVAbility& ab = *u.kvAbilityList.back();
    // Init takes the owner and the position in its list, which is the last one only once the push
    // is done.
    ab.Init(&u, static_cast<int>(u.kvAbilityList.size()) - 1);
    return ab;
}

TEST_F(KVAbilityTest, AnAutoLoaderGivesItsLevelInFreeReloads) {
    Unit& u = Place(20, 0);
    u.ammoFull = 4;
    u.autoLoader = 2;
    // Enough for all four reloads: two are free and two cost 2 each, which leaves 6.
    u.actionRemain = 10;
    KVAbility& reload = Give(u, Reload);
    for (int expectedCost : {0, 0, 2, 2}) {
        // A full magazine would be refused, so it is emptied before each round. Reload has no
        // cooldown and may be repeated within a turn, so nothing else needs a reset.
        u.ammo = 0;
        ASSERT_EQ(reload.IsAvailable(), "");
        const int before = u.actionRemain;
        reload.Activate(u.tile.Get());
        EXPECT_EQ(before - u.actionRemain, expectedCost);
        EXPECT_EQ(u.ammo, 4);
    }
    // Each free reload used up one level, from 2 down to 0, which is why the third and fourth were
    // paid for. The fourth also filled the magazine, hence the refusal that follows.
    EXPECT_EQ(u.autoLoader, 0);
    EXPECT_EQ(reload.IsAvailable(), "Ammo's full. No need to reload");
}

TEST_F(KVAbilityTest, AvailabilityNamesTheFirstReasonToRefuse) {
    struct Case {
        const char* what;
        int actions;
        bool stunned, usedAbility;
        int cooldown;
        float uses;
        // The last three columns are the answers expected from each ability, with an empty string
        // where it may be used.
        const char* shockwave;
        const char* cryo;
        const char* reload;
    };
    // Each row lifts the reason given by the row before and leaves the later ones in place, so the
    // answers also fix the order of the checks: actions, stun, ability already used, cooldown,
    // uses, and last the ability's own conditions. Reload passes once the first two are clear,
    // whatever the cooldown and uses say.
    const Case cases[] = {
        {"no action", 0, true, true, 1, 0.0f, "No action remain", "No action remain",
         "No action remain"},
        {"stunned", 2, true, true, 1, 0.0f, "Unit is stunned", "Unit is stunned",
         "Unit is stunned"},
        {"used", 2, false, true, 1, 0.0f, "Unit has used ability in this turn",
         "Unit has used ability in this turn", ""},
        {"cooldown", 2, false, false, 1, 0.0f, "Ability on cooldown", "Ability on cooldown", ""},
        {"used up", 2, false, false, 0, 0.0f, "Ability is used up", "Ability is used up", ""},
        {"moved", 1, false, false, 0, 1.0f, "", "Cannot be used after unit moved", ""},
        {"free", 2, false, false, 0, 1.0f, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit& u = Place(30, 0);
        u.ammoFull = 2;
        u.ammo = 0;
        // The row called moved differs from the free one only here, with one action instead of
        // two. That is enough for the torpedo to refuse while Shockwave still passes.
        u.actionRemain = c.actions;
        u.hasUsedAbility = c.usedAbility;
        // The stun is applied as a real effect, since it is read from the unit's effects and not
        // from a plain field.
        if (c.stunned) {
            KVEffect stun;
            stun.stun = true;
            u.ApplyEffect(stun);
        }
        // The order of this list decides the indices 0 to 3 used in the checks below.
        for (_AbilityType t : {Shockwave, CryogenBomb, Reload, Overwatch}) {
            KVAbility& ab = Give(u, t);
            ab.currentCD = c.cooldown;
            // Replaces the 99 that means unlimited; with that value a remaining count of 0 would
            // not be a fair test of a used-up ability.
            ab.useLimit = 2.0f;
            ab.useRemain = c.uses;
        }
        EXPECT_EQ(u.GetKVAbility(0)->IsAvailable(), c.shockwave);
        EXPECT_EQ(u.GetKVAbility(1)->IsAvailable(), c.cryo);
        EXPECT_EQ(u.GetKVAbility(2)->IsAvailable(), c.reload);
        // Overwatch is limited like Reload: by actions, stun and its own check (no ammunition).
        EXPECT_EQ(u.GetKVAbility(3)->IsAvailable(),
                  std::string(c.reload).empty() ? "Out of ammo" : c.reload);
        // Every row places a new unit on tile 30, so the old one has to be gone first.
        engine::Object::DestroyNow(&u.GetObject());
    }
}

TEST_F(KVAbilityTest, UsesAndCooldownsCountCastsAndTurns) {
    Unit& u = Place(20, 0, 20.0f, 4.0f);
    u.SH = 0.0f;
    u.actionRemain = 10;
    KVAbility& aux = Give(u, AuxShield);  // two uses, cooldown 5
    for (int cast = 0; cast < 2; ++cast) {
        ASSERT_EQ(aux.IsAvailable(), "");
        aux.Activate(u.tile.Get());
        // The first cast leaves 1 of the two uses and the second leaves 0.
        EXPECT_EQ(aux.useRemain, 1.0f - static_cast<float>(cast));
        // The flag, the cooldown and the refilled shield are all undone after a cast, so that only
        // the spent uses can explain the refusal after the loop.
        u.hasUsedAbility = false;
        aux.SetCurrentCD(0);
        u.SH = 0.0f;
    }
    EXPECT_EQ(aux.IsAvailable(), "Ability is used up");

    KVAbility& hack = Give(u, HackDefend);  // unlimited, cooldown 3
    // Activate is called directly here, without asking IsAvailable first, because only the
    // bookkeeping of the cast matters and the target tile is empty.
    hack.Activate(T(21));
    EXPECT_EQ(hack.useRemain, 99.0f);
    // Used in turn n: refused in n + 1 and n + 2, usable again in n + 3.
    for (int turn = 1; turn <= 3; ++turn) {
        // The cast sets the cooldown to 3 and each new turn takes one off: 2 and 1 still refuse,
        // and 0 on the third turn allows the cast.
        hack.NewTurn();
        // A cast in an earlier turn would otherwise still block the unit, and that reason is
        // reported ahead of the cooldown.
        u.hasUsedAbility = false;
        EXPECT_EQ(hack.IsAvailable(), turn < 3 ? "Ability on cooldown" : "") << turn;
    }

    Unit& h = Place(40, 1);
    KVAbility& hostileHack = Give(h, HackDefend);
    hostileHack.AIcooldown = 4;
    hostileHack.Activate(T(41));
    // A unit of faction 1 starts from AIcooldown, here 4, and not from the ordinary cooldown of 3.
    EXPECT_EQ(hostileHack.GetCurrentCD(), 4);
}

TEST_F(KVAbilityTest, ARangeZeroAbilityTakesEffectAtOnceWithoutTargetMode) {
    Unit& u = Place(40, 0);
    Unit& foe = Place(Neighbour(40), 1, 20.0f, 5.0f);
    Give(u, Shockwave);
    // Selecting is enough: with a range of 0 there is no tile to choose, so the cast runs inside
    // this call and the empty string means that it was accepted.
    EXPECT_EQ(u.SelectKVAbility(0), "");
    EXPECT_TRUE(u.hasUsedAbility);
    // The cast costs one action, and the remaining one is not taken away although this type is
    // listed as ending the turn.
    EXPECT_EQ(u.actionRemain, 1);
    // The 2 shield damage takes the neighbour from 5 to 3 at once, with no time run in between.
    EXPECT_EQ(foe.SH, 3.0f);
}

TEST_F(KVAbilityTest, AFriendlyTargetListHoldsTheOwnersOwnTile) {
    Unit& u = Place(40, 0);
    Place(AtDistance(40, 2), 1);
    Unit& friendUnit = Place(AtDistance(40, 3), 0);
    KVAbility& link = Give(u, SignalLink);
    // The first tile is where the unit stands and the second is one it could move to. Both are
    // within the range of 4 of the friend, who is at most 3 + 1 tiles from the second.
    const std::vector<Tile*> tiles = {T(40), T(AtDistance(40, 1))};
    KVAbility::SetupAbilityTgtInRangeforTile(&u, tiles, link);
    for (Tile* t : tiles) {
        const auto& list = t->GetAbilityTgtInRange();
        // The owner's tile is listed for both candidates, even for the one it does not stand on,
        // so a unit may choose itself while considering a move.
        EXPECT_NE(std::find(list.begin(), list.end(), u.tile.Get()), list.end());
        EXPECT_NE(std::find(list.begin(), list.end(), friendUnit.tile.Get()), list.end());
        // Exactly two entries means that the hostile two tiles from the owner was left out.
        EXPECT_EQ(list.size(), 2u);
    }
}

}  // namespace
}  // namespace Korvane::units_test
