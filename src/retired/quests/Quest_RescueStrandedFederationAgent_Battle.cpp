#include "retired/quests/Quest_RescueStrandedFederationAgent_Battle.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_RescueStrandedFederationAgent.h"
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
        Quest_RescueStrandedFederationAgent::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Battle::GetFirstNode(
    const std::string& /*ref_str*/) {
    RemoveSignalHere();
    auto node = ENode::QN(std::string("We found one of the stranded federation agent!\n\n") +
                          "Unfortunately sensors shows that a pirate fleet is closing in "
                          "fast. We'll have to engage it to break the target out.");
    node->AddChoice(EChoice("To battle station!")).callback = [] {
        return RetiredQuest::StartBattle();
    };
    node->AddChoice(EChoice("Dont Engage")).callback = [] { return GiveUp(); };
    return node;
}

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Battle::GiveUp() {
    Quest_RescueStrandedFederationAgent::Rescued(false);
    return CheckPage(
        "We gave up on the federation soldier. Let's hope out the federation don't get too upset "
        "when they learn about this.");
}

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Battle::BattleWon() {
    Quest_RescueStrandedFederationAgent::Rescued(true);
    return CheckPage("We have secured the soldier!");
}

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Battle::BattleLost() {
    Encounter::BattleLost();
    Quest_RescueStrandedFederationAgent::Rescued(false);
    return CheckPage("Not good. We have lost the soldier.");
}

}  // namespace Korvane
