#pragma once

// The computer player on a bare battle grid: the units' fixture with a turn controller and an
// AI manager in the battle object, helpers that play one faction turn or one unit routine on
// the test's clock, and a probe ability whose scorer and effect the test writes.
#include "tactics/ai/AIManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/KVAbility.h"

#include "platform/Time.h"

#include "tactics/units/UnitFixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace Korvane::ai_test {

class AIFixture : public units_test::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        battle->AddComponent<TurnControl>();
        ai = &battle->AddComponent<AIManager>();
        ai->untriggeredUnitMove = false;
    }

    // A hostile unit that shoots from up to range tiles and is never shielded.
    Unit& Hostile(int tileIdx, int range = 3) {
        Unit& u = Place(tileIdx, 1);
        u.attackRange = range;
        u.moveRange = 3;
        u.requireDirectLOSToAttack = false;
        return u;
    }

    // Plays the hostile faction's turn; the scaled seconds it took.
    double PlayTurn(int factionID = 1) {
        const double start = engine::Time::TimeSinceStart();
        const engine::RoutineHandle h = ai->StartRoutine(ai->FactionRoutine(factionID));
        EXPECT_TRUE(RunUntil([&h] { return !h.IsRunning(); }, 30.0f));
        return engine::Time::TimeSinceStart() - start;
    }

    void PlayUnit(Unit& u, _AIMode mode = _AIMode::Trigger) {
        const engine::RoutineHandle h = ai->StartRoutine(ai->StandardUnitRoutine(&u, mode));
        EXPECT_TRUE(RunUntil([&h] { return !h.IsRunning(); }, 30.0f));
    }

    // An ability of the unit that costs nothing, takes effect at once and offers what the
    // scorer returns; casts counts its uses and analyses its scorer calls.
    struct Probe {
        int casts = 0;
        int analyses = 0;
    };
    std::shared_ptr<Probe> AddProbe(Unit& u,
                                    std::function<KVAbility::ActionPtr(std::int32_t idx)> offer) {
        auto probe = std::make_shared<Probe>();
        auto ability = std::make_shared<KVAbility>(_AbilityType::Overwatch, false);
        const auto idx = static_cast<std::int32_t>(u.kvAbilityList.size());
        u.kvAbilityList.push_back(ability);
        ability->Init(&u, idx);
        ability->range = 0;
        ability->actionCost = 0;
        ability->getActionCost = nullptr;
        ability->availabilityCheck = nullptr;
        ability->hitCallback = [probe] {
            ++probe->casts;
            return 0;
        };
        ability->analyseAI = [probe, offer, idx](const std::vector<Tile*>&) {
            ++probe->analyses;
            return offer(idx);
        };
        return probe;
    }

    // An ability action aimed at the tile (none: no target), with its score.
    static KVAbility::ActionPtr Offer(Tile* from, Tile* at, float score, std::int32_t idx) {
        auto a = std::make_shared<AIManager::Action>(from, idx);
        if (at) a->tgtTileList.emplace_back(at);
        a->score = score;
        return a;
    }

    AIManager* ai = nullptr;
};

}  // namespace Korvane::ai_test
