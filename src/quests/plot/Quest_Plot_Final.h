#pragma once

#include "encounters/ContentClass.h"
#include "quests/framework/Quest.h"

#include <string>

namespace Korvane {

// The final plot step.
class Quest_Plot_Final : public ContentClass<Quest_Plot_Final, Quest, 23> {
public:
    std::string GetName() override;
};

}  // namespace Korvane
