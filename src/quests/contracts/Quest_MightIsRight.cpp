#include "quests/contracts/Quest_MightIsRight.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_MightIsRight::ID = 11;
std::int32_t Quest_MightIsRight::count = 0;

KORVANE_REGISTER_RESET(Quest_MightIsRight) {
    Quest_MightIsRight::ID = 11;
    Quest_MightIsRight::count = 0;
}

Quest_MightIsRight::Quest_MightIsRight(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_MightIsRight::GetID() {
    return ID;
}

std::int32_t Quest_MightIsRight::GetCount() {
    return count;
}

void Quest_MightIsRight::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_MightIsRight::GetName() {
    return "Might Is Right";
}

bool Quest_MightIsRight::IsAvailable() {
    return count < 1;
}

}  // namespace Korvane
