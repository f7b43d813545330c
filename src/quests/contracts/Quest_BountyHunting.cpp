/*
 * Holds a contract that turns on a single battle: a briefing, one target and a debrief chosen by
 * the result. StartObjectives zeroes objective1, a win at the outpost sets it to 1, and
 * CompleteEnc reads it to pick failure or success. A lost battle calls CheckCompletion as well, so
 * a zero at the debrief means defeat, not unfinished work.
 */
#include "quests/contracts/Quest_BountyHunting.h"

#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_BountyHunting_Loc1.h"

namespace Korvane {

void Quest_BountyHunting::ObjectiveAchieved() {
    objective1 = 1;
}

void Quest_BountyHunting::CheckCompletion() {
    CompleteNow();
}

std::string Quest_BountyHunting::GetName() {
    return "Bounty Hunting";
}
std::string Quest_BountyHunting::GetFaction() {
    return "Federation";
}
std::string Quest_BountyHunting::GetDesp() {
    return "A notorious crew has been spotted in the area. Bring them in dead or alive.";
}
std::string Quest_BountyHunting::GetObjectiveDesp() {
    return "Confront Blackhand. Apprehend or neutralize the gang";
}
std::int32_t Quest_BountyHunting::GetLocCountH() {
    return 5;
}
std::int32_t Quest_BountyHunting::GetLocCountV() {
    return 2;
}
std::int32_t Quest_BountyHunting::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_BountyHunting::GetHostileCount() {
    return 1;
}
std::int32_t Quest_BountyHunting::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_BountyHunting::GetDistressCount() {
    return 1;
}

Contract::Targets Quest_BountyHunting::GetTargets() {
    return {{0}, 1};
}

void Quest_BountyHunting::StartObjectives() {
    // The static ObjectiveAchieved writes objective1 without an object, so the value is not tied
    // to one contract. Without this reset an earlier win could carry over.
    objective1 = 0;
}

void Quest_BountyHunting::PopulateEncounterList() {
    // The 0 is the encounter's place in this list and has to match the id in GetTargets.
    encounterList = {std::make_shared<Quest_BountyHunting_Loc1>(0)};
}

Quest::NodePtr Quest_BountyHunting::GetInitNode() {
    text.clear();
    // An introduction page, when there is one, is returned in place of the briefing.
    if (NodePtr intro = IntroductionFirst(true)) return intro;
    text =
        "You must have heard of Blackhand. The gang is behind a whole series of high-profile "
        "heists, and every one of them has made a fool of the Federation.\n\n"
        "An informer of ours has tracked them to a small outpost in this section. Take them "
        "down and bring their leader back to us, dead or alive. I am uploading the location to "
        "your ship now.\n\n"
        "Get it done.";
    return ENode::QN(text, PortraitDB::GetFederation(), 0);
}

Quest::NodePtr Quest_BountyHunting::CompleteEnc(std::int32_t /*nodeID*/) {
    // Held weakly so that a page does not keep the contract alive. If the contract is gone when
    // the player continues, the callbacks do nothing.
    const std::weak_ptr<Quest> self = weak_from_this();
    if (objective1 < 1) {
        text = "Well, shit happens I guess. We will get them someday.";
        NodePtr node = ENode::QN(text, PortraitDB::GetFederation(), 0);
        node->callback = [self]() -> NodePtr {
            if (auto quest = self.lock()) quest->CompleteQuest(false);
            return nullptr;
        };
        return node;
    }
    text = "So you have got them. Excellent work. ";
    text += "I'll send in a team for the cleanup.\n\n";
    text += "Your work here is done.";
    text += OneMoreThing();
    NodePtr node = ENode::QN(text, PortraitDB::GetFederation(), 0);
    node->callback = [self]() -> NodePtr {
        // Casting an empty pointer gives an empty pointer, so the one test below covers a contract
        // that is gone.
        const auto quest = std::static_pointer_cast<Quest_BountyHunting>(self.lock());
        return quest ? quest->CompleteOrOfferToJoin(true) : nullptr;
    };
    return node;
}

}  // namespace Korvane
