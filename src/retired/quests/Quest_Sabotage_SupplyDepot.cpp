/*
 * Plays the first step of the gang contract, from the approach to the depot up to the order for
 * the warehouse. A won battle leads through BattleWon and Won to Next, where accepting the order
 * moves the quest to stage 1. A lost battle instead asks the active quest to complete the
 * encounter. The follow-up pages are static and keep nothing between them, so what lasts is held
 * by the quest manager, the star map and the supplies.
 */
#include "retired/quests/Quest_Sabotage_SupplyDepot.h"

#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "retired/quests/Quest_Sabotage.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

namespace Korvane {

Encounter::NodePtr Quest_Sabotage_SupplyDepot::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        "You arrive at the Montague's supply depot. Looks like it's relatively well guarded. How "
        "do you want to approach this?");
    node->AddChoice(EChoice("Attack head on"));
    // The reference returned by AddChoice is used up before the next choice is added, so it need
    // not survive another insertion.
    EChoice& tactical =
        node->AddChoice(EChoice("[Engineering:60] Tactical approach (cost 2-supplies)"));
    // Evaluated when the check is called, not when the page is built, so it sees the crew's
    // engineering value at that time. A value of 60 passes and 59 does not, which fits the label.
    tactical.check = [] { return KVCrewManager::GetEngineeringStats() > 59; };
    tactical.callback = [] { return TacticalApproach(); };
    node->AddChoice(EChoice("Leave it for now")).callback = []() -> NodePtr {
        // The map object may be null, in which case the page just closes. The lambda captures
        // nothing, so ID has to be reachable without an encounter object.
        if (SMObject* here = SMControl::GetCurrentSMObject()) here->SetQuest(ID, false);
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Sabotage_SupplyDepot::TacticalApproach() {
    // Spent before the roll, so success and failure both cost the two supplies.
    RscControl::SpendSupplies(2);
    auto node = ENode::QN(
        "You have your crew attempt to hack into the facility security system, trying to weaken "
        "their defense before initiate your attack");
    // The true branch is the failed hack. The roll picks the text to add, and both results share
    // the same page.
    if (RandValue(0.5f))
        node->AddText(
            "Unfortunately the attempt failed and security has been alerted to your presence.\n\n"
            "You will have to fight them straight on now.");
    else
        node->AddText(
            "Success!\n\nSome of sentries has been disabled. You have should now have an easier "
            "time for the main attack.");
    return node;
}

Encounter::NodePtr Quest_Sabotage_SupplyDepot::BattleWon() {
    auto node = ENode::QN(
        "You manage to disable all the sentries on site. Shortly after you were contacted by the "
        "Capulet");
    node->callback = [] { return Won(); };
    return node;
}

Encounter::NodePtr Quest_Sabotage_SupplyDepot::BattleLost() {
    auto node = ENode::QN(
        "You are forced to make a hasty retreat. The operation failed. You have no choice but to "
        "report the bad news.");
    node->callback = []() -> NodePtr {
        // Looked up when the page is left, since the lambda holds no quest. Without an active
        // quest it returns null and no further page follows.
        const auto quest = QuestManager::GetActiveQuest();
        return quest ? quest->CompleteEnc(ID) : nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Sabotage_SupplyDepot::Won() {
    auto node = ENode::QN(
        "Well done captain, your work here is done. My man will take it from "
        "here.",
        PortraitDB::GetLiasion(), 0);
    node->callback = [] { return Next(); };
    return node;
}

Encounter::NodePtr Quest_Sabotage_SupplyDepot::Lost() {
    auto node = ENode::QN("We heard your fail attempt. No matter, we have a new task for you.",
                          PortraitDB::GetLiasion(), 0);
    node->callback = [] { return Next(); };
    return node;
}

Encounter::NodePtr Quest_Sabotage_SupplyDepot::Next() {
    auto node = ENode::QN(
        "Our next target is a commercial warehouse nearby. The Montague use it as a cover for "
        "their business.",
        PortraitDB::GetLiasion(), 0);
    node->AddText(
        "They have recently obtained a very valuable cargo, and I want you to retrieve it for "
        "us.");
    node->AddText(
        "Any attempt on the place will make them move the cargo, so you will only have one "
        "shot at this.");
    // The stage change and the new mark wait for this choice; building the page alone changes
    // neither.
    node->AddChoice(EChoice("Got it")).callback = []() -> NodePtr {
        QuestManager::SetQuestStage(1);
        // Encounter 1 is the warehouse in the quest's list. The draw leaves out the location the
        // ship stands at, so the new target is never the current one.
        Quest_Sabotage::MarkRandomOtherLocation(1);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
