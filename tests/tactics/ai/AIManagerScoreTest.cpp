// The computer player's numbers: the attack score of a tile and a target, the group term, and
// the surrender roll.
#include "tactics/ai/AIManager.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"

#include "support/ArrangedDraws.h"
#include "tactics/ai/AIFixture.h"

#include <string>
#include <vector>

namespace Korvane::ai_test {
namespace {

using testing::AnyDraw;
using testing::ArrangeDraws;
using testing::ValueNear;

// These tests set the manager's numbers by hand and call its scoring methods directly, without
// playing a faction turn, so an expected value depends on the few fields written just before the
// call.
class AIManagerScoreTest : public AIFixture {
protected:
    // A free tile at exactly distance d from tileIdx, other than `not`.
    static int FreeAt(int tileIdx, int d, int avoid = -1) {
        // Returns the lowest matching index. The scan ends at the first index for which T gives
        // null, and the default avoid of -1 equals no index, so it excludes nothing.
        for (int i = 0; T(i); ++i)
            if (i != avoid && T(i)->walkable && !T(i)->GetUnit() &&
                GridManager::GetDistance(T(tileIdx), T(i), false) == d)
                return i;
        // Callers pass the result straight on as a tile index, so a test must ask for a distance
        // that a free tile on the grid really has.
        return -1;
    }
};

TEST_F(AIManagerScoreTest, TheHitTermComparesHitAndDefenceValues) {
    struct Case {
        float attack, defend, term;
    };
    // The expected terms are the difference divided by the larger value: (60 - 40) / 60 = 0.3333
    // and (30 - 60) / 60 = -0.5. With both at 0 there is nothing to divide by and the term is 0.
    const Case cases[] = {{60.0f, 40.0f, 0.3333f},
                          {30.0f, 60.0f, -0.5f},
                          {45.0f, 45.0f, 0.0f},
                          {0.0f, 0.0f, 0.0f},
                          {0.0f, 20.0f, -1.0f}};
    Unit& target = Place(40, 0);
    Unit& u = Hostile(41);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attack) + " against " + std::to_string(c.defend));
        u.attack = c.attack;
        target.defend = c.defend;
        EXPECT_NEAR(AIManager::GetHitScore(&u, &target), c.term, 1e-4f);
    }
}

TEST_F(AIManagerScoreTest, ATileTwoStepsFromAnUnkillableTargetScoresItsTerms) {
    // 10 HP against a damageMax of 6 means that one hit cannot kill.
    Unit& target = Place(48, 0, 10.0f);
    target.defend = 40.0f;
    const int from = FreeAt(48, 2);
    // The unit stands five steps away while the one tile offered is two steps from the target, so
    // the action has to carry a move to that tile.
    Unit& u = Hostile(FreeAt(48, 5));
    u.attack = 60.0f;
    u.damageMin = 3.0f;
    u.damageMax = 6.0f;
    // These three fields feed the group term. The group test below gets 0.65 for a round with
    // units but no attack yet, which is the 0.65 in the sum; 0.3333 is the hit term of 60 against
    // 40.
    ai->unitCountThisRound = 1;
    ai->attackMadeThisRound = 0;
    ai->attackCD = 1;
    const auto action = ai->GetAttackAction(&u, {T(from)}, _AIMode::Trigger, nullptr);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->type, AIManager::_AIActionType::Attack);
    EXPECT_EQ(action->moveTgtTile.Get(), T(from));
    // 0.3333 + 0.77 + 0.65 - 0.15
    EXPECT_NEAR(action->score, 1.6033f, 1e-3f);
    ASSERT_EQ(action->tgtTileList.size(), 1u);
    EXPECT_EQ(action->tgtTileList[0].tile.Get(), target.tile.Get());
}

TEST_F(AIManagerScoreTest, StayingPutAtFullRangeForAKillScoresWithAndWithoutTheStayBonus) {
    struct Case {
        float stayDraw;
        float score;
    };
    // The two scores differ by 0.15, the stay bonus: a draw of 0.2 earns it and 0.8 does not.
    const Case cases[] = {{0.2f, 1.01f}, {0.8f, 0.86f}};
    // 5 HP is below the damageMax of 6 set further down, so a hit can kill.
    Unit& target = Place(48, 0, 5.0f);
    target.defend = 60.0f;
    Unit& u = Hostile(FreeAt(48, 3));
    u.attack = 30.0f;
    u.damageMax = 6.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stayDraw);
        // Written again for each case so that the group term is the same in both and the draw
        // alone explains the difference in score.
        ai->unitCountThisRound = 2;
        ai->attackMadeThisRound = 1;
        ai->attackCD = 3;
        // The stay draw of the one tile, then the draw that may drop weaker tiles.
        ArrangeDraws({ValueNear(c.stayDraw), AnyDraw()});
        const auto action = ai->GetAttackAction(&u, {u.tile.Get()}, _AIMode::Trigger, nullptr);
        ASSERT_TRUE(action);
        EXPECT_NEAR(action->score, c.score, 1e-4f);
    }
}

TEST_F(AIManagerScoreTest, AWeaponWithoutShieldDamageLeavesShieldedTargetsAlone) {
    Unit& shielded = Place(48, 0, 10.0f, 5.0f);
    Unit& u = Hostile(FreeAt(48, 2));
    u.damageSHMin = u.damageSHMax = 0.0f;
    // The unit's own tile is the only one offered and the shielded unit the only target, so no
    // action comes back at all.
    EXPECT_FALSE(ai->GetAttackAction(&u, {u.tile.Get()}, _AIMode::Trigger, nullptr));

    Unit& bare = Place(FreeAt(u.tile->index, 1, shielded.tile->index), 0, 10.0f);
    const auto action = ai->GetAttackAction(&u, {u.tile.Get()}, _AIMode::Trigger, nullptr);
    ASSERT_TRUE(action);
    ASSERT_EQ(action->tgtTileList.size(), 1u);
    EXPECT_EQ(action->tgtTileList[0].tile.Get(), bare.tile.Get());
    // With shield damage the shielded one counts again (the shield can be taken down).
    u.damageSHMin = u.damageSHMax = 2.0f;
    // The returned action is dropped. What counts is the tile's list of hostiles after the call,
    // which now holds both the shielded and the bare target.
    ai->GetAttackAction(&u, {u.tile.Get()}, _AIMode::Trigger, nullptr);
    EXPECT_EQ(u.tile->GetHostileInRange().size(), 2u);
}

TEST_F(AIManagerScoreTest, TheGroupTermNeedsARoundToShareOut) {
    struct Case {
        std::int32_t units, attacks, cd;
        float term;
    };
    // Where attackCD is above 0 the expected term is 0.12 for each point of it: 0.24 at 2 and 0.12
    // at 1. The last case has more attacks than units and must give 0, not a negative share.
    const Case cases[] = {
        {0, 0, 0, 0.0f},  // before the side's first turn: nothing to divide by
        {0, 0, 2, 0.24f}, {3, 0, 0, 0.65f}, {3, 1, 1, 0.12f}, {2, 3, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " units, " + std::to_string(c.attacks));
        ai->unitCountThisRound = c.units;
        ai->attackMadeThisRound = c.attacks;
        ai->attackCD = c.cd;
        EXPECT_NEAR(ai->GetGroupAttackScore(), c.term, 1e-5f);
    }
}

TEST_F(AIManagerScoreTest, TheSurrenderChanceWeighsCountsAndLosses) {
    ai->baseSurrenderModifier = -0.2f;
    ai->totalAIUnitDestroyed = 0.2f;
    ai->startingPlayerUnitCount = 5;
    ai->unitDestroyedLastCheck = 2;
    EXPECT_NEAR(ai->GetSurrenderChance(4, 2), 0.575f, 1e-5f);
    // Extreme loss totals push the chance against its limits, 0.85 at the top and 0 at the bottom.
    ai->totalAIUnitDestroyed = 40.0f;
    EXPECT_FLOAT_EQ(ai->GetSurrenderChance(4, 2), 0.85f);
    ai->totalAIUnitDestroyed = -40.0f;
    EXPECT_FLOAT_EQ(ai->GetSurrenderChance(4, 2), 0.0f);
}

TEST_F(AIManagerScoreTest, TheSurrenderRollFallsEitherSideOfTheChance) {
    // Four units against two, with the same fields as the test above, give the chance of 0.575
    // again. The draws 0.58 and 0.57 lie just either side of it, and the lower one leads to an
    // offer.
    for (int i = 0; i < 4; ++i) Place(40 + i, 0);
    for (int i = 0; i < 2; ++i) Hostile(60 + i);
    // The case that ends in an offer has to come last, because the check after the loop starts
    // from hasSurrender being true.
    for (const auto& [draw, offered] : {std::pair{0.58f, false}, std::pair{0.57f, true}}) {
        SCOPED_TRACE(draw);
        ai->canSurrender = true;
        ai->hasSurrender = false;
        ai->baseSurrenderModifier = -0.2f;
        ai->totalAIUnitDestroyed = 0.2f;
        ai->startingPlayerUnitCount = 5;
        ai->unitDestroyedLastCheck = 2;
        ArrangeDraws({ValueNear(draw)});
        EXPECT_EQ(ai->CheckSurrender(), offered);
        EXPECT_EQ(ai->hasSurrender, offered);
    }
    // The offer comes once a battle.
    ASSERT_TRUE(ai->hasSurrender);
    // A draw of 0 would pass at the chance used above, so the refusal comes from the earlier offer
    // and not from the roll.
    ArrangeDraws({ValueNear(0.0f)});
    EXPECT_FALSE(ai->CheckSurrender());
}

TEST_F(AIManagerScoreTest, AnEnemyThatIsNotOutnumberedNeedsLossesToThinkOfSurrender) {
    for (int i = 0; i < 2; ++i) Place(40 + i, 0);
    for (int i = 0; i < 3; ++i) Hostile(60 + i);
    // With two units against three, a loss total of 2.5 is too small and exactly 3.0 is enough.
    for (const auto& [lost, checked] : {std::pair{2.5f, false}, std::pair{3.0f, true}}) {
        SCOPED_TRACE(lost);
        ai->canSurrender = true;
        ai->hasSurrender = false;
        ai->totalAIUnitDestroyed = lost;
        // The roll's log line is the sign that the chance was weighed at all. Counting from before
        // the call leaves out lines logged by earlier cases.
        const int before = CountLog(engine::LogLevel::Info, "chance to surrender");
        ai->CheckSurrender();
        EXPECT_EQ(CountLog(engine::LogLevel::Info, "chance to surrender") - before,
                  checked ? 1 : 0);
    }
}

TEST_F(AIManagerScoreTest, TheBaseOddsSetTheSurrenderStateOfANewBattle) {
    struct Case {
        const char* name;
        float odds;
        std::vector<testing::Draw> draws;  // can surrender, modifier, the extra for -1
        bool can;
        float modifier;
    };
    // The expected modifiers fit the odds plus a draw from -0.4 to 0, with up to 1 more when the
    // odds are -1. So -1 runs from -1 - 0.4 + 0 = -1.4 to -1 + 0 + 1 = 0, and -50 at the middle
    // draw gives -50.2.
    const Case cases[] = {
        {"-1 at its lowest",
         -1.0f,
         {ValueNear(0.1f), ValueNear(0.0f), ValueNear(0.0f)},
         true,
         -1.4f},
        {"-1 at its highest",
         -1.0f,
         {ValueNear(0.9f), ValueNear(1.0f), ValueNear(1.0f)},
         false,
         0.0f},
        {"-50 never, and no draw for it", -50.0f, {ValueNear(0.5f)}, false, -50.2f},
        {"0", 0.0f, {ValueNear(0.3f), ValueNear(0.0f)}, true, -0.4f},
        // The surrender draw's bound, 0.35, from both sides.
        {"0 just under the bound", 0.0f, {ValueNear(0.348f), ValueNear(0.0f)}, true, -0.4f},
        {"0 just over the bound", 0.0f, {ValueNear(0.352f), ValueNear(0.0f)}, false, -0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odds and the draws must be in place before AddComponent, since the new manager's
        // state is checked straight after it with no frame in between.
        GameControl::baseSurrenderOdds = c.odds;
        ArrangeDraws(c.draws);
        AIManager& fresh =
            engine::Object::Create("AI", &battle->GetTransform()).AddComponent<AIManager>();
        EXPECT_EQ(fresh.canSurrender, c.can);
        EXPECT_NEAR(fresh.baseSurrenderModifier, c.modifier, 2e-3f);
        EXPECT_FALSE(fresh.hasSurrender);
        EXPECT_EQ(AIManager::instance.Get(), &fresh);
    }
}

TEST_F(AIManagerScoreTest, LossesAndTheStartingCountReachTheBattlesManager) {
    // The static calls reach the fixture's manager. The count goes up by one per call while the
    // total adds the weights: two calls, 0.4 + 0.35 = 0.75.
    AIManager::AddUnitDestroyedLastRound(0.4f);
    AIManager::AddUnitDestroyedLastRound(0.35f);
    AIManager::SetStartingUnitCount(4, 6);
    EXPECT_EQ(ai->unitDestroyedLastCheck, 2);
    EXPECT_NEAR(ai->totalAIUnitDestroyed, 0.75f, 1e-6f);
    EXPECT_EQ(ai->startingPlayerUnitCount, 4);
    // The check routine starts the count since the last look afresh.
    const engine::RoutineHandle h = ai->StartRoutine(ai->CheckSurrenderRoutine());
    ASSERT_TRUE(RunUntil([&h] { return !h.IsRunning(); }, 2.0f));
    // Only the count is cleared. The loss total stays, as it goes on weighing in later surrender
    // chances.
    EXPECT_EQ(ai->unitDestroyedLastCheck, 0);
    EXPECT_NEAR(ai->totalAIUnitDestroyed, 0.75f, 1e-6f);
}

}  // namespace
}  // namespace Korvane::ai_test
