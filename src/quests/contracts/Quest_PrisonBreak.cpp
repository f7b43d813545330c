#include "quests/contracts/Quest_PrisonBreak.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_PrisonBreak::ID = 7;
std::int32_t Quest_PrisonBreak::count = 0;

KORVANE_REGISTER_RESET(Quest_PrisonBreak) {
    Quest_PrisonBreak::ID = 7;
    Quest_PrisonBreak::count = 0;
}

Quest_PrisonBreak::Quest_PrisonBreak(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_PrisonBreak::GetID() {
    return ID;
}

std::int32_t Quest_PrisonBreak::GetCount() {
    return count;
}

void Quest_PrisonBreak::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_PrisonBreak::GetName() {
    return "Prison Break";
}

bool Quest_PrisonBreak::IsAvailable() {
    return count < 1;
}

}  // namespace Korvane
