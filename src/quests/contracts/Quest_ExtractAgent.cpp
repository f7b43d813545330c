#include "quests/contracts/Quest_ExtractAgent.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_ExtractAgent::ID = 17;
std::int32_t Quest_ExtractAgent::count = 0;

KORVANE_REGISTER_RESET(Quest_ExtractAgent) {
    Quest_ExtractAgent::ID = 17;
    Quest_ExtractAgent::count = 0;
}

Quest_ExtractAgent::Quest_ExtractAgent(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_ExtractAgent::GetID() {
    return ID;
}

std::int32_t Quest_ExtractAgent::GetCount() {
    return count;
}

void Quest_ExtractAgent::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_ExtractAgent::GetName() {
    return "Extraction";
}

bool Quest_ExtractAgent::IsAvailable() {
    return count < 1 && QuestManager::HasJoinFaction();
}

bool Quest_ExtractAgent::IsFactionQuest() {
    return true;
}

}  // namespace Korvane
