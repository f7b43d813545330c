/*
 * Supplies a contract's fixed settings, its progress counters and its conversations. The briefing
 * is a chain of four nodes, each built only when the callback of the one before it runs.
 * objective1 carries the outcome: ObjectiveAchieved sets it, and ObjectivesMet and CompleteEnc
 * read it. Every node builder overwrites the shared text member before making its node.
 */
#include "quests/contracts/Quest_Assasination.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_Assasination_Loc1.h"

namespace Korvane {

void Quest_Assasination::ObjectiveAchieved() {
    // Set rather than incremented, so repeated reports still leave the count at 1.
    objective1 = 1;
}

void Quest_Assasination::CheckCompletion() {
    // Does not look at objective1; success is tested separately, in ObjectivesMet and CompleteEnc.
    CompleteNow();
}

std::string Quest_Assasination::GetName() {
    return "A Mild Inconvenience";
}
std::string Quest_Assasination::GetFaction() {
    return "Anonymous";
}
std::string Quest_Assasination::GetDesp() {
    return "Confidential. You will be briefed further once you accepted the contract. ";
}
std::string Quest_Assasination::GetObjectiveDesp() {
    return "Assassinate the Federation agent in the marked location";
}
std::int32_t Quest_Assasination::GetLocCountH() {
    return 4;
}
std::int32_t Quest_Assasination::GetLocCountV() {
    return 3;
}
std::int32_t Quest_Assasination::GetPOICount() {
    // Drawn on each call and not stored, so a caller that needs one steady count must keep the
    // result.
    return RandRange(2, 3);
}
std::int32_t Quest_Assasination::GetHostileCount() {
    return 4;
}
std::int32_t Quest_Assasination::GetCivilianCount() {
    return 10;
}
std::int32_t Quest_Assasination::GetDistressCount() {
    return 1;
}
std::int32_t Quest_Assasination::GetProgressCache1() {
    return objective1;
}
std::int32_t Quest_Assasination::GetProgressCache2() {
    return objective2;
}
void Quest_Assasination::SetProgressCache1(std::int32_t val) {
    // Stored unchecked: any value above 0 makes ObjectivesMet true.
    objective1 = val;
}
void Quest_Assasination::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

Contract::Targets Quest_Assasination::GetTargets() {
    return {{0}, 1};
}

void Quest_Assasination::StartObjectives() {
    // Clears both counters, so saved progress has to be put back after this call, not before it.
    objective1 = 0;
    objective2 = 0;
}

bool Quest_Assasination::ObjectivesMet() {
    return objective1 > 0;
}

void Quest_Assasination::PopulateEncounterList() {
    // Assignment replaces the list, so a repeated call still leaves a single location, newly made.
    encounterList = {std::make_shared<Quest_Assasination_Loc1>(0)};
}

Quest::NodePtr Quest_Assasination::GetInitNode() {
    text =
        "Ah, captain. I have a little job for you, a matter I like to call \"A Mild "
        "Inconvenience\".\n\n"
        "My people help an arms maker in Federation space move its shipments into Alliance "
        "space, past the Federation's arms embargo. An overzealous Federation agent, agent "
        "Vasquez, hinders us at every turn.";
    NodePtr node = ENode::QN(text, PortraitDB::GetRidora(), 0);
    // The node holds the quest weakly, so it does not keep the quest alive; if the quest is gone,
    // the callback returns null. This needs the quest to be owned by a shared_ptr, as
    // weak_from_this is otherwise empty. The cast restores this class's type to reach
    // GetSecondNode.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_Assasination>(self.lock());
        return quest ? quest->GetSecondNode() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_Assasination::GetSecondNode() {
    text =
        "Normally I would pay someone higher up to rein him in. But this conflict has made "
        "things chaotic, and chaos also opens a chance. You are just the right help for it.";
    NodePtr node = ENode::QN(text, PortraitDB::GetRidora(), 0);
    // Here the callback sits on the choice, not on the node, so the next part follows from picking
    // that answer.
    node->AddChoice(EChoice("What do you need me to do?")).callback =
        [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_Assasination>(self.lock());
        return quest ? quest->GetThirdNode() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_Assasination::GetThirdNode() {
    text =
        "I want it ended. Who knows, Vasquez might be unlucky enough to die in an Alliance "
        "attack. These things happen in a war.\n\n";
    text += "Boy, how I wish his luck would run out.";
    NodePtr node = ENode::QN(text, PortraitDB::GetRidora(), 0);
    node->AddChoice(EChoice("I understand")).callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_Assasination>(self.lock());
        return quest ? quest->GetFourthNode() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_Assasination::GetFourthNode() {
    text =
        "Good. I've uploaded all the details to your computer. I would appreciate it if no one "
        "ever finds out what happened.\n\nLet me know when it's done.";
    // No choice or callback is attached, so the briefing chain ends here.
    return ENode::QN(text, PortraitDB::GetRidora(), 0);
}

Quest::NodePtr Quest_Assasination::CompleteEnc(std::int32_t /*nodeID*/) {
    // The wording is fixed when the node is built, while the result passed to CompleteQuest is
    // worked out when the callback runs. Both draw the line between 0 and 1.
    if (objective1 < 1) {
        text = "Captain. I've heard of what happened.\n\n";
        text += "I've to say I'm very, very disappointed. ";
    } else {
        text = "Captain. I've got the news.\n\nA very fine job you did there.";
    }
    NodePtr node = ENode::QN(text, PortraitDB::GetRidora(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // CompleteQuest is called through the locked pointer as it is, without the cast the
        // briefing nodes need. Null is returned either way, as no node follows.
        if (auto quest = self.lock()) quest->CompleteQuest(objective1 > 0);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
