#include "retired/quests/Quest_RescueStrandedAllianceAgent_Battle2.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

namespace Korvane {

namespace {

// The distress signal the ship is at leaves the map.
void RemoveSignalHere() {
    if (SMFloatingObject* signal = SMControl::GetCurrentSMFObject())
        SMControl::RemoveDistressItem(signal);
}

// A page whose continuation asks the contract whether it is done.
Encounter::NodePtr CheckPage(const std::string& text) {
    auto node = ENode::QN(text);
    node->callback = []() -> Encounter::NodePtr {
        Quest_RescueStrandedAllianceAgent::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle2::GetFirstNode(
    const std::string& /*ref_str*/) {
    RemoveSignalHere();
    auto node =
        ENode::QN(std::string("The signal source location is guarded by a federation patrol!\n\n") +
                  "Our target is probably compromised. We can either attack in attempt "
                  "to rescue the target, if he's still there. Or just leave.");
    node->AddChoice(EChoice("Attack!")).callback = [] { return RetiredQuest::StartBattle(); };
    node->AddChoice(EChoice("Leave")).callback = [] { return GiveUp(); };
    return node;
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle2::GiveUp() {
    Quest_RescueStrandedAllianceAgent::Rescued(false);
    return CheckPage("Well, the target is probably a goner at this point.");
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle2::BattleWon() {
    // Harder to find the agent while every rescue so far went well.
    const auto quest = QuestManager::GetActiveQuest();
    const float threshold = (quest ? quest->GetProgressCache2() : 0) < 1 ? 0.65f : 0.25f;
    if (RandValue(threshold)) {
        Quest_RescueStrandedAllianceAgent::Rescued(false);
        return CheckPage(
            "There's no sign of the agent we are looking for. We'll just have to inform our "
            "employer what happened.");
    }
    Quest_RescueStrandedAllianceAgent::Rescued(true);
    return CheckPage(
        "We somehow managed to find the captured agent within the wreckage of the defeated "
        "federation patrol. He's safe with us now.");
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle2::BattleLost() {
    Encounter::BattleLost();
    Quest_RescueStrandedAllianceAgent::Rescued(false);
    return CheckPage("The federation patrol is gone. We have definitely lost the agent now.");
}

}  // namespace Korvane
