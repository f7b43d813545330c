/*
 * Runs a contract that is a countdown over two camps. StartObjectives sets objective1 to 2, and
 * each camp's encounter lowers it through ObjectiveAchieved and then calls CheckCompletion. The
 * closing pages run from CompleteEnc to CompleteEnc1, whose callback completes the quest. Page
 * callbacks hold the quest weakly, so a page that outlives its quest returns null instead of
 * touching it.
 */
#include "quests/contracts/Quest_CounterRecon.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_CounterRecon_Loc1.h"
#include "quests/contracts/Quest_CounterRecon_Loc2.h"

namespace Korvane {

// Must run once for each camp and before CheckCompletion: the first camp takes the count from 2 to
// 1, the second from 1 to 0.
void Quest_CounterRecon::ObjectiveAchieved() {
    objective1 -= 1;
}

void Quest_CounterRecon::CheckCompletion() {
    CompleteWhenCounted(false);
}

std::string Quest_CounterRecon::GetName() {
    return "Counter Reconnaissance";
}
std::string Quest_CounterRecon::GetFaction() {
    return GetFac1Name();
}
std::string Quest_CounterRecon::GetDesp() {
    const std::string side = GetFac1Name();
    // Picks the article by name: "An Alliance territory", but "A Federation territory". The
    // std::string around it is needed because two plain character pointers cannot be joined with
    // +.
    return std::string(side == "Alliance" ? "An" : "A") + " " + side +
           " territory is under threat from potential " + GetFac2Name() + " invasion. " + "The " +
           side + " is asking for your assistance.";
}
std::string Quest_CounterRecon::GetObjectiveDesp() {
    return "Investigate the unknown warbands. Neutralize them if they are " + GetFac2Name() + "'s.";
}
std::int32_t Quest_CounterRecon::GetRewardCredits() {
    // Credits are paid only when the reward type is -1; with another type this returns 0 in place
    // of the 280 set in the constructor.
    if (GetRewardType() != -1) return 0;
    return rewardCredit;
}
std::int32_t Quest_CounterRecon::GetLocCountH() {
    return 5;
}
std::int32_t Quest_CounterRecon::GetLocCountV() {
    return 2;
}
std::int32_t Quest_CounterRecon::GetPOICount() {
    // Rolled on each call, so two calls can give different numbers; a caller that needs a stable
    // count has to keep the first result.
    return RandRange(2, 3);
}
std::int32_t Quest_CounterRecon::GetHostileCount() {
    return 1;
}
std::int32_t Quest_CounterRecon::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_CounterRecon::GetDistressCount() {
    return 1;
}
std::int32_t Quest_CounterRecon::GetProgressCache1() {
    return objective1;
}
// Puts back the same countdown that GetProgressCache1 hands out, so a contract with one camp done
// resumes at 1, not at the starting 2.
void Quest_CounterRecon::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}

Contract::Targets Quest_CounterRecon::GetTargets() {
    // The ids 0 and 1 are the ones PopulateEncounterList gives its two encounters, so the two
    // lists have to change together.
    return {{0, 1}, 2};
}

void Quest_CounterRecon::StartObjectives() {
    objective1 = 2;
}

void Quest_CounterRecon::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_CounterRecon_Loc1>(0),
                     std::make_shared<Quest_CounterRecon_Loc2>(1)};
}

Quest::NodePtr Quest_CounterRecon::GetInitNode() {
    text =
        "I have another job for you, captain. We have reports of two unknown warbands setting "
        "up a base in this sector. ";
    text += "We suspect they are " + GetFac2Name() + " reconnaissance team. ";
    text +=
        "Their presence here is a threat to the defence of the whole area.\n\n"
        "Investigate, and neutralise them if they pose any threat.";
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    // weak_from_this gives a pointer to the base Quest, so it is cast back to reach NextNode.
    // Casting an expired, null pointer gives null again, which is why one test after the cast is
    // enough.
    node->AddChoice(EChoice("Got it")).callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_CounterRecon>(self.lock());
        return quest ? quest->NextNode() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_CounterRecon::NextNode() {
    text = "Good, your targets last known position has been uploaded to your map.\n\nGood hunting!";
    return ENode::QN(text, GetFacPortrait(), 0);
}

Quest::NodePtr Quest_CounterRecon::CompleteEnc(std::int32_t /*nodeID*/) {
    text = "That's all the objectives secured. Time to report back to " + GetFac1Name() + " HQ.";
    NodePtr node = ENode::QN(text);
    // Only leads on to the second page; the quest is not completed until that page's callback
    // runs.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_CounterRecon>(self.lock());
        return quest ? quest->CompleteEnc1() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_CounterRecon::CompleteEnc1() {
    text = "So the intel we gathered is right after all? Good job neutralizing the threat.\n\n";
    text += "This should help bolster our defence effort in the area against any upcoming " +
            GetFac2Name() + " attack.\n\n";
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    // CompleteQuest is reached through the base pointer, so no cast is needed here. Returning null
    // ends the chain of pages.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
