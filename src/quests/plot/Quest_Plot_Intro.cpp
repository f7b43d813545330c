#include "quests/plot/Quest_Plot_Intro.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_Plot_Intro::ID = 0;
std::int32_t Quest_Plot_Intro::count = 0;

KORVANE_REGISTER_RESET(Quest_Plot_Intro) {
    Quest_Plot_Intro::ID = 0;
    Quest_Plot_Intro::count = 0;
}

Quest_Plot_Intro::Quest_Plot_Intro(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_Plot_Intro::GetID() {
    return ID;
}

std::int32_t Quest_Plot_Intro::GetCount() {
    return count;
}

void Quest_Plot_Intro::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_Plot_Intro::GetName() {
    return "First Contract";
}

}  // namespace Korvane
