#include "quests/framework/QuestManager.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/Encounter.h"
#include "quests/framework/Quest.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <string>

namespace Korvane {

std::vector<std::int32_t> QuestManager::completedQuest;
std::shared_ptr<Quest> QuestManager::activeQuest;
std::int32_t QuestManager::playerSide = -1;
std::int32_t QuestManager::floatingEncID = -1;

KORVANE_REGISTER_RESET(QuestManager) {
    QuestManager::completedQuest.clear();
    QuestManager::activeQuest = nullptr;
    QuestManager::playerSide = -1;
    QuestManager::floatingEncID = -1;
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

Encounter* QuestManager::GetEncFromQuest(std::int32_t currentEncID) {
    if (!activeQuest || currentEncID < 0 ||
        currentEncID >= static_cast<std::int32_t>(activeQuest->encList.size()))
        return nullptr;
    return activeQuest->encList[static_cast<std::size_t>(currentEncID)].get();
}

bool QuestManager::HasJoinFederation() {
    return playerSide == 0;
}

bool QuestManager::LaunchFloatingEnc() {
    if (floatingEncID < 0) return false;
    if (engine::Random::Value() < 0.5f) return false;
    Encounter* enc = GetEncFromQuest(floatingEncID);
    if (!enc) return false;
    EncManager::SetCurrentEncID(floatingEncID);
    EncManager::OnQuestEncounter(enc->GetFirstNode("1"));
    floatingEncID = -1;
    return true;
}

void QuestManager::OnQuest(std::int32_t encID) {
    engine::Log::Info("OnQuest  " + std::to_string(encID));
    EncManager::SetCurrentEncID(encID);
    Encounter* enc = GetEncFromQuest(encID);
    if (!enc) return;
    EncManager::OnQuestEncounter(enc->GetFirstNode("1"));
}

void QuestManager::VerifyQuest() {
    if (activeQuest && !activeQuest->IsCompleted()) activeQuest->Verify(0);
}

}  // namespace Korvane
