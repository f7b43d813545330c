#include "quests/plot/Quest_Plot_FollowUp.h"

namespace Korvane {

std::string Quest_Plot_FollowUp::GetName() {
    return "Covert Reconnaissance";
}

}  // namespace Korvane
