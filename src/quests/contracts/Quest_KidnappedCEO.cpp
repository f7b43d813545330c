/*
 * Runs a contract with one destination and two endings. objective1 starts at 0 and becomes 1 only
 * through ObjectiveAchieved, and CompleteEnc reads it to choose between a satisfied message and a
 * dismayed one. The pages are linked by callbacks that hold the quest weakly, and both endings
 * finish with CompleteQuest.
 */
#include "quests/contracts/Quest_KidnappedCEO.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_KidnappedCEO_Dest.h"

namespace Korvane {

void Quest_KidnappedCEO::ObjectiveAchieved() {
    // A flag and not a count: it is assigned, so calling it twice changes nothing.
    objective1 = 1;
}

void Quest_KidnappedCEO::CheckCompletion() {
    // This does not look at objective1, so the contract can also end with the flag still at 0. For
    // the satisfied ending, ObjectiveAchieved must have been called before this.
    CompleteNow();
}

std::string Quest_KidnappedCEO::GetName() {
    return "Kidnapped CEO";
}
std::string Quest_KidnappedCEO::GetDesp() {
    return "You are required to handle a rather delicate situation involve a kidnapping";
}
std::string Quest_KidnappedCEO::GetObjectiveDesp() {
    return "Find and neutralize the kidnapper along with the hostage";
}
std::int32_t Quest_KidnappedCEO::GetLocCountH() {
    return 4;
}
std::int32_t Quest_KidnappedCEO::GetLocCountV() {
    return 2;
}
std::int32_t Quest_KidnappedCEO::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_KidnappedCEO::GetHostileCount() {
    return 1;
}
std::int32_t Quest_KidnappedCEO::GetCivilianCount() {
    return RandRange(4, 6);
}
std::int32_t Quest_KidnappedCEO::GetDistressCount() {
    return 1;
}

Contract::Targets Quest_KidnappedCEO::GetTargets() {
    // The single target is id 0, the one given to the destination in PopulateEncounterList.
    return {{0}, 1};
}

void Quest_KidnappedCEO::StartObjectives() {
    // Starting from 0 makes the dismayed ending the default.
    objective1 = 0;
}

void Quest_KidnappedCEO::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_KidnappedCEO_Dest>(0)};
}

namespace {

// Keeps the portrait the same on all pages where Westman speaks. Narration, such as the report in
// CompleteEnc, calls ENode::QN directly and shows none.
Quest::NodePtr WestmanPage(const std::string& text) {
    return ENode::QN(text, PortraitDB::GetWest(), 0);
}

}  // namespace

Quest::NodePtr Quest_KidnappedCEO::GetInitNode() {
    text =
        "A friend of mine has asked me for a favour, and I thought of you.\n\n"
        "A pirate gang has kidnapped the chief executive of a corporation and is demanding a "
        "large ransom. Some members of the board would rather see him gone, and they see their "
        "chance. The kidnappers have been tracked to this region.\n\n"
        "Find them and destroy them. No survivors, and that includes the hostage.";
    NodePtr node = WestmanPage(text);
    // The second page is built only when the choice is taken. If the quest no longer exists by
    // then, the callback returns null and no page follows.
    node->AddChoice(EChoice("Got it")).callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_KidnappedCEO>(self.lock());
        return quest ? quest->NextNode1() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_KidnappedCEO::NextNode1() {
    text = "Good. I know you won't let me down.";
    return WestmanPage(text);
}

Quest::NodePtr Quest_KidnappedCEO::CompleteEnc(std::int32_t /*nodeID*/) {
    // Taken once here because the callbacks of both endings capture it.
    const std::weak_ptr<Quest> self = weak_from_this();
    // With the flag at 1 a single page closes the contract. With 0 the player first sees the
    // report as narration, and CompleteEnc2 then gives the reply and closes it.
    if (objective1 == 1) {
        text =
            "I hear the job is done. I will pass the news on to my friend.\n\n"
            "You have earned your pay.";
        NodePtr node = WestmanPage(text);
        node->callback = [self]() -> NodePtr {
            if (auto quest = self.lock()) quest->CompleteQuest(true);
            return nullptr;
        };
        return node;
    }
    text =
        "You report back to Westman. He listens to what you did at the hideout without a word, "
        "and he looks slightly dismayed.";
    NodePtr node = ENode::QN(text);
    node->callback = [self]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_KidnappedCEO>(self.lock());
        return quest ? quest->CompleteEnc2() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_KidnappedCEO::CompleteEnc2() {
    text =
        "Well, credits are credits, I suppose. But don't do that again: a bad reputation does "
        "nobody any good out here.\n\n"
        "I will try to smooth things over with my contact.";
    NodePtr node = WestmanPage(text);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // The same true is passed as in the satisfied ending, so the contract does not count as
        // failed when the order was not carried out.
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
