/*
 * Plays the warehouse stage of a sabotage quest as a chain of dialogue pages. GetFirstNode offers
 * force, theft or leaving, and the theft goes on to TacticalApproach. Battle results come in
 * separately through BattleCallback, which picks one of four result pages. The won pages lead on
 * to Won and the lost pages to Lost, and the quest is settled when the player continues past that
 * last liaison page.
 */
#include "retired/quests/Quest_Sabotage_WareHouse.h"

#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "retired/quests/Quest_Sabotage_SupplyDepot.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

namespace Korvane {

std::int32_t Quest_Sabotage_WareHouse::GetID() {
    return Quest_Sabotage_SupplyDepot::ID;
}

Encounter::NodePtr Quest_Sabotage_WareHouse::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        "You arrive at the warehouse. Scanner shows that the target package is within the "
        "compound.\n\nHow do you want to approach this?");
    node->AddChoice(EChoice("Use force (Attack)"));
    // AddChoice hands back a reference to the stored choice. Taking it by value here would set the
    // check and callback on a copy and leave the choice on the page without them.
    EChoice& steal = node->AddChoice(EChoice("[Logistic:60] Steal it. (cost 2-supplies)"));
    // The threshold has to agree with the 60 in the choice text: a stat of 59 fails the check and
    // 60 passes.
    steal.check = [] { return KVCrewManager::GetLogisticStats() > 59; };
    steal.callback = [] { return TacticalApproach(); };
    // Leaving settles nothing: the quest id is set on the object the ship is at, if there is one,
    // and no further page follows.
    node->AddChoice(EChoice("Leave it for now")).callback = []() -> NodePtr {
        if (SMObject* here = SMControl::GetCurrentSMObject()) here->SetQuest(ID, false);
        return nullptr;
    };
    return node;
}

// The two supplies are spent on entry, before the roll, so a tripped alarm costs as much as a
// clean theft. The amount is also written in the choice text of GetFirstNode, and the two must
// change together.
Encounter::NodePtr Quest_Sabotage_WareHouse::TacticalApproach() {
    RscControl::SpendSupplies(2);
    auto node = ENode::QN(
        "Trying to avoid a fight, you have your crew attempt to covertly steal the package.");
    if (RandValue(0.5f)) {
        node->AddText(
            "After some tense moment and with some luck, your crew manage to obtain the "
            "package..");
        node->AddText(
            "Unfortunately while retreating one of the team accidentally trips the alarm and "
            "alerted the sentries!\n\nYou are forced to launch an attack to rescue them.");
    } else {
        node->AddText(
            "After some tense moment and with some luck, your crew manage to obtain the package "
            "and retreat without sounding any alarm.");
    }
    return node;
}

// Even ids are victories and odd ids defeats; 0 and 1 belong to the open attack, 2 and 3 to the
// covert attempt. For example, 3 gives BattleLostCovert, whose continuation leads to Lost. Any
// other id gives no page.
Encounter::NodePtr Quest_Sabotage_WareHouse::BattleCallback(std::int32_t callbackID) {
    switch (callbackID) {
        case 0:
            return BattleWon();
        case 1:
            return BattleLost();
        case 2:
            return BattleWonCovert();
        case 3:
            return BattleLostCovert();
        default:
            return nullptr;
    }
}

Encounter::NodePtr Quest_Sabotage_WareHouse::BattleWon() {
    auto node = ENode::QN(
        "You fought your way through the security and took the package by force. Job done!");
    // The quest is not completed yet at this point; that waits for the continuation of the page
    // Won builds.
    node->callback = [] { return Won(); };
    return node;
}

Encounter::NodePtr Quest_Sabotage_WareHouse::BattleLost() {
    auto node = ENode::QN(
        "The sentries proved too much for your assault. You manage to get away but the package "
        "is out of reach now.");
    node->callback = [] { return Lost(); };
    return node;
}

Encounter::NodePtr Quest_Sabotage_WareHouse::BattleWonCovert() {
    auto node = ENode::QN(
        "You manage to fought off the sentries and rescue your trapped crew, and secure the "
        "package too!");
    node->callback = [] { return Won(); };
    return node;
}

Encounter::NodePtr Quest_Sabotage_WareHouse::BattleLostCovert() {
    auto node = ENode::QN(
        "You managed to grab your crew before you are forced to retreat. The package however has "
        "been lost in the chaos.");
    node->callback = [] { return Lost(); };
    return node;
}

Encounter::NodePtr Quest_Sabotage_WareHouse::Won() {
    auto node = ENode::QN(
        "Well done captain. That's all we need from you for now.\n\nWe'll contact you again when "
        "your service are required.",
        PortraitDB::GetLiasion(), 0);
    // Completion sits in the continuation, so building or showing the page changes nothing. It
    // goes through QuestManager because this static method has no quest object at hand.
    node->callback = []() -> NodePtr {
        QuestManager::CompleteQuest(true);
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Sabotage_WareHouse::Lost() {
    auto node = ENode::QN("This is unacceptable. We are done here.", PortraitDB::GetLiasion(), 0);
    // Mirrors Won, except that the quest is completed as a failure.
    node->callback = []() -> NodePtr {
        QuestManager::CompleteQuest(false);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
