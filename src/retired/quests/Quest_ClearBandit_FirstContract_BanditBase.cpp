/*
 * Presents the fortified base and settles the result of a battle there. Both aggressive answers
 * lead to a page of text without a callback, so the contract changes only through the battle
 * results. A win lowers the shared count and then checks it; a loss leaves the count alone and
 * puts this encounter back on the map.
 */
#include "retired/quests/Quest_ClearBandit_FirstContract_BanditBase.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_ClearBandit_FirstContract.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

namespace Korvane {

Encounter::NodePtr Quest_ClearBandit_FirstContract_BanditBase::GetFirstNode(
    const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        std::string("You arrive at the marked coordinate to find the bandits with ease.\n\n") +
        "They have not bothered to hide: the base sits in the open, walled in with turrets, and "
        "its defenders are already manning the guns.");
    node->AddChoice(EChoice("Attack!!")).callback = [] { return Attack(); };
    node->AddChoice(EChoice("Demand them to surrender")).callback = [] {
        return DemandSurrender();
    };
    // Without a callback this answer changes nothing: the base still counts as remaining.
    node->AddChoice(EChoice("Leave"));
    return node;
}

Encounter::NodePtr Quest_ClearBandit_FirstContract_BanditBase::Attack() {
    return std::make_shared<ENode>("You gather your squad and attack in force!", nullptr, 0, false,
                                   false);
}

Encounter::NodePtr Quest_ClearBandit_FirstContract_BanditBase::DemandSurrender() {
    return std::make_shared<ENode>(
        std::string("You announce your intent and demand the bandits to surrender. ") +
            "To which the bandits responded tauntingly, 'Come get us if you can!'." +
            "\n\nYou have no choice but to proceed with force.",
        nullptr, 0, false, false);
}

// The order matters: checking before the count is lowered would miss the last base, since 1 is not
// below 1.
Encounter::NodePtr Quest_ClearBandit_FirstContract_BanditBase::BattleWon() {
    Quest_ClearBandit_FirstContract::BanditCleared();
    Quest_ClearBandit_FirstContract::CheckCompletion();
    return nullptr;
}

Encounter::NodePtr Quest_ClearBandit_FirstContract_BanditBase::BattleLost() {
    // The base holds: it is marked again where the company stands.
    if (SMObject* here = SMControl::GetCurrentSMObject()) here->SetQuest(ID, false);
    // The base class's handling of a defeat still runs, but the page it returns is dropped, so no
    // page follows from here.
    Encounter::BattleLost();
    return nullptr;
}

}  // namespace Korvane
