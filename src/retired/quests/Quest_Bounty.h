#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Bounty Hunting": mercenaries who crossed the syndicate hide among the sector's civilian
// convoys. One convoy carries the contact, hidden until investigated; a fight won there marks
// the hideout, where they offer to buy their way out. The report "You have destroy the target"
// unlocks 1000 extra credits. The director's stage carries the phase (0 seeking the convoy, 1
// the hideout). It keeps no launch count and no object in play. No registry builds it.
class Quest_Bounty : public RetiredQuestClass<Quest_Bounty, RetiredCount::Unstored> {
public:
    explicit Quest_Bounty(std::int32_t id);

    static bool destroySecondTarget;

    std::string GetName() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetHostileCount() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    void PopulateEncounterList() override;
    std::int32_t GetRewardCreditsEX() override;

    // Offered until it completes.
    static bool _IsAvailable() { return !completed; }
};

}  // namespace Korvane
