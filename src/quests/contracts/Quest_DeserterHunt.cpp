#include "quests/contracts/Quest_DeserterHunt.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_DeserterHunt::ID = 18;
std::int32_t Quest_DeserterHunt::count = 0;

KORVANE_REGISTER_RESET(Quest_DeserterHunt) {
    Quest_DeserterHunt::ID = 18;
    Quest_DeserterHunt::count = 0;
}

Quest_DeserterHunt::Quest_DeserterHunt(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_DeserterHunt::GetID() {
    return ID;
}

std::int32_t Quest_DeserterHunt::GetCount() {
    return count;
}

void Quest_DeserterHunt::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_DeserterHunt::GetName() {
    return "Deserter";
}

bool Quest_DeserterHunt::IsAvailable() {
    return count < 1 && QuestManager::HasJoinFaction();
}

bool Quest_DeserterHunt::IsFactionQuest() {
    return true;
}

}  // namespace Korvane
