#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Defend Area": a rebel attack party is about to strike a Federation colony at the far side of
// the sector. The colony is marked; reaching it, or the hourly roll once the briefing is read,
// reveals a party that shows on the map as a hostile fleet heading for the colony. Either
// battle result with it ends in the base's "Contract completed". It keeps no launch count and no
// object in play. No registry builds it.
class Quest_DefendArea : public RetiredQuestClass<Quest_DefendArea, RetiredCount::Unstored> {
public:
    explicit Quest_DefendArea(std::int32_t id);

    // The location-list index of the colony the attack parties spawn near and head for.
    static std::int32_t locIndex;

    std::string GetName() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    void PopulateEncounterList() override;

    // Offered until it completes.
    static bool _IsAvailable() { return !completed; }
};

}  // namespace Korvane
