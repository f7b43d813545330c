/*
 * Pins the scores and choices that a computer unit's abilities produce when they look for a
 * target. Each test places units on the grid, gives the caster one ability, and then either calls
 * RateTarget for one pair of standing tile and aim tile, or analyseAI for the whole decision. The
 * first shows the bare rating; the second returns an action with a tile to move to, a target list
 * and a score, or nothing when the ability is not worth using.
 */
#include "tactics/units/KVAbility.h"

#include "tactics/units/UnitFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Korvane::units_test {
namespace {

// A computer unit (faction 1) in the middle of the grid; the player's units are faction 0.
class KVAbilityAITest : public UnitFixture {
protected:
    KVAbility& Give(Unit& u, _AbilityType type) {
        u.kvAbilityList.push_back(std::make_shared<KVAbility>(type, false));
        KVAbility& ab = *u.kvAbilityList.back();
        // Init receives the ability's own position in the unit's list, so it has to run after the
        // push. The returned reference survives later additions because the list holds shared
        // pointers, not the abilities themselves.
        ab.Init(&u, static_cast<int>(u.kvAbilityList.size()) - 1);
        return ab;
    }
    // Two neighbours of the tile that are not next to each other.
    static std::pair<int, int> ApartNeighbours(int tileIdx) {
        // Apartness matters for blasts of radius 1: with hostiles on the tile and on both
        // neighbours, an aim at either neighbour reaches only two of the three, while the tile
        // itself reaches all. If no such pair exists the result is -1 twice, which callers do not
        // test for.
        const auto list = T(tileIdx)->GetNeighbourList(false);
        for (Tile* a : list)
            for (Tile* b : list) {
                const auto na = a->GetNeighbourList(false);
                if (a != b && std::find(na.begin(), na.end(), b) == na.end())
                    return {Index(a), Index(b)};
            }
        return {-1, -1};
    }
    static bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

    static constexpr int kHome = 52;
};

TEST_F(KVAbilityAITest, AuxiliaryShieldWantsTheShieldItIsMissing) {
    Unit& u = Place(kHome, 1, 20.0f, 4.0f);
    KVAbility& aux = Give(u, AuxShield);
    // With a full shield of 4, holding 1 leaves 3 missing and scores 1.5, while holding 3 leaves 1
    // missing and scores 0.5.
    for (const auto& [sh, score] : {std::pair{1.0f, 1.5f}, std::pair{3.0f, 0.5f}}) {
        u.SH = sh;
        const auto action = aux.analyseAI({});
        ASSERT_TRUE(action);
        EXPECT_FLOAT_EQ(action->score, score);
        EXPECT_EQ(action->moveTgtTile.Get(), u.tile.Get());
        ASSERT_EQ(action->tgtTileList.size(), 1u);
        EXPECT_EQ(action->tgtTileList[0].tile.Get(), u.tile.Get());
    }
    // A unit with no shield capacity has nothing to restore, so no action comes back at all,
    // rather than one with a score of zero.
    u.SHFull = 0.0f;
    EXPECT_FALSE(aux.analyseAI({}));
}

TEST_F(KVAbilityAITest, ClusterBombNeedsTwoHostilesAroundTheAimPoint) {
    Unit& u = Place(kHome, 1);
    KVAbility& bomb = Give(u, ClusterBomb);
    const int x = AtDistance(kHome, 3);
    const auto [n0, n1] = ApartNeighbours(x);
    Place(x, 0);
    Place(n0, 0);
    // One hostile on the aim point and one beside it: the pair does not count.
    EXPECT_EQ(bomb.RateTarget(u.tile.Get(), T(x), 0.0f), 0.0f);
    Place(n1, 0);
    EXPECT_TRUE(Near(*bomb.RateTarget(u.tile.Get(), T(x), 0.0f), 1.5f + 1.1f));
    // The end to end choice: the centre, from where the unit stands.
    const auto action = bomb.analyseAI({T(kHome)});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->moveTgtTile.Get(), T(kHome));
    ASSERT_EQ(action->tgtTileList.size(), 1u);
    EXPECT_EQ(action->tgtTileList[0].tile.Get(), T(x));
    // The second value is the rating of 2.6 plus a stay bonus of 0.25; the test accepts the choice
    // with or without it.
    EXPECT_TRUE(Near(action->score, 2.6f) || Near(action->score, 2.85f));
}

TEST_F(KVAbilityAITest, IonTorpedoCountsHostilesAndFriendsAroundTheAimPoint) {
    Unit& u = Place(kHome, 1);
    KVAbility& ion = Give(u, IonBomb);
    const int x = AtDistance(kHome, 3);
    const auto [n0, n1] = ApartNeighbours(x);
    Place(x, 0);
    Place(n0, 0);
    Unit& third = Place(n1, 0);
    EXPECT_TRUE(Near(*ion.RateTarget(u.tile.Get(), T(x), 0.0f), 3.0f + 2.25f));
    third.factionID = 1;  // now a friend of the caster
    // Turning one of the three from hostile to friend lowers the rating from 5.25 to 1.25, so a
    // friend in the blast costs more than a hostile less would.
    EXPECT_TRUE(Near(*ion.RateTarget(u.tile.Get(), T(x), 0.0f), 1.25f));
}

TEST_F(KVAbilityAITest, HacksFavourTargetsAtTheEdgeOfTheRange) {
    Unit& u = Place(kHome, 1);
    KVAbility& hack = Give(u, HackProtocol);
    Unit& edge = Place(AtDistance(kHome, 4), 0);
    Unit& close = Place(AtDistance(kHome, 1), 0);
    EXPECT_TRUE(Near(*hack.RateTarget(u.tile.Get(), edge.tile.Get(), 0.0f), 2.0f));
    // Moving the target from distance 4 to distance 1 costs 0.45, which is why the full decision
    // below picks the far unit.
    EXPECT_TRUE(Near(*hack.RateTarget(u.tile.Get(), close.tile.Get(), 0.0f), 1.55f));
    const auto action = hack.analyseAI({T(kHome)});
    ASSERT_TRUE(action);
    ASSERT_EQ(action->tgtTileList.size(), 1u);
    EXPECT_EQ(action->tgtTileList[0].tile.Get(), edge.tile.Get());
}

TEST_F(KVAbilityAITest, SpawnDroneNeedsAFreeNeighbour) {
    Unit& u = Place(kHome, 1);
    KVAbility& spawn = Give(u, SpawnDrone);
    const auto free = spawn.analyseAI({});
    ASSERT_TRUE(free);
    EXPECT_FLOAT_EQ(free->score, 1.1f);
    EXPECT_EQ(free->tgtTileList.size(), T(kHome)->GetNeighbourList(false).size());
    // Occupying every neighbour leaves no tile to spawn on, and the ability then offers no action.
    for (Tile* n : T(kHome)->GetNeighbourList(false)) Place(Index(n), 0);
    EXPECT_FALSE(spawn.analyseAI({}));
}

TEST_F(KVAbilityAITest, ARepairIsWantedAboveEverythingElse) {
    Unit& u = Place(kHome, 1);
    KVAbility& repair = Give(u, DroneRepair);
    Place(AtDistance(kHome, 5), 0);
    Unit& hurt = Place(AtDistance(kHome, 1), 1);
    hurt.HP = 10.0f;
    const auto action = repair.analyseAI({T(kHome)});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->score, 100.0f);
    EXPECT_EQ(action->tgtTileList[0].tile.Get(), hurt.tile.Get());
}

TEST_F(KVAbilityAITest, ASingleCandidateTileHasNoSpreadToNormaliseBy) {
    Unit& u = Place(kHome, 1, 20.0f, 4.0f);
    u.aiCanBeBuffed = false;
    KVAbility& link = Give(u, SignalLink);
    Place(AtDistance(kHome, 5), 0);
    Unit& mate = Place(AtDistance(kHome, 2), 1, 20.0f, 4.0f);
    mate.HP = 10.0f;
    const auto action = link.analyseAI({T(kHome)});
    ASSERT_TRUE(action);
    // With one candidate the smallest and largest distance values coincide, so scaling by their
    // difference would divide by zero; the tile is expected to hold a plain 0 instead.
    EXPECT_EQ(T(kHome)->distAB, 0.0f);
    // (0.5 + 2 x 1) / 3 + 0.5, with or without the stay bonus.
    const float base = 2.5f / 3.0f + 0.5f;
    EXPECT_TRUE(Near(action->score, base) || Near(action->score, base + 0.25f)) << action->score;
}

}  // namespace
}  // namespace Korvane::units_test
