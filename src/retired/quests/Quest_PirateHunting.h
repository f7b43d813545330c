#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Neutralize Rebel": a repeatable Federation contract against the sector's pirate fleets.
// Every fleet carries the contact, hidden until the player investigates it; the contract is
// done at the kill that brings the kills still needed (the base's encRemain, at most 4) to 0.
// It keeps no launch count and no object in play. No registry builds it.
class Quest_PirateHunting : public RetiredQuestClass<Quest_PirateHunting, RetiredCount::Unstored> {
public:
    explicit Quest_PirateHunting(std::int32_t id);

    std::string GetName() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetHostileCount() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    void PopulateEncounterList() override;
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    std::int32_t GetRewardCreditsEX() override;

    static bool _IsAvailable() { return true; }
};

}  // namespace Korvane
