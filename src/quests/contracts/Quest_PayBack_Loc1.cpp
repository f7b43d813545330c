/*
 * Gives the first target of the pay back contract its arrival text and leaves the rest to
 * Quest_PayBack: arrival and defeat pass this encounter's ID along, while a win is reported
 * without one.
 */
#include "quests/contracts/Quest_PayBack_Loc1.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_PayBack.h"

namespace Korvane {

Quest_PayBack_Loc1::NodePtr Quest_PayBack_Loc1::GetFirstNode(const std::string& /*ref_str*/) {
    text =
        "You have reached the first target, a dubious-looking industrial warehouse. It is surely "
        "a front for some illicit business, and military-grade sentry units guard it.\n\n"
        "Westman was right: this is their stronghold, and it is well defended.";
    return Quest_PayBack::Arrival(text, ID);
}

Quest_PayBack_Loc1::NodePtr Quest_PayBack_Loc1::BattleWon() {
    return Quest_PayBack::Wrecked();
}

Quest_PayBack_Loc1::NodePtr Quest_PayBack_Loc1::BattleLost() {
    return Quest_PayBack::Failed(ID);
}

}  // namespace Korvane
