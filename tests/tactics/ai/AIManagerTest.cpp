// The computer player's turn: who acts, the pauses between units, closing in, and the pick
// among attacks and abilities.
#include "tactics/ai/AIManager.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/KVEffect.h"

#include "support/ArrangedDraws.h"
#include "tactics/ai/AIFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Korvane::ai_test {
namespace {

using testing::ArrangeDraws;
using testing::ValueNear;

class AIManagerTest : public AIFixture {
protected:
    // Index 1 is the faction that Hostile places its units in and that PlayTurn plays by default.
    Faction& Hostiles() { return factions->factionList[1]; }
};

TEST_F(AIManagerTest, OnlyWokenUnitsOrAggressiveFactionsAttack) {
    struct Case {
        const char* name;
        _AIMode mode;
        bool woken;
        int attacks;
    };
    const Case cases[] = {
        {"unwoken, passive", _AIMode::Passive, false, 0},
        {"unwoken, trigger", _AIMode::Trigger, false, 0},
        {"unwoken, aggressive", _AIMode::Aggressive, false, 1},
        {"woken, passive", _AIMode::Passive, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's position in the table gives it its own pair of neighbouring tiles, 16 and 17
        // for the first and 22 and 23 for the last, as units of earlier cases stay on the grid.
        const int i = static_cast<int>(&c - cases);
        // With 1000 HP the target outlasts the attacks, so a kill does not disturb the count.
        Place(16 + 2 * i, 0, 1000.0f);
        Unit& u = Hostile(16 + 2 * i + 1);
        u.trigger = c.woken;
        Hostiles().useDefaultAIMode = false;
        Hostiles().aiMode = c.mode;
        // Only this case's hostile plays.
        Hostiles().allUnitList = {&u};
        PlayTurn();
        EXPECT_EQ(ai->attackMadeThisRound, c.attacks);
        EXPECT_FALSE(AIManager::InAction());
    }
}

TEST_F(AIManagerTest, TheBattleDefaultModeAppliesUnlessTheFactionHasItsOwn) {
    Place(16, 0, 1000.0f);
    Hostile(17);
    // The hostile is not woken, so only an aggressive mode can make it attack. The manager's mode
    // and the faction's own disagree, which shows which of the two was used.
    ai->mode = _AIMode::Aggressive;
    Hostiles().aiMode = _AIMode::Passive;
    Hostiles().useDefaultAIMode = true;
    PlayTurn();
    EXPECT_EQ(ai->attackMadeThisRound, 1);
    Hostiles().useDefaultAIMode = false;
    PlayTurn();
    // The attack counter starts afresh with each turn, so the 1 of the turn before does not
    // linger. The unit's own attack has not woken it either.
    EXPECT_EQ(ai->attackMadeThisRound, 0);
}

TEST_F(AIManagerTest, ASupportTurretActsWhateverTheModeAndWakeUp) {
    Place(16, 0, 1000.0f);
    Unit& turret = Hostile(17);
    turret.unitType = _UnitType::Turret;
    turret.aiType = _AIUnitType::SupportO;
    Hostiles().useDefaultAIMode = false;
    Hostiles().aiMode = _AIMode::Passive;
    // Trigger is never set and the mode is passive, yet the turret attacks in both turns. The
    // count is 1 each time because it restarts per turn.
    for (int turn = 0; turn < 2; ++turn) {
        PlayTurn();
        EXPECT_EQ(ai->attackMadeThisRound, 1);
    }
}

TEST_F(AIManagerTest, UnitsPauseOnlyAtNormalSpeedAndAStunnedUnitNotAtAll) {
    struct Case {
        const char* name;
        std::int32_t speed;
        bool stunned;
        bool pause;
    };
    const Case cases[] = {
        {"normal", 0, false, true},
        {"normal, stunned", 0, true, false},
        {"quick", 1, false, false},
        {"skip", 2, false, false},
    };
    // No opposing unit is placed, so no attack can lengthen the measured turn.
    Unit& u = Hostile(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dravik::animationSpeed = c.speed;
        // The one unit serves all the cases, so the stun of an earlier case has to go first.
        u.kvEffectList.clear();
        if (c.stunned) {
            KVEffect stun("Stunned", "", nullptr, 5, true);
            stun.stun = true;
            u.kvEffectList.push_back(stun);
        }
        // The effect list was edited directly, so the state derived from it must be refreshed
        // before IsStunned is read.
        u.UpdateActiveEffect();
        ASSERT_EQ(u.IsStunned(), c.stunned);
        // 0.5 s after the message and a frame for the surrender look; the pause adds 0.25 s.
        const double took = PlayTurn();
        // 0.7 lies between a turn without the pause, about 0.5 s plus a frame, and one with it,
        // about 0.75 s.
        EXPECT_EQ(took > 0.7, c.pause) << took;
    }
}

TEST_F(AIManagerTest, AWokenUnitWithNothingToDoClosesInOnTheDrawnShare) {
    struct Case {
        const char* name;
        _AIUnitType type;
        float draw;
        bool closesIn;
    };
    // The draws sit 0.01 either side of the two shares, 0.5 for the default type and 0.75 for the
    // kamikaze. A draw below the share moves the unit.
    const Case cases[] = {
        {"default below a half", _AIUnitType::Default, 0.49f, true},
        {"default above a half", _AIUnitType::Default, 0.51f, false},
        {"kamikaze below three quarters", _AIUnitType::Kamikaze, 0.74f, true},
        {"kamikaze above three quarters", _AIUnitType::Kamikaze, 0.76f, false},
    };
    Unit& player = Place(3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit& u = Hostile(93, 0);  // no weapon: no attack to weigh
        u.aiType = c.type;
        u.trigger = true;
        const int before = GridManager::GetDistance(u.tile.Get(), player.tile.Get(), false);
        ArrangeDraws({ValueNear(c.draw)});
        PlayUnit(u);
        const int after = GridManager::GetDistance(u.tile.Get(), player.tile.Get(), false);
        EXPECT_EQ(after < before, c.closesIn) << before << " -> " << after;
        // Out of the way of the next case.
        u.tile->SetUnit(nullptr);
        // The tile and the faction let go of the unit while it still exists. DestroyNow comes last
        // because the calls before it use the unit, and the next case needs tile 93 free again.
        FactionManager::OnUnitDestroyed(&u, false);
        engine::Object::DestroyNow(&u.GetObject());
    }
}

TEST_F(AIManagerTest, AUnitMadeToEngageNeverWeighsItsAbilities) {
    Unit& far = Place(3, 0);
    Unit& u = Hostile(93);
    u.trigger = true;
    auto probe = AddProbe(
        u, [&u](std::int32_t idx) { return Offer(u.tile.Get(), u.tile.Get(), 1.0f, idx); });
    KVEffect engage("Engage", "", nullptr, 2, true);
    // The effect names its target by instance ID, and the assertion below makes sure that it
    // resolves to the far unit before the routine runs.
    engage.forceEngageID = far.instanceID;
    u.ApplyEffect(engage);
    ASSERT_EQ(u.GetForceEngageTarget(), &far);
    PlayUnit(u);
    EXPECT_EQ(probe->analyses, 0);
    EXPECT_EQ(probe->casts, 0);

    // With the effect gone the same probe is weighed and cast. This shows that the zeros above
    // came from the forced target and not from an offer the unit would have refused anyway.
    u.kvEffectList.clear();
    u.UpdateActiveEffect();
    PlayUnit(u);
    EXPECT_EQ(probe->analyses, 1);
    EXPECT_EQ(probe->casts, 1);
}

TEST_F(AIManagerTest, AnAbilityUseRestsTheUnitsAbilitiesForTwoTurns) {
    Place(3, 0);
    Unit& u = Hostile(93, 0);
    u.trigger = true;
    auto probe = AddProbe(
        u, [&u](std::int32_t idx) { return Offer(u.tile.Get(), u.tile.Get(), 1.0f, idx); });
    PlayUnit(u);
    EXPECT_EQ(probe->casts, 1);
    EXPECT_EQ(u.globalAbilityCD, 2);
    // The next turn's routine does not even ask.
    u.globalAbilityCD -= 1;
    // The test lowers the rest by hand from 2 to 1. That is still above 0, so the scorer is not
    // called and the count stays at the 1 from the first run.
    PlayUnit(u);
    EXPECT_EQ(probe->analyses, 1);
}

TEST_F(AIManagerTest, OffersWithoutWeightOrTargetCountAsNone) {
    struct Case {
        const char* name;
        float score;
        bool target;
    };
    const Case cases[] = {
        {"weight 0", 0.0f, true},
        {"weight below 0", -1.0f, true},
        {"no target", 1.0f, false},
    };
    Unit& player = Place(3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit& u = Hostile(93, 0);
        u.trigger = true;
        auto probe = AddProbe(u, [&u, &c](std::int32_t idx) {
            return Offer(u.tile.Get(), c.target ? u.tile.Get() : nullptr, c.score, idx);
        });
        // The draw is the close-in draw of a unit with nothing to do.
        ArrangeDraws({ValueNear(0.3f)});
        const int before = GridManager::GetDistance(u.tile.Get(), player.tile.Get(), false);
        PlayUnit(u);
        EXPECT_EQ(probe->analyses, 1);
        EXPECT_EQ(probe->casts, 0);
        // The arranged draw of 0.3 is below both close-in shares, so the unit moves nearer if it
        // finds nothing to do. That movement shows the offer was dropped after it had been asked
        // for once.
        EXPECT_LT(GridManager::GetDistance(u.tile.Get(), player.tile.Get(), false), before);
        u.tile->SetUnit(nullptr);
        FactionManager::OnUnitDestroyed(&u, false);
        engine::Object::DestroyNow(&u.GetObject());
    }
}

TEST_F(AIManagerTest, AWeightBelowZeroTakesNoShareOfThePick) {
    Place(3, 0);
    Unit& u = Hostile(93, 0);
    u.trigger = true;
    std::vector<std::shared_ptr<Probe>> probes;
    // The scorer captures the score by value because the loop variable is gone by the time the
    // routine calls it. The unit can be held by reference, as it outlives the run.
    for (const float score : {1.0f, -1.0f, 1.0f})
        probes.push_back(AddProbe(u, [&u, score](std::int32_t idx) {
            return Offer(u.tile.Get(), u.tile.Get(), score, idx);
        }));
    // Three quarters of the way through weights 1, 0, 1: the third. (Counted at -1 the total
    // would be 1 and the same draw would land in the first.)
    ArrangeDraws({ValueNear(0.75f)});
    // The usable weights add up to 2, so the draw points at 0.75 * 2 = 1.5, past the first
    // ability's share of 1 and into the third's.
    PlayUnit(u);
    EXPECT_EQ(probes[0]->casts, 0);
    EXPECT_EQ(probes[1]->casts, 0);
    EXPECT_EQ(probes[2]->casts, 1);
}

TEST_F(AIManagerTest, ShufflingKeepsEveryUnitAndEmptiesTheGivenList) {
    std::vector<engine::Ref<Unit>> list;
    for (int i = 0; i < 5; ++i) list.emplace_back(&Hostile(40 + i));
    // The copy is needed because the shuffle empties the list it is given.
    const std::vector<engine::Ref<Unit>> before = list;
    const auto shuffled = AIManager::ShuffleUnitList(list);
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(shuffled.size(), before.size());
    // Equal sizes and one match for each unit prove that none is lost or doubled. The order is
    // left unchecked, being random.
    for (const auto& u : before) EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), u), 1);
}

TEST_F(AIManagerTest, AUnitThatFellBeforeItsPlaceTakesNoAction) {
    Place(16, 0, 1000.0f);
    Unit& a = Hostile(17);
    Unit& b = Hostile(15);
    a.trigger = b.trigger = true;
    // Both units are woken and next to the target, and b is marked as fallen without being taken
    // out of its faction. It therefore still counts among the round's 2 units, while only a makes
    // an attack.
    b.HP = 0.0f;
    b.hullDestroyed = true;
    PlayTurn();
    EXPECT_EQ(ai->attackMadeThisRound, 1);
    EXPECT_EQ(ai->unitCountThisRound, 2);
}

}  // namespace
}  // namespace Korvane::ai_test
