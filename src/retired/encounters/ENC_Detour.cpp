/*
 * Builds the pages of a bounty job, from the governor's offer to the result of the fight. Only the
 * offer page links onward, to the page that confirms the deal. The attack, won and lost pages are
 * separate entry points that share no state with it, so they can't tell whether the deal was
 * taken.
 */
#include "retired/encounters/ENC_Detour.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_Detour::GetFirstNode(const std::string& /*ref_str*/) {
    // Runs before the choice is offered, so passing on the deal doesn't undo it.
    Launch();
    auto node = std::make_shared<ENode>(
        "We have received a message from the local governor. A group of bandits has been holding "
        "out nearby, raiding whoever passes by, and the governor offers us a deal if we clear "
        "them out.",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("It's a deal")).callback = [this] { return SecondNode(); };
    node->AddChoice(EChoice("We'll pass"));
    return node;
}

Encounter::NodePtr ENC_Detour::SecondNode() {
    return std::make_shared<ENode>("The location has now been marked on the starmap. Good hunting!",
                                   nullptr, 0, false, false);
}

Encounter::NodePtr ENC_Detour::DestinationBattle() {
    return std::make_shared<ENode>(
        "The bandits have spotted us and are getting ready to flee. We move in to attack before "
        "they can get away.",
        nullptr, 0, false, false);
}

Encounter::NodePtr ENC_Detour::BattleWon() {
    auto node = std::make_shared<ENode>(
        std::string("That's the last of them and the job's done. We have received words that the "
                    "payment will be made shortly.") +
            "\n\nAt the mean time we are free to salvage whatever we can.",
        nullptr, 0, false, false);
    // The parts are drawn inside the callback, after the text is fixed, which is why the page
    // promises payment and salvage but names no amounts.
    node->callback = [] {
        RscControl::GainCredits(50);
        RscControl::GainParts(RandRange(5, 8));
        return NodePtr();
    };
    return node;
}

Encounter::NodePtr ENC_Detour::BattleLost() {
    return std::make_shared<ENode>(
        "The bandits managed to get away. There's nothing left to do here.", nullptr, 0, false,
        false);
}

}  // namespace Korvane
