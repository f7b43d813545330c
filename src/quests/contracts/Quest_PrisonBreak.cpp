/*
 * Keeps the score of two prison assaults and turns it into a bonus and a closing speech.
 * StartObjectives sets the two counters, an attempt changes them through ObjectiveAchieved, and
 * CheckCompletion follows. The counters are separate because a lost attempt uses up a prison
 * without earning anything. CompleteEnc then chooses its text by objective2 and completes the
 * contract.
 */
#include "quests/contracts/Quest_PrisonBreak.h"

#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_PrisonBreak_Loc.h"

namespace Korvane {

// A win followed by a loss takes objective1 from 2 to 1 to 0, while objective2 goes from 0 to 1
// and stays there.
void Quest_PrisonBreak::ObjectiveAchieved(bool success) {
    objective1 -= 1;
    if (success) objective2 += 1;
}

void Quest_PrisonBreak::CheckCompletion() {
    CompleteWhenCounted();
}

std::string Quest_PrisonBreak::GetName() {
    return "Prison Break";
}
std::string Quest_PrisonBreak::GetFaction() {
    return "Syndicate";
}
std::string Quest_PrisonBreak::GetDesp() {
    return "You have been asked to participate in series of operation to break some men out of "
           "prison";
}
std::string Quest_PrisonBreak::GetObjectiveDesp() {
    return "Attack the prison facilities on the marked locations in starmap";
}
// Gives 0, 60 or 120 for no, one or two prisons taken, so objective2 must keep its final value
// until the reward has been worked out.
std::int32_t Quest_PrisonBreak::GetRewardCreditsEX() {
    return objective2 * 60;
}
std::int32_t Quest_PrisonBreak::GetLocCountH() {
    return 5;
}
std::int32_t Quest_PrisonBreak::GetLocCountV() {
    return 2;
}
std::int32_t Quest_PrisonBreak::GetPOICount() {
    return RandRange(2, 4);
}
std::int32_t Quest_PrisonBreak::GetHostileCount() {
    return 1;
}
std::int32_t Quest_PrisonBreak::GetCivilianCount() {
    return 4;
}
std::int32_t Quest_PrisonBreak::GetDistressCount() {
    return RandRange(1, 2);
}
std::int32_t Quest_PrisonBreak::GetProgressCache1() {
    return objective1;
}
// Needed beside objective1: the number of prisons left does not tell how many were won, and both
// the bonus and the debrief depend on that.
std::int32_t Quest_PrisonBreak::GetProgressCache2() {
    return objective2;
}
void Quest_PrisonBreak::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_PrisonBreak::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

// Both zeros match the id of the single encounter in the list, which serves the two prisons. The 2
// has to agree with the starting value of objective1.
Contract::Targets Quest_PrisonBreak::GetTargets() {
    return {{0, 0}, 2};
}

// The counters are static, so prisons won in an earlier contract would still count if objective2
// were not cleared.
void Quest_PrisonBreak::StartObjectives() {
    objective1 = 2;
    objective2 = 0;
}

void Quest_PrisonBreak::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_PrisonBreak_Loc>(0)};
}

namespace {

const char* const kBriefing1 =
    "I have been paid to get a few men out of the two Federation prisons in this sector. "
    "Corporate elites, held on fraud charges, so the security there is light.\n\n"
    "It still takes two teams: one for the assault, one for the extraction. You are the best "
    "assault team I know. You take out the security forces, and my men will cover the "
    "extraction.";

}  // namespace

Quest::NodePtr Quest_PrisonBreak::GetInitNode() {
    text = kBriefing1;
    NodePtr node = ENode::QN(text, PortraitDB::GetWest(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_PrisonBreak>(self.lock());
        return quest ? quest->NextNode1() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_PrisonBreak::NextNode1() {
    // The second page repeats the first and adds to it. Assigning before appending keeps the
    // result the same whatever text held before.
    text = kBriefing1;
    text +=
        "\n\nI'm uploading the coordinates to your ship. The extraction team will be in place "
        "by the time you arrive.\n\n"
        "One more thing: if the first assault fails, the system calls in reinforcements. You "
        "have only one shot at each facility.";
    return ENode::QN(text, PortraitDB::GetWest(), 0);
}

Quest::NodePtr Quest_PrisonBreak::CompleteEnc(std::int32_t /*nodeID*/) {
    switch (objective2) {
        case 0:
            text =
                "Well, I expected that to be easier. My informer got the intel on the security "
                "all wrong, and I will have words with him.\n\n"
                "That is not your problem, though. You did your part.";
            break;
        case 1:
            text =
                "Not perfect, but I'll take what I can get. Your job is done; I will handle the "
                "rest.";
            break;
        // With two prisons to attempt, this is the case of both taken.
        default:
            text = "Amazing job, both of them! Until next time.";
            break;
    }
    NodePtr node = ENode::QN(text, PortraitDB::GetWest(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // Passes true for all three texts: even with no prison taken the contract counts as a
        // success, and just the bonus is missing.
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
