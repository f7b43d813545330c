#include "quests/plot/Quest_Plot_Warheads_Syn.h"

namespace Korvane {

std::string Quest_Plot_Warheads_Syn::GetName() {
    return "Stolen Warhead";
}

}  // namespace Korvane
