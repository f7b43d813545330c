#pragma once

#include "quests/framework/Quest.h"
#include "retired/RetiredClass.h"

#include <cstdint>

namespace Korvane {

// A quest kept to try out the end of a contract: its one page reads "quest complete" and
// writes that completion is disabled; its encounter list holds the first delivery's pick-up.
// Everything else is the base quest's. No registry builds it.
class Quest_Completion_Test
    : public RetiredClass<Quest_Completion_Test, Quest, RetiredCount::Unstored> {
public:
    explicit Quest_Completion_Test(std::int32_t id) : RetiredClass(id) {}

    void Launch() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
};

}  // namespace Korvane
