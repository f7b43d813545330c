#include "quests/contracts/Quest_ReclaimFacility.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_ReclaimFacility::ID = 2;
std::int32_t Quest_ReclaimFacility::count = 0;

KORVANE_REGISTER_RESET(Quest_ReclaimFacility) {
    Quest_ReclaimFacility::ID = 2;
    Quest_ReclaimFacility::count = 0;
}

Quest_ReclaimFacility::Quest_ReclaimFacility(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_ReclaimFacility::GetID() {
    return ID;
}

std::int32_t Quest_ReclaimFacility::GetCount() {
    return count;
}

void Quest_ReclaimFacility::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_ReclaimFacility::GetName() {
    return "Outbreak";
}

bool Quest_ReclaimFacility::IsAvailable() {
    return count < 1;
}

}  // namespace Korvane
