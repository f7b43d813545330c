#include "retired/quests/Quest_Plot_AssistFedDefence.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_AssistFedDefence_Battle.h"
#include "retired/quests/StationAndWait.h"

#include <memory>

namespace Korvane {

std::int32_t Quest_Plot_AssistFedDefence::attackRepelled =
    content::StartValue(attackRepelled, std::int32_t{0});

Quest_Plot_AssistFedDefence::Quest_Plot_AssistFedDefence(std::int32_t id) : RetiredQuestInPlay(id) {
    rewardCredit = 350;
}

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
bool Quest_Plot_AssistFedDefence::IsPlot() {
    return true;
}
std::int32_t Quest_Plot_AssistFedDefence::GetLocCountH() {
    return 4;
}
std::int32_t Quest_Plot_AssistFedDefence::GetLocCountV() {
    return 2;
}
std::int32_t Quest_Plot_AssistFedDefence::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_Plot_AssistFedDefence::GetHostileCount() {
    return 1;
}
std::int32_t Quest_Plot_AssistFedDefence::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_Plot_AssistFedDefence::GetDistressCount() {
    return 1;
}

void Quest_Plot_AssistFedDefence::Launch() {
    SetInstance();
    count += 1;
    attackRepelled = 0;
    StationAndWait::MarkSites("Assist Federation Defence ");
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_Plot_AssistFedDefence::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetFederation(), 1);
    node->AddText(std::string("Captain, It's good that you show up.") +
                  "\n\nWe have realiable intel suggest that the alliance is planning to attack us "
                  "in this area.");
    node->AddText(
        std::string("We have a few outpost in scattered all over this region. While our main "
                    "force has cover most of it, we can't afford cover everything for fearing of "
                    "spreading too thin.") +
        "\n\nThis is where you squad comes in. We need you to station yourself on xxx in case "
        "of an attack.");
    return node;
}

void Quest_Plot_AssistFedDefence::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_AssistFedDefence_Battle>(0)};
}

std::int32_t Quest_Plot_AssistFedDefence::GetRewardCreditsEX() {
    return 80 * attackRepelled;
}

void Quest_Plot_AssistFedDefence::AttackRepelled() {
    attackRepelled = 1;
}

void Quest_Plot_AssistFedDefence::CheckCompletion() {
    CompleteWhen(true);
}

}  // namespace Korvane
