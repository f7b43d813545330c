#pragma once

#include "encounters/ContentClass.h"
#include "quests/framework/Quest.h"

#include <string>

namespace Korvane {

// The plot follow-up step.
class Quest_Plot_FollowUp : public ContentClass<Quest_Plot_FollowUp, Quest, 22> {
public:
    std::string GetName() override;
};

}  // namespace Korvane
