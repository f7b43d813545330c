#include "quests/plot/Quest_Plot_Final.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_Plot_Final::ID = 23;
std::int32_t Quest_Plot_Final::count = 0;

KORVANE_REGISTER_RESET(Quest_Plot_Final) {
    Quest_Plot_Final::ID = 23;
    Quest_Plot_Final::count = 0;
}

Quest_Plot_Final::Quest_Plot_Final(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_Plot_Final::GetID() {
    return ID;
}

std::int32_t Quest_Plot_Final::GetCount() {
    return count;
}

void Quest_Plot_Final::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_Plot_Final::GetName() {
    return "Show Down";
}

}  // namespace Korvane
