/*
 * Runs the supply raid from the Alliance's briefing to its thanks. StartObjectives sets two depots
 * to destroy and makes the covert approach available; the depot encounter then reports wins and
 * the use of that approach through the static methods here. Both values pass through the progress
 * getters and setters, so the raid can be resumed where it stood.
 */
#include "quests/contracts/Quest_RaidingFederation.h"

#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_Plot_RaidingFederation_Target.h"

namespace Korvane {

void Quest_RaidingFederation::UseCovertOption() {
    useCovertOption = 1;
}

void Quest_RaidingFederation::ObjectiveAchieved() {
    objective1 -= 1;
}

// Expects ObjectiveAchieved to have been called for the depot just destroyed, since it goes by the
// lowered count.
void Quest_RaidingFederation::CheckCompletion() {
    CompleteWhenCounted(false);
}

std::string Quest_RaidingFederation::GetName() {
    return "Supply Raid";
}
std::string Quest_RaidingFederation::GetFaction() {
    return "Alliance";
}
std::string Quest_RaidingFederation::GetDesp() {
    return "Attack the Federation supply depot to hinder their operation in the area";
}
std::string Quest_RaidingFederation::GetObjectiveDesp() {
    return "Attack and destroy the supply depots on the marked locations in starmap.";
}
std::int32_t Quest_RaidingFederation::GetLocCountH() {
    return 5;
}
std::int32_t Quest_RaidingFederation::GetLocCountV() {
    return 2;
}
std::int32_t Quest_RaidingFederation::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_RaidingFederation::GetHostileCount() {
    return 1;
}
std::int32_t Quest_RaidingFederation::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_RaidingFederation::GetDistressCount() {
    return 1;
}
std::int32_t Quest_RaidingFederation::GetProgressCache1() {
    return objective1;
}
// useCovertOption is a reference to objective2, so the two names share one value. Using objective2
// for another purpose in this contract would change whether the covert choice is offered.
std::int32_t Quest_RaidingFederation::GetProgressCache2() {
    return useCovertOption;
}
void Quest_RaidingFederation::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_RaidingFederation::SetProgressCache2(std::int32_t val) {
    useCovertOption = val;
}

Contract::Targets Quest_RaidingFederation::GetTargets() {
    // The 2 must agree with objective1 in StartObjectives. Both zeros match the id of the one
    // depot encounter.
    return {{0, 0}, 2};
}

void Quest_RaidingFederation::StartObjectives() {
    objective1 = 2;
    // Being static, the flag would otherwise stay at 1 from an earlier raid and hide the covert
    // choice in this one.
    useCovertOption = 0;
}

void Quest_RaidingFederation::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_RaidingFederation_Target>(0)};
}

Quest::NodePtr Quest_RaidingFederation::GetInitNode() {
    // When there is an introduction page it is returned in place of the briefing, and the text
    // below is not set in that call.
    if (NodePtr intro = IntroductionFirst(false)) return intro;
    text =
        "We have located two key Federation supply facilities in this region. Attack them and "
        "destroy them both; that should impede the Federation's operations in the area for a "
        "good while.\n\n"
        "I'm uploading the coordinates to your ship. Good luck.";
    return ENode::QN(text, PortraitDB::GetAlliance(), 0);
}

Quest::NodePtr Quest_RaidingFederation::CompleteEnc(std::int32_t /*nodeID*/) {
    text =
        "Our scout's report has come in: both target facilities have been destroyed. Well "
        "done, and thank you. The Federation will feel this for a while.";
    NodePtr node = ENode::QN(text, PortraitDB::GetAlliance(), 0);
    // The weak pointer keeps the page from owning the quest. If the quest is gone by the time the
    // player continues, nothing is completed.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
