#include "quests/contracts/Quest_BountyHunting.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_BountyHunting::ID = 6;
std::int32_t Quest_BountyHunting::count = 0;

KORVANE_REGISTER_RESET(Quest_BountyHunting) {
    Quest_BountyHunting::ID = 6;
    Quest_BountyHunting::count = 0;
}

Quest_BountyHunting::Quest_BountyHunting(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_BountyHunting::GetID() {
    return ID;
}

std::int32_t Quest_BountyHunting::GetCount() {
    return count;
}

void Quest_BountyHunting::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_BountyHunting::GetName() {
    return "Bounty Hunting";
}

bool Quest_BountyHunting::IsAvailable() {
    return count < 1 && !QuestManager::HasJoinAlliance();
}

bool Quest_BountyHunting::IsFactionQuest() {
    return true;
}

}  // namespace Korvane
