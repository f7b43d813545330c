#include "retired/quests/Quest_Plot_AssistAllianceDefence.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_AssistAllianceDefence_Battle.h"
#include "retired/quests/StationAndWait.h"

#include <memory>

namespace Korvane {

std::int32_t Quest_Plot_AssistAllianceDefence::attackRepelled =
    content::StartValue(attackRepelled, std::int32_t{0});

Quest_Plot_AssistAllianceDefence::Quest_Plot_AssistAllianceDefence(std::int32_t id)
    : RetiredQuestInPlay(id) {
    rewardCredit = 350;
}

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
bool Quest_Plot_AssistAllianceDefence::IsPlot() {
    return true;
}
std::int32_t Quest_Plot_AssistAllianceDefence::GetLocCountH() {
    return 4;
}
std::int32_t Quest_Plot_AssistAllianceDefence::GetLocCountV() {
    return 2;
}
std::int32_t Quest_Plot_AssistAllianceDefence::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_Plot_AssistAllianceDefence::GetHostileCount() {
    return 1;
}
std::int32_t Quest_Plot_AssistAllianceDefence::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_Plot_AssistAllianceDefence::GetDistressCount() {
    return 1;
}

void Quest_Plot_AssistAllianceDefence::Launch() {
    SetInstance();
    count += 1;
    attackRepelled = 0;
    StationAndWait::MarkSites("Assist Alliance Defence ");
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_Plot_AssistAllianceDefence::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetAlliance(), 1);
    node->AddText(std::string("Captain, It's good that you show up.") +
                  "\n\nWe have realiable intel suggest that the federation is planning to attack "
                  "us in this area.");
    node->AddText(
        std::string("We have a few outpost in scattered all over this region. While our main "
                    "force has cover most of it, we can't afford cover everything for fearing of "
                    "spreading too thin.") +
        "\n\nThis is where you squad comes in. We need you to station yourself on xxx in case "
        "of an attack.");
    return node;
}

void Quest_Plot_AssistAllianceDefence::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_AssistAllianceDefence_Battle>(0)};
}

std::int32_t Quest_Plot_AssistAllianceDefence::GetRewardCreditsEX() {
    return 80 * attackRepelled;
}

void Quest_Plot_AssistAllianceDefence::AttackRepelled() {
    attackRepelled = 1;
}

void Quest_Plot_AssistAllianceDefence::CheckCompletion() {
    CompleteWhen(true);
}

}  // namespace Korvane
