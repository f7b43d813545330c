/*
 * Connects the ore-processing plant to Quest_PayBack: GetFirstNode sets the arrival text and
 * passes it on with the encounter's ID, a defeat passes the ID alone, and a win passes nothing.
 */
#include "quests/contracts/Quest_PayBack_Loc2.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_PayBack.h"

namespace Korvane {

Quest_PayBack_Loc2::NodePtr Quest_PayBack_Loc2::GetFirstNode(const std::string& /*ref_str*/) {
    text =
        "The second target is an ore-processing plant. It looks run down from the outside, but it "
        "is well guarded, with state-of-the-art security on its perimeter.\n\n"
        "A tough nut to crack.";
    return Quest_PayBack::Arrival(text, ID);
}

Quest_PayBack_Loc2::NodePtr Quest_PayBack_Loc2::BattleWon() {
    return Quest_PayBack::Wrecked();
}

Quest_PayBack_Loc2::NodePtr Quest_PayBack_Loc2::BattleLost() {
    return Quest_PayBack::Failed(ID);
}

}  // namespace Korvane
