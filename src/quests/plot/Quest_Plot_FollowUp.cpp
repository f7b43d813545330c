#include "quests/plot/Quest_Plot_FollowUp.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_Plot_FollowUp::ID = 22;
std::int32_t Quest_Plot_FollowUp::count = 0;

KORVANE_REGISTER_RESET(Quest_Plot_FollowUp) {
    Quest_Plot_FollowUp::ID = 22;
    Quest_Plot_FollowUp::count = 0;
}

Quest_Plot_FollowUp::Quest_Plot_FollowUp(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_Plot_FollowUp::GetID() {
    return ID;
}

std::int32_t Quest_Plot_FollowUp::GetCount() {
    return count;
}

void Quest_Plot_FollowUp::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_Plot_FollowUp::GetName() {
    return "Covert Reconnaissance";
}

}  // namespace Korvane
