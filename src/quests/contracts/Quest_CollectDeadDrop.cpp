#include "quests/contracts/Quest_CollectDeadDrop.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_CollectDeadDrop::ID = 16;
std::int32_t Quest_CollectDeadDrop::count = 0;

KORVANE_REGISTER_RESET(Quest_CollectDeadDrop) {
    Quest_CollectDeadDrop::ID = 16;
    Quest_CollectDeadDrop::count = 0;
}

Quest_CollectDeadDrop::Quest_CollectDeadDrop(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_CollectDeadDrop::GetID() {
    return ID;
}

std::int32_t Quest_CollectDeadDrop::GetCount() {
    return count;
}

void Quest_CollectDeadDrop::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_CollectDeadDrop::GetName() {
    return "Dead Drop";
}

bool Quest_CollectDeadDrop::IsAvailable() {
    return count < 1 && QuestManager::HasJoinFaction();
}

bool Quest_CollectDeadDrop::IsFactionQuest() {
    return true;
}

}  // namespace Korvane
