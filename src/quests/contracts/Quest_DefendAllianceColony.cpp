#include "quests/contracts/Quest_DefendAllianceColony.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_DefendAllianceColony::ID = 9;
std::int32_t Quest_DefendAllianceColony::count = 0;

KORVANE_REGISTER_RESET(Quest_DefendAllianceColony) {
    Quest_DefendAllianceColony::ID = 9;
    Quest_DefendAllianceColony::count = 0;
}

Quest_DefendAllianceColony::Quest_DefendAllianceColony(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_DefendAllianceColony::GetID() {
    return ID;
}

std::int32_t Quest_DefendAllianceColony::GetCount() {
    return count;
}

void Quest_DefendAllianceColony::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_DefendAllianceColony::GetName() {
    return "Nexus-117";
}

bool Quest_DefendAllianceColony::IsAvailable() {
    return count < 1 && !QuestManager::HasJoinFederation();
}

}  // namespace Korvane
