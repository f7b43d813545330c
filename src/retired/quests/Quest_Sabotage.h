#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Turf War": one of two local gangs (the Capulet) hires the company against the other (the
// Montague): first their supply depot, then a package from their warehouse. It keeps no launch
// count and no object in play, and is offered until it completes. No registry builds it.
class Quest_Sabotage : public RetiredQuestClass<Quest_Sabotage, RetiredCount::Unstored> {
public:
    explicit Quest_Sabotage(std::int32_t id);

    // Bases cleared, for 500 credits extra each; no step raises it.
    static std::int32_t baseCleared;

    std::string GetName() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    void PopulateEncounterList() override;
    std::int32_t GetRewardCreditsEX() override;

    static bool _IsAvailable() { return !completed; }
    // Marks a random location other than the one the ship stands at with quest encounter encID.
    static void MarkRandomOtherLocation(std::int32_t encID);
};

}  // namespace Korvane
