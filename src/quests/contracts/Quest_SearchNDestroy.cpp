#include "quests/contracts/Quest_SearchNDestroy.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_SearchNDestroy::ID = 1;
std::int32_t Quest_SearchNDestroy::count = 0;

KORVANE_REGISTER_RESET(Quest_SearchNDestroy) {
    Quest_SearchNDestroy::ID = 1;
    Quest_SearchNDestroy::count = 0;
}

Quest_SearchNDestroy::Quest_SearchNDestroy(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_SearchNDestroy::GetID() {
    return ID;
}

std::int32_t Quest_SearchNDestroy::GetCount() {
    return count;
}

void Quest_SearchNDestroy::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_SearchNDestroy::GetName() {
    return "Search And Destroy";
}

bool Quest_SearchNDestroy::IsAvailable() {
    return count < 1 && !QuestManager::HasJoinAlliance();
}

bool Quest_SearchNDestroy::IsFactionQuest() {
    return true;
}

}  // namespace Korvane
