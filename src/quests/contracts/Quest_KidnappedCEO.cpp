#include "quests/contracts/Quest_KidnappedCEO.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_KidnappedCEO::ID = 3;
std::int32_t Quest_KidnappedCEO::count = 0;

KORVANE_REGISTER_RESET(Quest_KidnappedCEO) {
    Quest_KidnappedCEO::ID = 3;
    Quest_KidnappedCEO::count = 0;
}

Quest_KidnappedCEO::Quest_KidnappedCEO(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_KidnappedCEO::GetID() {
    return ID;
}

std::int32_t Quest_KidnappedCEO::GetCount() {
    return count;
}

void Quest_KidnappedCEO::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_KidnappedCEO::GetName() {
    return "Kidnapped CEO";
}

bool Quest_KidnappedCEO::IsAvailable() {
    return count < 1;
}

}  // namespace Korvane
