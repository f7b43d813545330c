/*
 * Fills in the Federation's side of an outpost defence, the mirror image of the Alliance's step:
 * client and enemy change places, while the shared base and StationAndWait supply the flow.
 */
#include "retired/quests/Quest_Plot_AssistFedDefence.h"

#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_AssistFedDefence_Battle.h"
#include "retired/quests/StationAndWait.h"

#include <memory>

namespace Korvane {

std::string Quest_Plot_AssistFedDefence::GetName() {
    return "Assist Federation Defence ";
}
std::string Quest_Plot_AssistFedDefence::GetFaction() {
    return "Federation";
}
std::string Quest_Plot_AssistFedDefence::GetDesp() {
    return std::string(
               "Federation inteligence suggest an immenient Alliance attack on one of its key "
               "outpost. ") +
           "They are requesting additional support to aid the defense.";
}
std::string Quest_Plot_AssistFedDefence::GetObjectiveDesp() {
    return "Defend the federation outpost from any potential attack.";
}
// The portrait shows the Federation as client and the string names the Alliance as the enemy;
// swapping one without the other would mix up the briefing.
Quest::NodePtr Quest_Plot_AssistFedDefence::GetInitNode() {
    return StationAndWait::DefenceBriefing(PortraitDB::GetFederation(), "alliance");
}
// The step has a single encounter, with id 0, and a new object replaces the old one on each call.
void Quest_Plot_AssistFedDefence::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_AssistFedDefence_Battle>(0)};
}

}  // namespace Korvane
