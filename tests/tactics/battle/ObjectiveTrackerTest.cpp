// The objectives' rules: destroyed factions, key units, target units, destinations, pickups and
// turn numbers, each ending the battle through the battle controller.
#include "tactics/battle/ObjectiveTracker.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "support/KorvaneTest.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

using VC = _VictoryCondition;

enum class Result { Running, Won, Lost };

std::string Name(Result r) {
    return r == Result::Running ? "running" : r == Result::Won ? "won" : "lost";
}

class ObjectiveTrackerTest : public KorvaneTest {
protected:
    // A fresh battle object whose factions are `factions` (in list order) under an objective;
    // the class-wide objective fields are set back to the game's own before `condition`.
    void Build(const std::vector<Faction>& factions, VC condition = VC::DestroyAll) {
        engine::World::Clear();
        GameControl::instance = nullptr;
        TurnControl::instance = nullptr;
        FactionManager::instance = nullptr;
        ObjectiveTracker::instance = nullptr;
        ObjectiveTracker::victoryCondition = condition;
        ObjectiveTracker::targetUnitList.clear();
        ObjectiveTracker::keyUnitList.clear();
        ObjectiveTracker::collectibleTH = 0;
        ObjectiveTracker::turnToSurvive = 6;
        ObjectiveTracker::turnLimit = 9999;

        battle = &engine::Object::Create("Battle");
        battle->AddComponent<TurnControl>();
        tracker = &battle->AddComponent<ObjectiveTracker>();
        battle->AddComponent<FactionManager>().factionList = factions;
        battle->AddComponent<GameControl>();  // last: its creation initialises the others
    }
    // Removes a faction from the list, as the faction manager does before it tells the
    // objectives.
    static void LoseFaction(std::int32_t id) {
        auto& list = FactionManager::instance->factionList;
        std::erase_if(list, [id](const Faction& f) { return f.ID == id; });
        ObjectiveTracker::OnFactionDestroyed();
    }
    Unit* NewUnit(std::int32_t faction) {
        Unit& unit = engine::Object::Create("Unit").AddComponent<Unit>();
        unit.factionID = faction;
        return &unit;
    }
    static Result Now() {
        if (!GameControl::IsGameOver()) return Result::Running;
        return GameControl::GetBattleWon() ? Result::Won : Result::Lost;
    }

    engine::Object* battle = nullptr;
    ObjectiveTracker* tracker = nullptr;
};

const Faction kPlayer{0, true};
const Faction kHostile1{1, false};
const Faction kHostile2{2, false};

// Only the last hostile faction's end wins; the player faction's end loses, however many
// sides there were. Only DestroyAll wins by destruction.
TEST_F(ObjectiveTrackerTest, FactionLossesDecideByWhoIsLeft) {
    struct Row {
        const char* what;
        std::vector<Faction> factions;
        VC condition;
        std::vector<std::int32_t> lost;  // in order
        std::vector<Result> after;       // after each loss
    };
    const Row rows[] = {
        {"two sides, hostile gone", {kPlayer, kHostile1}, VC::DestroyAll, {1}, {Result::Won}},
        {"two sides, player gone", {kPlayer, kHostile1}, VC::DestroyAll, {0}, {Result::Lost}},
        {"three sides, both hostiles gone",
         {kPlayer, kHostile1, kHostile2},
         VC::DestroyAll,
         {1, 2},
         {Result::Running, Result::Won}},
        {"three sides, the other hostile first",
         {kPlayer, kHostile1, kHostile2},
         VC::DestroyAll,
         {2, 1},
         {Result::Running, Result::Won}},
        {"three sides, a hostile then the player",
         {kPlayer, kHostile1, kHostile2},
         VC::DestroyAll,
         {1, 0},
         {Result::Running, Result::Lost}},
        {"three sides, player first",
         {kPlayer, kHostile1, kHostile2},
         VC::DestroyAll,
         {0},
         {Result::Lost}},
        {"the player listed last",
         {kHostile1, kHostile2, kPlayer},
         VC::DestroyAll,
         {1, 2},
         {Result::Running, Result::Won}},
        {"another objective", {kPlayer, kHostile1}, VC::Survive, {1}, {Result::Running}},
        {"another objective, player gone",
         {kPlayer, kHostile1},
         VC::Collectible,
         {0},
         {Result::Lost}},
    };
    for (const Row& row : rows) {
        Build(row.factions, row.condition);
        for (std::size_t i = 0; i < row.lost.size(); ++i) {
            LoseFaction(row.lost[i]);
            EXPECT_EQ(Name(Now()), Name(row.after[i])) << row.what << ", loss " << i + 1;
        }
    }
}

// A key unit's loss loses the battle under any objective, before the target list is looked
// at; target units win DestroySpecific when the last of them is gone.
TEST_F(ObjectiveTrackerTest, KeyUnitsLoseAndTheLastTargetWins) {
    // Key unit: set by Init from the class-wide list.
    Build({kPlayer, kHostile1});
    Unit* key = NewUnit(0);
    ObjectiveTracker::keyUnitList = {key};
    tracker->Init();
    EXPECT_TRUE(key->isKeyUnit);
    Unit* other = NewUnit(1);
    ObjectiveTracker::OnUnitDestroyed(other);
    EXPECT_EQ(Now(), Result::Running);
    ObjectiveTracker::OnUnitDestroyed(key);
    EXPECT_EQ(Now(), Result::Lost);

    // A key unit that is also the last target still loses.
    Build({kPlayer, kHostile1}, VC::DestroySpecific);
    Unit* both = NewUnit(1);
    ObjectiveTracker::keyUnitList = {both};
    ObjectiveTracker::targetUnitList = {both};
    tracker->Init();
    ObjectiveTracker::OnUnitDestroyed(both);
    EXPECT_EQ(Now(), Result::Lost);

    struct Row {
        const char* what;
        VC condition;
        std::vector<int> destroyed;  // indices into three units, the first two the targets
        std::vector<Result> after;
    };
    const Row rows[] = {
        {"both targets", VC::DestroySpecific, {0, 1}, {Result::Running, Result::Won}},
        {"a bystander, then both",
         VC::DestroySpecific,
         {2, 1, 0},
         {Result::Running, Result::Running, Result::Won}},
        {"the same target twice", VC::DestroySpecific, {0, 0}, {Result::Running, Result::Running}},
        {"targets under DestroyAll", VC::DestroyAll, {0, 1}, {Result::Running, Result::Running}},
    };
    for (const Row& row : rows) {
        Build({kPlayer, kHostile1}, row.condition);
        const std::vector<Unit*> units{NewUnit(1), NewUnit(1), NewUnit(1)};
        ObjectiveTracker::targetUnitList = {units[0], units[1]};
        tracker->Init();
        for (std::size_t i = 0; i < row.destroyed.size(); ++i) {
            ObjectiveTracker::OnUnitDestroyed(units[static_cast<std::size_t>(row.destroyed[i])]);
            EXPECT_EQ(Name(Now()), Name(row.after[i])) << row.what << ", death " << i + 1;
        }
    }

    // Without a tracker a death decides nothing, though the battle goes on.
    Build({kPlayer, kHostile1});
    Unit* lone = NewUnit(0);
    lone->isKeyUnit = true;
    engine::Object::DestroyNow(tracker);
    ASSERT_NE(GameControl::instance, nullptr);
    ObjectiveTracker::OnUnitDestroyed(lone);
    EXPECT_FALSE(GameControl::IsGameOver());
}

// Destination wins on a marked tile; Collectible on the pickup that reaches the threshold;
// neither counts under another objective.
TEST_F(ObjectiveTrackerTest, DestinationsAndPickupsWinOnlyTheirOwnObjective) {
    struct TileRow {
        VC condition;
        bool marked;
        Result result;
    };
    for (const TileRow& row : {TileRow{VC::Destination, true, Result::Won},
                               TileRow{VC::Destination, false, Result::Running},
                               TileRow{VC::DestroyAll, true, Result::Running},
                               TileRow{VC::Explore, true, Result::Running}}) {
        Build({kPlayer, kHostile1}, row.condition);
        Tile& tile = engine::Object::Create("Tile").AddComponent<Tile>();
        tile.isObjectiveDestination = row.marked;
        ObjectiveTracker::UnitReachTile(&tile);
        EXPECT_EQ(Name(Now()), Name(row.result))
            << static_cast<int>(row.condition) << ", marked " << row.marked;
    }
    ObjectiveTracker::UnitReachTile(nullptr);

    struct PickupRow {
        VC condition;
        std::int32_t threshold;
        int wonAtPickup;  // 0: not within five pickups
    };
    for (const PickupRow& row :
         {PickupRow{VC::Collectible, 3, 3}, PickupRow{VC::Collectible, 1, 1},
          PickupRow{VC::Collectible, 0, 1}, PickupRow{VC::DestroyAll, 1, 0}}) {
        Build({kPlayer, kHostile1}, row.condition);
        ObjectiveTracker::collectibleTH = row.threshold;
        int wonAt = 0;
        for (int pickup = 1; pickup <= 5 && wonAt == 0; ++pickup) {
            ObjectiveTracker::OnCollectible();
            EXPECT_EQ(tracker->collectibleCount, pickup);
            if (Now() == Result::Won) wonAt = pickup;
        }
        EXPECT_EQ(wonAt, row.wonAtPickup) << "threshold " << row.threshold;
    }
}

// Survive wins at its turn; the turn limit is tested first, so reaching both loses; a turn
// number seen before is not tested again.
TEST_F(ObjectiveTrackerTest, TurnsWinSurviveAndLoseAtTheLimit) {
    struct Row {
        const char* what;
        VC condition;
        std::int32_t survive, limit;
        std::vector<std::int32_t> turns;
        std::vector<Result> after;
    };
    const Row rows[] = {
        {"survive to 6", VC::Survive, 6, 9999, {5, 6}, {Result::Running, Result::Won}},
        {"survive past 6", VC::Survive, 6, 9999, {7}, {Result::Won}},
        {"limit and survive together", VC::Survive, 6, 6, {6}, {Result::Lost}},
        {"limit before survive", VC::Survive, 8, 7, {7}, {Result::Lost}},
        {"turn 6 under DestroyAll", VC::DestroyAll, 6, 9999, {6}, {Result::Running}},
        {"the game's limit",
         VC::DestroyAll,
         6,
         9999,
         {9998, 9999},
         {Result::Running, Result::Lost}},
    };
    for (const Row& row : rows) {
        Build({kPlayer, kHostile1}, row.condition);
        ObjectiveTracker::turnToSurvive = row.survive;
        ObjectiveTracker::turnLimit = row.limit;
        for (std::size_t i = 0; i < row.turns.size(); ++i) {
            ObjectiveTracker::OnNewTurn(row.turns[i]);
            EXPECT_EQ(tracker->lastTurn, row.turns[i]);
            EXPECT_EQ(Name(Now()), Name(row.after[i])) << row.what << ", turn " << row.turns[i];
        }
    }

    // A repeated number is skipped: lastTurn already holds it when the limit is lowered to it.
    Build({kPlayer, kHostile1});
    ObjectiveTracker::OnNewTurn(5);
    ObjectiveTracker::turnLimit = 5;
    ObjectiveTracker::OnNewTurn(5);
    EXPECT_FALSE(GameControl::IsGameOver());
    ObjectiveTracker::OnNewTurn(6);
    EXPECT_EQ(Now(), Result::Lost);
}

}  // namespace
}  // namespace Korvane
