#include "quests/plot/Quest_Plot_Warheads.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_Plot_Warheads::ID = 14;
std::int32_t Quest_Plot_Warheads::count = 0;

KORVANE_REGISTER_RESET(Quest_Plot_Warheads) {
    Quest_Plot_Warheads::ID = 14;
    Quest_Plot_Warheads::count = 0;
}

Quest_Plot_Warheads::Quest_Plot_Warheads(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_Plot_Warheads::GetID() {
    return ID;
}

std::int32_t Quest_Plot_Warheads::GetCount() {
    return count;
}

void Quest_Plot_Warheads::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_Plot_Warheads::GetName() {
    return "Stolen Warhead";
}

}  // namespace Korvane
