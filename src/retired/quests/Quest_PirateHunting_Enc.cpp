/*
 * Builds the pages for meeting a pirate fleet and turns a won battle into a kill for the active
 * quest. The opening is drawn between a wary fleet and an attacking one, and only the second
 * offers a try at disengaging.
 */
#include "retired/quests/Quest_PirateHunting_Enc.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

namespace Korvane {

Encounter::NodePtr Quest_PirateHunting_Enc::GetFirstNode(const std::string& /*ref_str*/) {
    // A draw of 1 gives the fleet that attacks at once; any other result gives the defensive
    // stance.
    return GetOption(2) == 1 ? GetFirstNode2() : GetFirstNode1();
}

Encounter::NodePtr Quest_PirateHunting_Enc::GetFirstNode1() {
    auto node = ENode::QN(
        "The pirates notice your approach and immediately take up a defensive "
        "stance.");
    node->AddChoice(EChoice("Attack!"));
    node->AddChoice(EChoice("Leave them be"));
    return node;
}

Encounter::NodePtr Quest_PirateHunting_Enc::GetFirstNode2() {
    auto node = ENode::QN("The pirates attacks you as soon as you appraoch.");
    node->AddChoice(EChoice("Attack!"));
    node->AddChoice(EChoice("Try to disengage")).callback = [] { return _TryToDisengage(); };
    return node;
}

Encounter::NodePtr Quest_PirateHunting_Enc::GetFirstNode3() {
    auto node = ENode::QN("The pirates are unaware of your presence.");
    node->AddChoice(EChoice("Attack!"));
    node->AddChoice(EChoice("Ambush"));
    node->AddChoice(EChoice("Leave them be"));
    return node;
}

Encounter::NodePtr Quest_PirateHunting_Enc::_TryToDisengage() {
    if (TryToDisengage()) return ENode::End("Success!\n\nYou manage to lose the pirates.");
    return ENode::QN("Attemp fail!\n\nYou will have to fight your way out");
}

Encounter::NodePtr Quest_PirateHunting_Enc::Battle(bool /*ambush*/) {
    return nullptr;
}

Encounter::NodePtr Quest_PirateHunting_Enc::BattleWon() {
    auto node = ENode::End(
        "The pirates has been destroyed.\n\nThe sector is now much safer thanks to you.");
    // The fleet is removed when the page's callback runs, not when the page is built. Removal
    // comes first and does not depend on a quest being active. The result of CompleteEnc becomes
    // the next page: null while kills are still needed, the debrief after the last.
    // Quest_PirateHunting ignores the ID passed here and counts each call as one kill.
    node->callback = []() -> NodePtr {
        if (SMObject* fleet = SMControl::GetCurrentSMObject()) fleet->Destroyed();
        const auto quest = QuestManager::GetActiveQuest();
        return quest ? quest->CompleteEnc(Quest_PirateHunting_Enc::ID) : nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_PirateHunting_Enc::BattleLost() {
    return nullptr;
}

}  // namespace Korvane
