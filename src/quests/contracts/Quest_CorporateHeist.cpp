/*
 * Runs a contract over two compounds that share one encounter. ObjectiveAchieved counts an attempt
 * and adds the device gained, CheckCompletion follows it, and CompleteEnc closes the contract with
 * success. How well the attempts went shows only in the extra pay. The briefing takes two pages,
 * the second built by the first one's continuation.
 */
#include "quests/contracts/Quest_CorporateHeist.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_CorporateHeist_Loc1.h"

namespace Korvane {

// success is added as a number, so it has to be 1 for a secured device and 0 for a failed attempt.
// One of each takes objective1 from 2 to 0 and leaves objective2 at 1.
void Quest_CorporateHeist::ObjectiveAchieved(std::int32_t success) {
    objective1 -= 1;
    objective2 += success;
}

void Quest_CorporateHeist::CheckCompletion() {
    // Call it after ObjectiveAchieved, so that the attempt just made is already counted.
    CompleteWhenCounted(false);
}

std::string Quest_CorporateHeist::GetName() {
    return "Corporate Heist";
}
std::string Quest_CorporateHeist::GetFaction() {
    return "Anonymous";
}
std::string Quest_CorporateHeist::GetDesp() {
    return "Break into some high-security compound to secure valuable prototype device from "
           "high-security compound.";
}
std::string Quest_CorporateHeist::GetObjectiveDesp() {
    return "Break in and secure the prototype device in the marked location in starmap";
}
std::int32_t Quest_CorporateHeist::GetRewardCreditsEX() {
    // Both devices give 100, one gives 50, and none gives 0.
    return objective2 * 50;
}
std::int32_t Quest_CorporateHeist::GetLocCountH() {
    return 4;
}
std::int32_t Quest_CorporateHeist::GetLocCountV() {
    return 3;
}
std::int32_t Quest_CorporateHeist::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_CorporateHeist::GetHostileCount() {
    return 4;
}
std::int32_t Quest_CorporateHeist::GetCivilianCount() {
    return 10;
}
std::int32_t Quest_CorporateHeist::GetDistressCount() {
    return 1;
}
std::int32_t Quest_CorporateHeist::GetProgressCache1() {
    return objective1;
}
std::int32_t Quest_CorporateHeist::GetProgressCache2() {
    return objective2;
}
void Quest_CorporateHeist::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_CorporateHeist::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

Contract::Targets Quest_CorporateHeist::GetTargets() {
    // Id 0 stands here twice because both compounds use the single entry of PopulateEncounterList.
    // That encounter can be played two times in one contract and must not rely on being fresh.
    return {{0, 0}, 2};
}

void Quest_CorporateHeist::StartObjectives() {
    // Has to match the number of target ids above, since each attempt takes one off.
    objective1 = 2;
    objective2 = 0;
}

void Quest_CorporateHeist::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_CorporateHeist_Loc1>(0)};
}

Quest::NodePtr Quest_CorporateHeist::GetInitNode() {
    text =
        "A man contacts you without giving his name. He claims to represent a big biotech "
        "corporation, and he has a contract for you.\n\n"
        "His client wants a hit on two industrial compounds in this area. They belong to a tech "
        "company that is relatively new to the scene, and each holds a new prototype proton "
        "modulator. Find the devices and secure them; another team will collect them from "
        "you.";
    NodePtr node = ENode::QN(text);
    // A weak pointer keeps the page from holding the contract alive; if the contract is gone, the
    // briefing ends here.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_CorporateHeist>(self.lock());
        return quest ? quest->GetSecondNode() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_CorporateHeist::GetSecondNode() {
    text =
        "The target company has powerful financial backing, and it has put heavy security on "
        "both sites. Expect heavy resistance.\n\n"
        "Should it think a device compromised, it will move it elsewhere at once. You have only "
        "one shot at each site.";
    return ENode::QN(text);
}

Quest::NodePtr Quest_CorporateHeist::CompleteEnc(std::int32_t /*nodeID*/) {
    // Neither the thanks nor the success depends on objective2. With no device secured the
    // contract still completes, only without the extra pay.
    text = "With the task completed you report back to your employer. ";
    text +=
        "He informs you that his organization is very pleased with the outcome of the "
        "mission.\n\nThe job's done.";
    NodePtr node = ENode::QN(text);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
