#include "quests/contracts/Quest_CounterRecon.h"

#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry; the registry sets it again when it builds.
std::int32_t Quest_CounterRecon::ID = 19;
std::int32_t Quest_CounterRecon::count = 0;

KORVANE_REGISTER_RESET(Quest_CounterRecon) {
    Quest_CounterRecon::ID = 19;
    Quest_CounterRecon::count = 0;
}

Quest_CounterRecon::Quest_CounterRecon(std::int32_t idx) {
    ID = idx;
}

std::int32_t Quest_CounterRecon::GetID() {
    return ID;
}

std::int32_t Quest_CounterRecon::GetCount() {
    return count;
}

void Quest_CounterRecon::SetCount(std::int32_t val) {
    count = val;
}

std::string Quest_CounterRecon::GetName() {
    return "Counter Reconnaissance";
}

bool Quest_CounterRecon::IsAvailable() {
    return count < 1 && QuestManager::HasJoinFaction();
}

}  // namespace Korvane
