#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "First Delivery": the new unit's first run, in a single row of five locations. The package
// waits at hightown on the left; picking it up marks the depot on the right and makes the
// pirate blockade the pending floating encounter. The director's stage carries the phase (0
// before the pick-up, 1 after). The depot's last page writes that completion is disabled. It
// keeps no launch count and no object in play. No registry builds it.
class Quest_Delivery_First
    : public RetiredQuestClass<Quest_Delivery_First, RetiredCount::Unstored> {
public:
    explicit Quest_Delivery_First(std::int32_t id);

    std::string GetName() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    void PopulateEncounterList() override;
    std::int32_t GetPlayerStartingLocID() override;

    // The briefing's follow-up naming hightown; nothing opens it.
    static NodePtr InitNodeCon();
    // Offered until it completes.
    static bool _IsAvailable() { return !completed; }
};

}  // namespace Korvane
