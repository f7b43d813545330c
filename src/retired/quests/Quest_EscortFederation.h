#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Escort Federation Agent": the company ferries a Federation delegate through Alliance space,
// one destination at a time, each at least 2 from the ship. A stop is a calm meeting or, by
// odds that follow the stops left and the ambushes so far, an ambush that starts a battle. The
// delegate's farewell follows a second after the last completion check. No registry builds it.
class Quest_EscortFederation : public RetiredQuestInPlay<Quest_EscortFederation> {
public:
    explicit Quest_EscortFederation(std::int32_t id);

    // Stops still to make (progress cache 1) and ambushes so far (progress cache 2).
    static std::int32_t stopRemain;
    static std::int32_t battle;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    std::int32_t GetProgressCache1() override;
    std::int32_t GetProgressCache2() override;
    void SetProgressCache1(std::int32_t val) override;
    void SetProgressCache2(std::int32_t val) override;
    void PopulateEncounterList() override;
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    std::int32_t GetRewardCredits() override;
    std::int32_t GetRewardCreditsEX() override;

    // The delegate's second page of the departure.
    static NodePtr GetSecondNode();

    // The escort is the active quest and not yet over.
    static bool IsActive();
    // The location index of the next stop, drawn among the locations 2 or more from the ship
    // (marked ones included); -1, with a warning, when there is none.
    static std::int32_t GetNextDestination();
    // One stop made.
    static void Drop(bool hasBattle);
    static std::int32_t GetstopRemain() { return stopRemain; }
    // The chance that the next stop is an ambush.
    static float GetBattleOdds();
    // Marks the next stop: a calm meeting, or the first or second ambush by the odds.
    static void SetNextQuest();
    // While the escort is active, one more stop counted; the farewell follows once none is left.
    static void CheckCompletion();

    // The pages after an ambush's battle, shared by both ambushes: won, with its next stop; and
    // lost, with the carry-on text of the ambush.
    static NodePtr AmbushWon();
    static NodePtr AmbushLost(const std::string& carryOn);
};

}  // namespace Korvane
