/*
 * Counts three drops down and pays for the packages brought back. Each location ends in Resolved,
 * whose continuation lowers objective1, raises objective2 if the package was saved, and then
 * checks the contract. The debrief takes two pages and completes with success however many
 * packages were lost. The countdown relies on each drop reaching Resolved once.
 */
#include "quests/contracts/Quest_CollectDeadDrop.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_CollectDeadDrop_Loc1.h"
#include "quests/contracts/Quest_CollectDeadDrop_Loc2.h"
#include "quests/contracts/Quest_CollectDeadDrop_Loc3.h"

namespace Korvane {

// Runs for a lost drop too, since that one is also resolved. With two packages saved and one lost,
// objective1 goes from 3 to 0 and objective2 ends at 2.
void Quest_CollectDeadDrop::ObjectiveAchieved(bool success) {
    objective1 -= 1;
    if (success) objective2 += 1;
}

void Quest_CollectDeadDrop::CheckCompletion() {
    CompleteWhenCounted();
}

std::string Quest_CollectDeadDrop::GetName() {
    return "Dead Drop";
}
std::string Quest_CollectDeadDrop::GetFaction() {
    return GetFac1Name();
}
std::string Quest_CollectDeadDrop::GetDesp() {
    return "Confidential. You will be briefed further once you accepted the contract. ";
}
std::string Quest_CollectDeadDrop::GetObjectiveDesp() {
    return "Collect dead drop located in all the marked locations in starmap";
}
std::int32_t Quest_CollectDeadDrop::GetRewardCreditsEX() {
    // Two packages give 100, all three give 150, and none gives 0.
    return objective2 * 50;
}
std::int32_t Quest_CollectDeadDrop::GetLocCountH() {
    return 4;
}
std::int32_t Quest_CollectDeadDrop::GetLocCountV() {
    return 3;
}
std::int32_t Quest_CollectDeadDrop::GetPOICount() {
    return RandRange(3, 6);
}
std::int32_t Quest_CollectDeadDrop::GetHostileCount() {
    return 3;
}
std::int32_t Quest_CollectDeadDrop::GetCivilianCount() {
    return 6;
}
std::int32_t Quest_CollectDeadDrop::GetDistressCount() {
    return RandRange(2, 3);
}
// Slot 1 carries the drops left and slot 2 the packages collected. The setters below keep the same
// pairing; changing one side alone would mix up the counts when values are read and written back.
std::int32_t Quest_CollectDeadDrop::GetProgressCache1() {
    return objective1;
}
std::int32_t Quest_CollectDeadDrop::GetProgressCache2() {
    return objective2;
}
void Quest_CollectDeadDrop::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_CollectDeadDrop::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

Contract::Targets Quest_CollectDeadDrop::GetTargets() {
    // These three ids, the places in PopulateEncounterList and the starting value of objective1
    // have to agree, because each resolved drop takes one off the count.
    return {{0, 1, 2}, 3};
}

void Quest_CollectDeadDrop::StartObjectives() {
    // Static methods change both counters, so their values can outlast one contract object and
    // have to be set afresh.
    objective1 = 3;
    objective2 = 0;
}

void Quest_CollectDeadDrop::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_CollectDeadDrop_Loc1>(0),
                     std::make_shared<Quest_CollectDeadDrop_Loc2>(1),
                     std::make_shared<Quest_CollectDeadDrop_Loc3>(2)};
}

Quest::NodePtr Quest_CollectDeadDrop::GetInitNode() {
    text =
        "Thank you for taking the contract, captain. We have a few dead drops that need picking "
        "up. It should be an easy job, but be careful. ";
    text += "The " + GetFac2Name() + " has been keeping a close watch on our activities recently.";
    text +=
        "\n\nOur operator has uploaded the package information and the drop locations to your "
        "ship. Good luck.";
    return ENode::QN(text, GetFacPortrait(), 0);
}

Quest::NodePtr Quest_CollectDeadDrop::Resolved(const std::string& txt, bool success) {
    NodePtr node = ENode::QN(txt);
    // The counters change when the player continues, not when the page is built. Counting comes
    // before the check, so the last drop is included in it.
    node->callback = [success]() -> NodePtr {
        ObjectiveAchieved(success);
        CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest::NodePtr Quest_CollectDeadDrop::CompleteEnc(std::int32_t /*nodeID*/) {
    text = "Having collected all packages, you hand them in and inform the " + GetFac1Name() +
           " about your encounter with the " + GetFac2Name() + ".";
    NodePtr node = ENode::QN(text);
    // The second page is built only on continuing. The weak pointer lets the contract go in the
    // meantime, and then no page follows.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_CollectDeadDrop>(self.lock());
        return quest ? quest->CompleteEnc1() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_CollectDeadDrop::CompleteEnc1() {
    text = "Just as we suspected, the " + GetFac2Name() + " had caught wind of our operation. ";
    // Only the full set earns this praise, but the extra pay goes by package, so one or two still
    // add 50 or 100.
    if (objective2 >= 3) {
        text +=
            "Still, you got every one of the packages to us. Well done; you will find a little "
            "extra in your payment.";
    } else {
        text += "Thank you for doing what you could. That concludes our business for now.";
    }
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
