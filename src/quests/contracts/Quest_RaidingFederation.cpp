#include "quests/contracts/Quest_RaidingFederation.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_RaidingFederation::ID = 8;
std::int32_t Quest_RaidingFederation::count = 0;

KORVANE_REGISTER_RESET(Quest_RaidingFederation) {
    Quest_RaidingFederation::ID = 8;
    Quest_RaidingFederation::count = 0;
}

Quest_RaidingFederation::Quest_RaidingFederation(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_RaidingFederation::GetID() {
    return ID;
}

std::int32_t Quest_RaidingFederation::GetCount() {
    return count;
}

void Quest_RaidingFederation::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_RaidingFederation::GetName() {
    return "Supply Raid";
}

bool Quest_RaidingFederation::IsAvailable() {
    return count < 1 && !QuestManager::HasJoinFederation();
}

}  // namespace Korvane
