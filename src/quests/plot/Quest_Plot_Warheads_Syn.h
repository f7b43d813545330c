#pragma once

#include "encounters/ContentClass.h"
#include "quests/framework/Quest.h"

#include <string>

namespace Korvane {

// The stolen warhead plot step for a company that joined no side.
class Quest_Plot_Warheads_Syn : public ContentClass<Quest_Plot_Warheads_Syn, Quest, 15> {
public:
    std::string GetName() override;
};

}  // namespace Korvane
