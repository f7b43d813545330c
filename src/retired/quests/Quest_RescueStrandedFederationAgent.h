#pragma once

#include "retired/quests/RescueOperation.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Rescue Operation" for the Federation: soldiers stranded after a failed raid on a pirate
// stronghold; two are found waiting and one while a pirate fleet closes in. Its list holds
// three encounters, so three signals are marked and three rescues counted. No registry builds
// it.
class Quest_RescueStrandedFederationAgent
    : public RescueOperation<Quest_RescueStrandedFederationAgent> {
public:
    explicit Quest_RescueStrandedFederationAgent(std::int32_t id);

    // The distress signals that carry one of the contract's encounters.
    static constexpr std::int32_t signals = 3;

    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    NodePtr CompleteEnc(std::int32_t nodeID) override;
};

}  // namespace Korvane
