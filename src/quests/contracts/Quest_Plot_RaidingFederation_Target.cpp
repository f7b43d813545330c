/*
 * Handles a visit to a Federation supply depot, from the arrival page to the result of the battle.
 * The direct choice and the covert approach both end in Attack and differ in the difficulty factor
 * they pass. The encounter adds no fields of its own: the depots still standing and the use of the
 * covert approach are kept in static members of Quest_RaidingFederation, which both depots share.
 */
#include "quests/contracts/Quest_Plot_RaidingFederation_Target.h"

#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_RaidingFederation.h"
#include "quests/framework/Contract.h"

namespace Korvane {

Quest_Plot_RaidingFederation_Target::NodePtr Quest_Plot_RaidingFederation_Target::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You arrive at the Federation supply facility. It is well defended, by manned units as "
        "well as automated sentries.\n\n"
        "With some care, your squad might be able to covertly disable some of the automated "
        "sentries before the attack.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Attack")).callback = [] { return Attack(1.0f); };
    // The flag belongs to the contract, not to the depot, so an attempt at one depot also removes
    // this choice from the other's page.
    if (Quest_RaidingFederation::useCovertOption == 0)
        node->AddChoice(
                EChoice::Cond("Covertly disable some of the defense", _CrewAssignment::Logistic))
            .callback = [] { return Covert(); };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_Plot_RaidingFederation_Target::NodePtr Quest_Plot_RaidingFederation_Target::Attack(
    float difMul) {
    return ENode::StartBattle(0, 1, _Fac::Federation, difMul, {0.5f, 0.0f, 1.0f, 1.0f}, 1, -1.0f);
}

// Both outcomes lead to a battle: success lowers the factor to 0.7, failure keeps the 1.0 of a
// direct attack. A failed attempt therefore costs the option but adds no difficulty.
Quest_Plot_RaidingFederation_Target::NodePtr Quest_Plot_RaidingFederation_Target::Covert() {
    // Set before the roll, so that neither branch can leave the choice open for a second visit
    // after a lost battle.
    Quest_RaidingFederation::UseCovertOption();
    if (RandValue(0.75f)) {
        NodePtr node = ENode::QN(Korvane_UI::UIText::HighlightText("[Success]") +
                                 " Your team slips past the patrols and disables a number of the "
                                 "automated sentries. The squad gathers for the attack.");
        node->callback = [] { return Attack(0.7f); };
        return node;
    }
    NodePtr node = ENode::QN(Korvane_UI::UIText::HighlightText("[Fail]") +
                             " The base defence has noticed your team and is moving to attack. "
                             "There is no choice now but to fight.");
    node->callback = [] { return Attack(1.0f); };
    return node;
}

Quest_Plot_RaidingFederation_Target::NodePtr Quest_Plot_RaidingFederation_Target::BattleWon() {
    text =
        "With the defences gone, your squad carries out its task and leaves the facility in "
        "rubble.";
    NodePtr node = ENode::QN(text);
    // The depot is counted when the player continues from this page. The count must come before
    // the check: the second win takes objective1 from 1 to 0, and the check has to see the 0.
    node->callback = []() -> NodePtr {
        Quest_RaidingFederation::ObjectiveAchieved();
        Quest_RaidingFederation::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_Plot_RaidingFederation_Target::NodePtr Quest_Plot_RaidingFederation_Target::BattleLost() {
    return ResetQuestEnc();
}

}  // namespace Korvane
