/*
 * Fills in the Alliance's side of an outpost defence: the texts, the briefing's portrait and the
 * encounter. The flow it shares with the Federation's step comes from OutpostDefenceStep and
 * StationAndWait.
 */
#include "retired/quests/Quest_Plot_AssistAllianceDefence.h"

#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_AssistAllianceDefence_Battle.h"
#include "retired/quests/StationAndWait.h"

#include <memory>

namespace Korvane {

std::string Quest_Plot_AssistAllianceDefence::GetName() {
    return "Assist Alliance Defence ";
}
std::string Quest_Plot_AssistAllianceDefence::GetFaction() {
    return "Alliance";
}
std::string Quest_Plot_AssistAllianceDefence::GetDesp() {
    return std::string(
               "Alliance inteligence suggest an immenient Federation attack on one of its key "
               "outpost. ") +
           "They are requesting additional support to aid the defense.";
}
std::string Quest_Plot_AssistAllianceDefence::GetObjectiveDesp() {
    return "Defend the Alliance outpost from any potential attack.";
}
// The portrait is the client's, while the string names the opposing side, so the two must differ.
Quest::NodePtr Quest_Plot_AssistAllianceDefence::GetInitNode() {
    return StationAndWait::DefenceBriefing(PortraitDB::GetAlliance(), "federation");
}
// Assigning replaces the whole list, so a repeated call still leaves one encounter.
void Quest_Plot_AssistAllianceDefence::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_AssistAllianceDefence_Battle>(0)};
}

}  // namespace Korvane
