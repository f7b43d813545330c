/*
 * Runs unit actions (attacks, overwatch, moves, death, self-destruction and retreat) on a small
 * grid and checks the state they leave behind. Tests place units, start an action, advance
 * simulated time and then look at action points, tiles, messages and the count of actions in
 * progress. That count is the lock that holds up the next order, so several tests check that it
 * returns to 0 however the action ended. Battle messages are recorded with their times, which
 * shows who fired on overwatch and when. Dravik's settings are shared, so tests that change the
 * animation speed set it back to 0.
 */
#include "tactics/units/Unit.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "tactics/battle/CollectibleManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVEffect.h"

#include "platform/Time.h"

#include "tactics/units/UnitFixture.h"

#include <string>
#include <vector>

namespace Korvane::units_test {
namespace {

// Units with no shot template: their attacks land at once where they aim, so the sequences'
// own timing (lock, action points, follow-ups) is all that runs.
class UnitActionsTest : public UnitFixture {
protected:
    static constexpr int kMover = 45;  // well inside the grid

    void SetUp() override {
        UnitFixture::SetUp();
        turns = &battle->AddComponent<TurnControl>();
        // Text and time are appended together, so the same index in both lists belongs to one
        // message.
        Dravik::onGameMessageE.Add([this](const std::string& m) {
            messages.push_back(m);
            messageTimes.push_back(engine::Time::TimeSinceStart());
        });
    }

    // Damage is fixed at 4, so a target's hull alone decides whether a hit kills: 2 dies at the
    // first one, 1000 outlasts the whole test.
    Unit& Shooter(int tileIdx, int faction) {
        Unit& u = Place(tileIdx, faction);
        u.attackRange = 6;
        u.damageMin = u.damageMax = 4.0f;
        u.attack = 100.0f;  // hits land
        return u;
    }

    // Takes the flag as a pointer to member, so one helper can switch on any boolean of an effect.
    // A duration of 1 lasts two ticks, and these tests tick no turns, so the flag goes when it is
    // used and not by age.
    static void Flag(Unit& u, bool KVEffect::*flag) {
        KVEffect eff("flag", "", nullptr, 1, true);
        eff.*flag = true;
        u.ApplyEffect(eff);
    }

    bool Idle() {
        // Ten seconds is the cap; the wait fails instead of hanging if an action never lets go of
        // the lock.
        return RunUntil([] { return TurnControl::ClearToProceed(); }, 10.0f);
    }

    TurnControl* turns = nullptr;
    std::vector<std::string> messages;
    std::vector<double> messageTimes;
};

TEST_F(UnitActionsTest, AttacksSpendActionsAsTheFlagsAllow) {
    struct Case {
        const char* name;
        int actions;
        bool KVEffect::*flag;
        int attacks;    // how many the player orders, each once the lock is clear
        int fired;      // how many leave the barrel
        int endsWith;   // actions afterwards
        bool flagKept;  // a first rapid-fire shot keeps the flag for the second
    };
    // An attack needs at least one action but takes two, so a unit with 1 ends at -1. Rapid fire
    // makes the first attack free: from 2 it stays at 2, and the second attack brings it to 0.
    // Chain shot pays once for both of its shots.
    const Case cases[] = {
        {"one action", 1, nullptr, 1, 1, -1, false},
        {"no action", 0, nullptr, 1, 0, 0, false},
        {"no action, rapid fire", 0, &KVEffect::rapidFire, 1, 1, 0, true},
        {"rapid fire refunds once", 2, &KVEffect::rapidFire, 2, 2, 0, false},
        {"chain shot fires twice", 2, &KVEffect::chainShot, 1, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index comes from the element's address, so c has to stay a reference; a copy would
        // not lie inside the array. It gives each case its own pair of tiles, as earlier units
        // remain on the grid.
        const int i = static_cast<int>(&c - cases);
        Unit& a = Shooter(2 * i, 0);
        Unit& t = Place(2 * i + 1 + 13, 1, 1000.0f);
        if (c.flag) Flag(a, c.flag);
        a.actionRemain = c.actions;
        for (int n = 0; n < c.attacks; ++n) {
            a.Attack(&t, false, false);
            ASSERT_TRUE(Idle());
        }
        // Leaves time for anything still running after the lock cleared, so a shot too many would
        // show in the counts.
        RunFor(0.5f);
        EXPECT_EQ(a.actionRemain, c.endsWith);
        // Shooter sets no ammoFull, and the count then simply runs below zero: two shots leave -2.
        EXPECT_EQ(a.ammo, -c.fired) << "one round per shot that left";
        EXPECT_EQ(a.RapidFire() || a.ChainShot(), c.flagKept);
    }
}

TEST_F(UnitActionsTest, OutOfAmmoRefusesTheAttack) {
    Unit& a = Shooter(0, 0);
    Unit& t = Place(14, 1, 1000.0f);
    // With a magazine size set, an ammo of 0 does block the attack. It is refused before anything
    // is paid, so both actions are still there.
    a.ammoFull = 2;
    a.ammo = 0;
    a.Attack(&t, false, false);
    RunFor(0.5f);
    EXPECT_EQ(a.actionRemain, 2);
    EXPECT_EQ(messages, std::vector<std::string>{"Out of ammo!"});
}

TEST_F(UnitActionsTest, TheLockIsReleasedAfterTheHitOrLaterAfterAKill) {
    struct Case {
        float hull;
        float release;  // seconds from the hit
    };
    // A hit on 1000 hull frees the lock after 0.05 seconds; a hull of 1 dies to the 4 damage and
    // holds it for 2.5.
    for (const Case c : {Case{1000.0f, 0.05f}, Case{1.0f, 2.5f}}) {
        SCOPED_TRACE(c.hull);
        // The hull also picks the tiles: 1000 % 7 is 6, giving tiles 6 and 46, while 1 gives 1 and
        // 41, so the two cases do not collide.
        Unit& a = Shooter(static_cast<int>(c.hull) % 7, 0);
        Unit& t = Place(40 + static_cast<int>(c.hull) % 7, 1, c.hull);
        AttackInstance::GuaranteeNextHit();
        a.StartRoutine(a.AttackRoutine(&t, false, false, false));
        // No template: the hit comes in the first frame, once the aim has settled.
        ASSERT_TRUE(RunUntil([&a] { return a.hasAttacked; }, 3.0f));
        EXPECT_EQ(TurnControl::GetActionInProgress(), 1);
        // The release is caught in a window of 0.03 seconds either side. For the surviving target,
        // the lock is still held at 0.02 and free at 0.08.
        RunFor(c.release - 0.03f);
        EXPECT_EQ(TurnControl::GetActionInProgress(), 1);
        RunFor(0.06f);
        EXPECT_EQ(TurnControl::GetActionInProgress(), 0);
        EXPECT_FALSE(a.inAction);
    }
}

TEST_F(UnitActionsTest, TwoWatchersFireOnceEachAnEighthOfASecondApart) {
    const int dest = Neighbour(kMover);
    Unit& mover = Place(kMover, 1, 1000.0f);
    Unit& w1 = Shooter(AtDistance(dest, 3), 0);
    Unit& w2 = Shooter(AtDistance(dest, 3), 0);
    w1.Overwatch();
    w2.Overwatch();
    // Skipped animations aim at once, so the watchers' shots are apart by the pause alone
    // (in game time, which runs quicker while shots fly).
    Dravik::animationSpeed = 2;
    mover.StartRoutine(mover.MoveRoutine(T(dest)));
    // The move ends only after both watchers have had their shot, so hasMoved is the point at
    // which both messages must be in.
    ASSERT_TRUE(RunUntil([&mover] { return mover.hasMoved; }, 10.0f));
    Dravik::animationSpeed = 0;
    ASSERT_EQ(messages, (std::vector<std::string>{"overwatch", "overwatch"}));
    EXPECT_NEAR(messageTimes[1] - messageTimes[0], 0.125, 0.05);
    EXPECT_FALSE(w1.overwatching);
    EXPECT_FALSE(w2.overwatching);
    EXPECT_EQ(mover.tile.Get(), T(dest));
    EXPECT_EQ(T(dest)->GetUnit(), &mover);
    // The mover must occupy one tile at a time; an old tile still holding it would block later
    // moves and give a false target.
    EXPECT_EQ(T(kMover)->GetUnit(), nullptr);
}

// A watcher fires on a mover at its attack range, not one tile further.
TEST_F(UnitActionsTest, OverwatchReachesExactlyTheWatchersRange) {
    Unit& mover = Place(kMover, 1);
    // The range is 6, so the tiles are one at the limit, one past it and one inside. They are
    // checked first because a negative index is no tile to place a unit on.
    const int tiles[] = {AtDistance(kMover, 6), AtDistance(kMover, 7), AtDistance(kMover, 5)};
    for (const int t : tiles) ASSERT_GE(t, 0);
    Unit& atRange = Shooter(tiles[0], 0);
    Unit& beyond = Shooter(tiles[1], 0);
    Unit& within = Shooter(tiles[2], 0);
    for (Unit* w : {&atRange, &beyond, &within}) w->Overwatch();
    EXPECT_TRUE(atRange.CheckOverWatch(&mover));
    EXPECT_TRUE(within.CheckOverWatch(&mover));
    EXPECT_FALSE(beyond.CheckOverWatch(&mover));
}

TEST_F(UnitActionsTest, AKillOnOverwatchStopsTheSecondWatcherAndTheMove) {
    const int dest = Neighbour(kMover);
    Unit& mover = Place(kMover, 1, 2.0f);
    Unit& w1 = Shooter(AtDistance(dest, 3), 0);
    Unit& w2 = Shooter(AtDistance(dest, 3), 0);
    w1.Overwatch();
    w2.Overwatch();
    // The mover is destroyed during the run, so it is followed through a reference that turns null
    // and is not touched directly afterwards.
    const engine::Ref<Unit> ref = &mover;
    // A miss would leave the mover alive and give the second watcher a reason to fire. With the
    // hit assured, 4 damage against 2 hull ends it at the first shot.
    AttackInstance::GuaranteeNextHit();
    mover.StartRoutine(mover.MoveRoutine(T(dest)));
    RunFor(4.0f);
    EXPECT_EQ(messages, std::vector<std::string>{"overwatch"});
    EXPECT_TRUE(w2.overwatching) << "the second watcher keeps its shot";
    EXPECT_FALSE(ref);
    EXPECT_EQ(TurnControl::GetActionInProgress(), 0);
}

TEST_F(UnitActionsTest, AStunnedMoverStopsWhereItWasHit) {
    Unit& w = Shooter(3, 0);
    w.empRound = 4;  // the stun always takes
    w.Overwatch();
    // The mover starts at tile 56 and heads for 17, three rows of 13 away, so there are tiles on
    // the way where the stun can stop it.
    Unit& mover = Place(4 + 13 * 4, 1, 1000.0f);
    AttackInstance::GuaranteeNextHit();
    mover.StartRoutine(mover.MoveRoutine(T(4 + 13 * 1)));
    RunFor(5.0f);
    ASSERT_TRUE(mover.IsStunned());
    Tile* stop = mover.tile.Get();
    ASSERT_NE(stop, nullptr);
    EXPECT_NE(stop, T(4 + 13 * 1));
    EXPECT_EQ(stop->GetUnit(), &mover);
    EXPECT_EQ(mover.moveState, Unit::Idle);
    // A cut-off move does not count as made, yet the unit must still be registered on the tile
    // where it stopped and the lock must be free.
    EXPECT_FALSE(mover.hasMoved);
    EXPECT_EQ(TurnControl::GetActionInProgress(), 0);
}

TEST_F(UnitActionsTest, AHostileMovingUnseenJumpsWithoutOverwatch) {
    control->enableFogOfWar = true;
    // T gives null past the last tile, which ends the loop once the whole grid is hidden.
    for (int i = 0; T(i); ++i) T(i)->SetVisible(false);
    const int dest = Neighbour(kMover);
    Unit& mover = Place(kMover, 1, 1000.0f);
    // At distance 2 the watcher is well within its range of 6, so being unseen is the one thing
    // that keeps it from firing.
    Unit& w = Shooter(AtDistance(dest, 2), 0);
    w.Overwatch();
    int inAction = 0;
    // Counts just the switches to on, so it stays at 0 if the jump never announces an action.
    Dravik::onGameInActionE.Add([&inAction](bool on) { inAction += on ? 1 : 0; });
    mover.StartRoutine(mover.MoveRoutine(T(dest)));
    RunFor(0.2f);
    EXPECT_EQ(mover.tile.Get(), T(dest));
    EXPECT_EQ(mover.GetTransform().Position(), T(dest)->GetPos());
    EXPECT_TRUE(w.overwatching);
    EXPECT_EQ(inAction, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(UnitActionsTest, QuickTimeEndsWhenTheMoverGoesMidMove) {
    Dravik::animationSpeed = 1;
    Unit& mover = Place(0, 1, 1000.0f);
    mover.StartRoutine(mover.MoveRoutine(T(3)));
    // The speed-up has to be running before the mover is removed, or the check below would pass
    // without anything having been restored.
    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() > 1.0f; }, 2.0f));
    engine::Object::DestroyNow(&mover.GetObject());
    Step();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // The battle's end puts the clock right whatever is still running.
    engine::Time::SetTimeScale(Dravik::animationSpeedMul);
    GameControl::GameOver(false);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Dravik::animationSpeed = 0;
}

TEST_F(UnitActionsTest, DeathLeavesTheGridAtOnceAndTheSceneAfterItsDelay) {
    std::vector<std::string> order;
    // This event comes with the removal from the scene, not with the death itself, so the list is
    // still empty right after Dead. One entry at the end shows the second call did not queue
    // another removal.
    Dravik::onAIUnitDestroyedE.Add([&order](Unit*) { order.push_back("hub"); });
    Unit& u = Place(30, 1);
    const engine::Ref<Unit> ref = &u;
    u.Dead(0.5f);
    u.Dead(0.5f);  // a second death changes nothing
    EXPECT_EQ(T(30)->GetUnit(), nullptr);
    EXPECT_TRUE(FactionManager::GetAllUnitsOfFaction(1).empty());
    EXPECT_TRUE(order.empty());
    RunFor(0.4f);
    EXPECT_TRUE(ref);
    RunFor(0.2f);
    EXPECT_EQ(order, std::vector<std::string>{"hub"});
    EXPECT_FALSE(ref);
}

TEST_F(UnitActionsTest, SelfDestructGoesAtOnceWithoutAPickup) {
    Unit& u = Place(30, 1);
    // Another hostile stays behind; without it the unit would be the last of its side, which rules
    // out a pickup on its own.
    Place(31, 1);
    const engine::Ref<Unit> ref = &u;
    u.SelfDestruct();
    EXPECT_FALSE(u.spawnCollectibleOnDestroyed);
    Step();
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(UnitActionsTest, OnlyAHostileLostInBattleWithOthersLeftRollsForAPickup) {
    // A pickup manager with an empty catalogue: it logs each drop it is asked for.
    CollectibleManager::instance = &battle->AddComponent<CollectibleManager>();
    struct Case {
        const char* name;
        int faction;
        bool selfDestruct;
        bool othersLeft;
        int rolls;
    };
    const Case cases[] = {
        {"destroyed, others left", 1, false, true, 1},
        {"self-destructed, others left", 1, true, true, 0},
        {"the last hostile", 1, false, false, 0},
        {"a player unit", 0, false, true, 0},
    };
    int before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = static_cast<int>(&c - cases);
        Unit& u = Place(20 + 2 * i, c.faction);
        // The companion is what separates the first case from the third: both are plain hostile
        // deaths, and just the one with others left rolls.
        Unit* other = c.othersLeft ? &Place(21 + 2 * i, c.faction) : nullptr;
        if (c.selfDestruct)
            u.SelfDestruct();
        else
            u.Dead(0.0f);
        RunFor(0.2f);
        const int rolls = CountLog(engine::LogLevel::Info, "pickup drop");
        EXPECT_EQ(rolls - before, c.rolls);
        before = rolls;
        // The companion has to go too, or the case of the last hostile would not find itself
        // alone. The log count is cumulative, so it is read again afterwards to keep this death
        // out of the next difference.
        if (other) other->Dead(0.0f);
        RunFor(0.2f);
        before = CountLog(engine::LogLevel::Info, "pickup drop");
    }
}

TEST_F(UnitActionsTest, ARetreatIsKeptAsRetreatedNotAsLost) {
    Unit& u = Place(30, 0);
    Place(32, 0);
    auto mech = std::make_shared<KVUnit>(0);
    u.kvUnit = mech;
    u.Retreat();
    RunFor(1.0f);
    // The unit is first lifted far out of view and is switched off by 1.6 seconds. It is not
    // destroyed, so it can still be read below.
    EXPECT_FLOAT_EQ(u.GetTransform().Position().y, 99999.0f);
    RunFor(0.6f);
    EXPECT_TRUE(KVUnitManager::GetDestroyedUnitList().empty());
    const Faction& f = factions->factionList[0];
    ASSERT_EQ(f.retreatedUnitList.size(), 1u);
    EXPECT_EQ(f.retreatedUnitList[0].Get(), &u);
    // The one left is the unit on tile 32; the retreated one has moved to its own list.
    EXPECT_EQ(FactionManager::GetAllUnitsOfFaction(0).size(), 1u);
    EXPECT_FALSE(u.GetObject().ActiveSelf());

    Unit& lost = Place(34, 0);
    // The same record is used again for contrast: the retreat left the destroyed list empty, and a
    // real death adds exactly one entry.
    lost.kvUnit = mech;
    lost.Dead(0.0f);
    EXPECT_EQ(KVUnitManager::GetDestroyedUnitList().size(), 1u);
}

}  // namespace
}  // namespace Korvane::units_test
