#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Repair Run": repair components picked up at a Federation depot on the near side of the
// sector and delivered to a broken relay on the far side. On the way a caller offers a bribe
// for swapping the components; a player who refuses meets mercenaries later. The delivery no
// longer completes the quest. It keeps no launch count and no object in play, and is offered
// until it completes. No registry builds it.
class Quest_RepairRun : public RetiredQuestClass<Quest_RepairRun, RetiredCount::Unstored> {
public:
    explicit Quest_RepairRun(std::int32_t id);

    // The bribe was accepted; it pays 1000 credits extra.
    static bool bribed;

    std::string GetName() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    void PopulateEncounterList() override;
    std::int32_t GetRewardCreditsEX() override;

    static bool _IsAvailable() { return !completed; }
};

}  // namespace Korvane
