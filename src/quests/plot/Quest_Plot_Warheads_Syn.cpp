#include "quests/plot/Quest_Plot_Warheads_Syn.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_Plot_Warheads_Syn::ID = 15;
std::int32_t Quest_Plot_Warheads_Syn::count = 0;

KORVANE_REGISTER_RESET(Quest_Plot_Warheads_Syn) {
    Quest_Plot_Warheads_Syn::ID = 15;
    Quest_Plot_Warheads_Syn::count = 0;
}

Quest_Plot_Warheads_Syn::Quest_Plot_Warheads_Syn(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_Plot_Warheads_Syn::GetID() {
    return ID;
}

std::int32_t Quest_Plot_Warheads_Syn::GetCount() {
    return count;
}

void Quest_Plot_Warheads_Syn::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_Plot_Warheads_Syn::GetName() {
    return "Stolen Warhead";
}

}  // namespace Korvane
