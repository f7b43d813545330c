#include "quests/contracts/Quest_WeaponRecovery.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_WeaponRecovery::ID = 4;
std::int32_t Quest_WeaponRecovery::count = 0;

KORVANE_REGISTER_RESET(Quest_WeaponRecovery) {
    Quest_WeaponRecovery::ID = 4;
    Quest_WeaponRecovery::count = 0;
}

Quest_WeaponRecovery::Quest_WeaponRecovery(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_WeaponRecovery::GetID() {
    return ID;
}

std::int32_t Quest_WeaponRecovery::GetCount() {
    return count;
}

void Quest_WeaponRecovery::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_WeaponRecovery::GetName() {
    return "Weapon Recovery";
}

bool Quest_WeaponRecovery::IsAvailable() {
    return count < 1 && !QuestManager::HasJoinFederation();
}

bool Quest_WeaponRecovery::IsFactionQuest() {
    return true;
}

}  // namespace Korvane
