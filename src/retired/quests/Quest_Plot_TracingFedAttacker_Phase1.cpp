/*
 * Runs the first camp as a small loop: attack or wait, then a page for the outcome of the battle.
 * Waiting and losing put this stage back on the ship's location, while winning hands over to the
 * quest's SetupPhase2, which marks the hideout. The callbacks capture nothing and work through
 * static calls, so they don't depend on this encounter object staying alive.
 */
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase1.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"

namespace Korvane {

Encounter::NodePtr Quest_Plot_TracingFedAttacker_Phase1::GetFirstNode(
    const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        std::string("Following the tracker, you have found a small encampment of an Alliance "
                    "task force. ") +
        "It fits the description of the attacker given to you by the federation. This has to "
        "be them.");
    node->AddChoice(EChoice("Attack")).callback = [] { return RetiredQuest::StartBattle(); };
    node->AddChoice(EChoice("Wait")).callback = []() -> NodePtr {
        // The location index is read when the choice is taken, not when the page is built. ID is
        // this class's own, so the stage marked is this one and not the hideout.
        RetiredQuest::MarkLocation(SMControl::GetCurrentLocationIndex(), ID);
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Plot_TracingFedAttacker_Phase1::BattleWon() {
    auto node = ENode::QN(
        "As your men search through the camp, you found that the tracker has been removed from "
        "the device. ");
    node->AddText("However your men has also found a console containing all a series of message.");
    node->AddText(
        std::string("Looking through the message, apparently they have split sometime after the "
                    "attack. ") +
        "You have also learned that the device is in possession of the other group and they are "
        "currently stationed at another hideout." +
        "\n\nTime to pay them a visit.");
    node->callback = []() -> NodePtr {
        Quest_Plot_TracingFedAttacker::SetupPhase2();
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Plot_TracingFedAttacker_Phase1::BattleLost() {
    auto node =
        ENode::QN("You quickly retreat from the battle.\n\nPerhaps you can try again later");
    // A defeat ends the same way as Wait, so the camp can be tried again.
    node->callback = []() -> NodePtr {
        RetiredQuest::MarkLocation(SMControl::GetCurrentLocationIndex(), ID);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
