#include "quests/contracts/Quest_PayBack.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_PayBack::ID = 13;
std::int32_t Quest_PayBack::count = 0;

KORVANE_REGISTER_RESET(Quest_PayBack) {
    Quest_PayBack::ID = 13;
    Quest_PayBack::count = 0;
}

Quest_PayBack::Quest_PayBack(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_PayBack::GetID() {
    return ID;
}

std::int32_t Quest_PayBack::GetCount() {
    return count;
}

void Quest_PayBack::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_PayBack::GetName() {
    return "Pay Back";
}

bool Quest_PayBack::IsAvailable() {
    return count < 1;
}

}  // namespace Korvane
