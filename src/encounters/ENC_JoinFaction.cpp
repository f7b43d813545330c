/*
 * Opens an invitation to enlist with one of two sides, then hands over to that side's offer in
 * QuestManager. GetFirstNode draws the side and stores it in a static, GetNode2 reads it once the
 * officer's page is continued, and the offer reports back through SetCutScene and AllDone. These
 * steps share only the two statics, so a cutscene id has to be stored before AllDone runs for it
 * to be shown.
 */
#include "encounters/ENC_JoinFaction.h"

#include "core/MainControl.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "quests/framework/QuestManager.h"

#include "platform/Reset.h"

#include <vector>

namespace Korvane {

std::int32_t ENC_JoinFaction::side = 0;
std::int32_t ENC_JoinFaction::cutSceneID = -1;

KORVANE_REGISTER_RESET(ENC_JoinFaction) {
    ENC_JoinFaction::side = 0;
    ENC_JoinFaction::cutSceneID = -1;
}

bool ENC_JoinFaction::CheckAvailability() {
    return !QuestManager::HasJoinFaction() && QuestManager::GetCompletedQuestCount() > 2;
}

ENC_JoinFaction::NodePtr ENC_JoinFaction::GetFirstNode() {
    // The side that gave the company more work is the likelier to call.
    std::vector<float> odds = {
        0.5f * static_cast<float>(QuestManager::allianceContractCompleted),
        0.5f * static_cast<float>(QuestManager::federationContractCompleted)};
    // With no completed contract on either side both weights are zero, so even weights replace
    // them. With 3 Alliance contracts and 1 Federation contract the weights stay 1.5 and 0.5,
    // three to one.
    if (!(odds[0] > 0.0f) && !(odds[1] > 0.0f)) odds = {1.0f, 1.0f};
    side = MainControl::GetOption(odds);
    // Clears the id left by an earlier invitation; otherwise AllDone could raise that old cutscene
    // when this offer stores none.
    cutSceneID = -1;

    std::string page;
    if (side == 0)
        page = "You have been contacted by an Alliance officer. They have a proposition for you.";
    else if (side == 1)
        page = "You have been contacted by a Federation officer. They have a proposition for you.";
    auto node = std::make_shared<ENode>(page, nullptr, 0, false, false);
    node->callback = [] { return GetNode2(); };
    return node;
}

ENC_JoinFaction::NodePtr ENC_JoinFaction::GetNode2() {
    if (side == 0) return QuestManager::RequestToJoinAlliance(AllDone, SetCutScene, true, false);
    return QuestManager::RequestToJoinFederation(AllDone, SetCutScene, true, false);
}

void ENC_JoinFaction::AllDone(bool /*flag*/) {
    // Zero is a valid cutscene id; only negative values mean none.
    if (cutSceneID >= 0) EncManager::onCutsceneE.Raise(cutSceneID);
}

void ENC_JoinFaction::SetCutScene(std::int32_t csID) {
    cutSceneID = csID;
}

}  // namespace Korvane
