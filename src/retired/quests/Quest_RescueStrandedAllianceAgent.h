#pragma once

#include "retired/quests/RescueOperation.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Rescue Operation" for the Alliance: agents stranded in Federation space after an ambush
// send distress signals on a hidden channel; two are found waiting, one while a fleet closes in
// and one at a guarded signal. No registry builds it.
class Quest_RescueStrandedAllianceAgent
    : public RescueOperation<Quest_RescueStrandedAllianceAgent> {
public:
    explicit Quest_RescueStrandedAllianceAgent(std::int32_t id);

    // The distress signals that carry one of the contract's encounters.
    static constexpr std::int32_t signals = 4;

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
