#include "quests/plot/Quest_Plot_Final.h"

namespace Korvane {

std::string Quest_Plot_Final::GetName() {
    return "Show Down";
}

}  // namespace Korvane
