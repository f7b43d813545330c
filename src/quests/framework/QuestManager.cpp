#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

namespace Korvane {

std::vector<std::int32_t> QuestManager::completedQuest;

KORVANE_REGISTER_RESET(QuestManager) {
    QuestManager::completedQuest.clear();
}

void QuestManager::Init(bool /*newGame*/) {}

void QuestManager::NewGame() {
    completedQuest.clear();
}

void QuestManager::NewHour() {}

std::int32_t QuestManager::GetCompletedQuestCount() {
    return static_cast<std::int32_t>(completedQuest.size());
}

}  // namespace Korvane
