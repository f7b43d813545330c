#include "quests/contracts/Quest_Assasination.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_Assasination::ID = 21;
std::int32_t Quest_Assasination::count = 0;

KORVANE_REGISTER_RESET(Quest_Assasination) {
    Quest_Assasination::ID = 21;
    Quest_Assasination::count = 0;
}

Quest_Assasination::Quest_Assasination(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_Assasination::GetID() {
    return ID;
}

std::int32_t Quest_Assasination::GetCount() {
    return count;
}

void Quest_Assasination::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_Assasination::GetName() {
    return "A Mild Inconvenience";
}

bool Quest_Assasination::IsAvailable() {
    return count < 1 && !QuestManager::HasJoinFaction();
}

}  // namespace Korvane
