#include "quests/contracts/Quest_CorporateHeist.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_CorporateHeist::ID = 10;
std::int32_t Quest_CorporateHeist::count = 0;

KORVANE_REGISTER_RESET(Quest_CorporateHeist) {
    Quest_CorporateHeist::ID = 10;
    Quest_CorporateHeist::count = 0;
}

Quest_CorporateHeist::Quest_CorporateHeist(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_CorporateHeist::GetID() {
    return ID;
}

std::int32_t Quest_CorporateHeist::GetCount() {
    return count;
}

void Quest_CorporateHeist::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_CorporateHeist::GetName() {
    return "Corporate Heist";
}

bool Quest_CorporateHeist::IsAvailable() {
    return count < 1;
}

}  // namespace Korvane
