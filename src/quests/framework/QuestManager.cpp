#include "quests/framework/QuestManager.h"

#include "encounters/EncManager.h"
#include "quests/framework/Quest.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <string>

namespace Korvane {

std::vector<std::int32_t> QuestManager::completedQuest;
std::shared_ptr<Quest> QuestManager::activeQuest;

KORVANE_REGISTER_RESET(QuestManager) {
    QuestManager::completedQuest.clear();
    QuestManager::activeQuest.reset();
}

void QuestManager::Init(bool /*newGame*/) {}

void QuestManager::NewGame() {
    completedQuest.clear();
}

void QuestManager::NewHour() {}

std::int32_t QuestManager::GetCompletedQuestCount() {
    return static_cast<std::int32_t>(completedQuest.size());
}

std::shared_ptr<Quest> QuestManager::GetActiveQuest() {
    return activeQuest;
}

void QuestManager::OnQuest(std::int32_t encID) {
    engine::Log::Info("OnQuest  " + std::to_string(encID));
    EncManager::currentEncID = encID;
}

void QuestManager::VerifyQuest() {
    if (activeQuest && !activeQuest->IsCompleted()) activeQuest->Verify(0);
}

}  // namespace Korvane
