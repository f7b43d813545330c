#include "quests/contracts/Quest_DestroyAllianceBase.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_DestroyAllianceBase::ID = 20;
std::int32_t Quest_DestroyAllianceBase::count = 0;

KORVANE_REGISTER_RESET(Quest_DestroyAllianceBase) {
    Quest_DestroyAllianceBase::ID = 20;
    Quest_DestroyAllianceBase::count = 0;
}

Quest_DestroyAllianceBase::Quest_DestroyAllianceBase(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_DestroyAllianceBase::GetID() {
    return ID;
}

std::int32_t Quest_DestroyAllianceBase::GetCount() {
    return count;
}

void Quest_DestroyAllianceBase::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_DestroyAllianceBase::GetName() {
    return "Operation Foxhound";
}

bool Quest_DestroyAllianceBase::IsAvailable() {
    return count < 1 && !QuestManager::HasJoinAlliance();
}

}  // namespace Korvane
