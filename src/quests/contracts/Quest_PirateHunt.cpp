#include "quests/contracts/Quest_PirateHunt.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_PirateHunt::ID = 12;
std::int32_t Quest_PirateHunt::count = 0;

KORVANE_REGISTER_RESET(Quest_PirateHunt) {
    Quest_PirateHunt::ID = 12;
    Quest_PirateHunt::count = 0;
}

Quest_PirateHunt::Quest_PirateHunt(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_PirateHunt::GetID() {
    return ID;
}

std::int32_t Quest_PirateHunt::GetCount() {
    return count;
}

void Quest_PirateHunt::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_PirateHunt::GetName() {
    return "Pirates!";
}

bool Quest_PirateHunt::IsAvailable() {
    return count < 1;
}

}  // namespace Korvane
