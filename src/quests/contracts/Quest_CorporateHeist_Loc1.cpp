/*
 * Turns one visit to the compound into a chain of pages that ends in a battle. The first page
 * leads straight to the fight, to a gamble on the fight's difficulty, or to a wait. Both fighting
 * routes end in Heist with their own multiplier, so the battle setup is written once. The battle
 * result then goes to Quest_CorporateHeist as 1 for a win or 0 for a loss, followed by a
 * completion check.
 */
#include "quests/contracts/Quest_CorporateHeist_Loc1.h"

#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_CorporateHeist.h"
#include "quests/framework/Contract.h"
#include "quests/framework/QuestManager.h"

namespace Korvane {

using Korvane_UI::UIText;

Quest_CorporateHeist_Loc1::NodePtr Quest_CorporateHeist_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You reach one of the sites and run a quick recon. Just as the intel said, it is well "
        "guarded by mechs and sentry turrets.\n\n"
        "Your crew has found a weakness in the defence system. Exploiting it could disable some "
        "of the defences, but it could also backfire.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Neutralize the sentries")).callback = [] { return Heist(1.0f); };
    // ExploitWeakness is not static, so the callback looks the encounter up by ID when the choice
    // is picked and keeps no pointer to it. If the lookup or the cast yields null, it returns null
    // and no battle starts from here.
    node->AddChoice(EChoice::Cond("Exploit the weakness", _CrewAssignment::Logistic)).callback =
        []() -> NodePtr {
        // The compound as the contract's list holds it now.
        auto* here = dynamic_cast<Quest_CorporateHeist_Loc1*>(QuestManager::GetEncFromQuest(ID));
        return here ? here->ExploitWeakness() : nullptr;
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_CorporateHeist_Loc1::NodePtr Quest_CorporateHeist_Loc1::ExploitWeakness() {
    // The roll happens once, when this page is built, and the page's callback then carries the
    // fixed result: 0.7 after a success, 1.25 after a failure, against 1.0 for attacking outright.
    if (RandValue(0.5f)) {
        NodePtr node = ENode::QN(
            UIText::HighlightText("[Success]") +
            " Some of the sentries has been disabled. With that done, you gather your squad to "
            "attack.");
        node->callback = [] { return Heist(0.7f); };
        return node;
    }
    text = UIText::HighlightText("[Fail]") + " Your plan has backfired. " +
           "They notice something is amiss that start to bolster their security and attempt to "
           "relocate the device.\n\n" +
           "You have no choice but to gather your squad and go for it.";
    NodePtr node = ENode::QN(text);
    node->callback = [] { return Heist(1.25f); };
    return node;
}

Quest_CorporateHeist_Loc1::NodePtr Quest_CorporateHeist_Loc1::Heist(float difMul) {
    return ENode::StartBattle(0, 1, _Fac::TradeUnion, difMul, {1.0f, 0.0f, 1.0f, 0.5f}, 1, -1.0f);
}

Quest_CorporateHeist_Loc1::NodePtr Quest_CorporateHeist_Loc1::BattleWon() {
    NodePtr node = ENode::QN(
        "With all the security neutralized you quickly search the compound before any more "
        "reinforcements show up. "
        "Before long you find the target device.\n\nIt's time to bail.");
    // The win is reported from the page's callback, not when the page is built, and the objective
    // is set before the check that depends on it.
    node->callback = []() -> NodePtr {
        Quest_CorporateHeist::ObjectiveAchieved(1);
        Quest_CorporateHeist::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_CorporateHeist_Loc1::NodePtr Quest_CorporateHeist_Loc1::BattleLost() {
    // A loss also reports and checks, so this compound is settled either way; with no page to
    // show, it happens at once.
    Quest_CorporateHeist::ObjectiveAchieved(0);
    Quest_CorporateHeist::CheckCompletion();
    return nullptr;
}

}  // namespace Korvane
