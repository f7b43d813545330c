#pragma once

#include "encounters/ContentClass.h"
#include "quests/framework/Quest.h"

#include <string>

namespace Korvane {

// The stolen warhead plot step for a company that joined a side.
class Quest_Plot_Warheads : public ContentClass<Quest_Plot_Warheads, Quest, 14> {
public:
    std::string GetName() override;
};

}  // namespace Korvane
