#include "quests/plot/Quest_Plot_Warheads.h"

namespace Korvane {

std::string Quest_Plot_Warheads::GetName() {
    return "Stolen Warhead";
}

}  // namespace Korvane
