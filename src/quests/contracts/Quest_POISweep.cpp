#include "quests/contracts/Quest_POISweep.h"

#include "platform/Log.h"
#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_POISweep::ID = 5;
std::int32_t Quest_POISweep::count = 0;

KORVANE_REGISTER_RESET(Quest_POISweep) {
    Quest_POISweep::ID = 5;
    Quest_POISweep::count = 0;
}

Quest_POISweep::Quest_POISweep(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_POISweep::GetID() {
    return ID;
}

std::int32_t Quest_POISweep::GetCount() {
    return count;
}

void Quest_POISweep::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_POISweep::GetName() {
    return "Confidential";
}

bool Quest_POISweep::IsAvailable() {
    return count < 1;
}

void Quest_POISweep::CheckCompletion() {
    engine::Log::Warning("Quest_POISweep CheckCompletion");
}

}  // namespace Korvane
