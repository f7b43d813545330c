/*
 * Tracks two locations through a pair of shared counters and tells the briefing and the debrief as
 * chains of pages. StartObjectives sets the counters, the location encounters change them through
 * the static methods, and CheckCompletion follows each change. Every page that leads on to another
 * builds it in a callback, so text and counters are read at the moment the player gets there. The
 * last debrief page closes the contract with CompleteQuest.
 */
#include "quests/contracts/Quest_DestroyAllianceBase.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_DestroyAllianceBase_Loc1.h"
#include "quests/contracts/Quest_DestroyAllianceBase_Loc2.h"

namespace Korvane {

void Quest_DestroyAllianceBase::ObjectiveAchieved() {
    // There is no floor at zero, so each location may be counted only once: 2, then 1, then 0.
    objective1 -= 1;
}

void Quest_DestroyAllianceBase::OptionalObjectiveAchieved() {
    // Assigned, not added, so a repeated call leaves it at 1.
    objective2 = 1;
}

void Quest_DestroyAllianceBase::CheckCompletion() {
    CompleteWhenCounted(false);
}

Quest::NodePtr Quest_DestroyAllianceBase::DealtWith(const std::string& txt) {
    NodePtr node = ENode::QN(txt);
    // The count is tied to leaving the page, not to building it. It has to come before
    // CheckCompletion, which would otherwise judge the old number.
    node->callback = []() -> NodePtr {
        ObjectiveAchieved();
        CheckCompletion();
        return nullptr;
    };
    return node;
}

std::string Quest_DestroyAllianceBase::GetName() {
    return "Operation Foxhound";
}
std::string Quest_DestroyAllianceBase::GetFaction() {
    return "Federation";
}
std::string Quest_DestroyAllianceBase::GetDesp() {
    return "Search and neutralize some covert Alliance bases in the area.";
}
std::string Quest_DestroyAllianceBase::GetObjectiveDesp() {
    return "Locate and destroy the Alliance bases on the marked locations in starmap";
}
std::int32_t Quest_DestroyAllianceBase::GetLocCountH() {
    return 5;
}
std::int32_t Quest_DestroyAllianceBase::GetLocCountV() {
    return 2;
}
std::int32_t Quest_DestroyAllianceBase::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_DestroyAllianceBase::GetHostileCount() {
    return 1;
}
std::int32_t Quest_DestroyAllianceBase::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_DestroyAllianceBase::GetDistressCount() {
    return 1;
}
std::int32_t Quest_DestroyAllianceBase::GetProgressCache1() {
    // Slot 1 carries objective1 and slot 2 objective2. The setters must keep the same pairing, or
    // the values come back swapped.
    return objective1;
}
std::int32_t Quest_DestroyAllianceBase::GetProgressCache2() {
    return objective2;
}
void Quest_DestroyAllianceBase::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_DestroyAllianceBase::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

Contract::Targets Quest_DestroyAllianceBase::GetTargets() {
    // These are the ids handed out in PopulateEncounterList, and the 2 agrees with the starting
    // value of objective1. A further location would need all three places changed.
    return {{0, 1}, 2};
}

void Quest_DestroyAllianceBase::StartObjectives() {
    objective1 = 2;
    objective2 = 0;
}

void Quest_DestroyAllianceBase::PopulateEncounterList() {
    // Each id equals the encounter's position in the list, so the order here matters.
    encounterList = {std::make_shared<Quest_DestroyAllianceBase_Loc1>(0),
                     std::make_shared<Quest_DestroyAllianceBase_Loc2>(1)};
}

Quest::NodePtr Quest_DestroyAllianceBase::GetInitNode() {
    text =
        "For weeks now raiders have been harassing our convoys in this area. We suspect they "
        "are Alliance forces in disguise, operating out of two bases on Alliance colonies, "
        "hidden among the civilians.\n\n"
        "We have not pinpointed the exact locations yet. Your mission is to find those bases, "
        "destroy them and neutralize any hostiles you find there.";
    NodePtr node = ENode::QN(text, PortraitDB::GetFederation(), 0);
    // Callbacks hold the quest weakly, so a page does not keep it alive; once the quest is gone,
    // lock gives null and the callback returns no further page. The pointer is to the base type,
    // hence the cast before this class's own pages can be called.
    const std::weak_ptr<Quest> self = weak_from_this();
    // The question leads through two more pages and the acknowledgement through one. Neither path
    // touches the counters.
    node->AddChoice(EChoice("What about collateral damage on the civilians?")).callback =
        [self]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DestroyAllianceBase>(self.lock());
        return quest ? quest->AskCollateral() : nullptr;
    };
    node->AddChoice(EChoice("It'll be done")).callback = [self]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DestroyAllianceBase>(self.lock());
        return quest ? quest->Acknowledge() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_DestroyAllianceBase::AskCollateral() {
    text =
        "The Federation officer looks baffled by the question. After a while he answers, in a "
        "slightly sarcastic tone.";
    // This page has no portrait because it is narration; the officer's own words follow from the
    // callback.
    NodePtr node = ENode::QN(text);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DestroyAllianceBase>(self.lock());
        return quest ? quest->AnswerCollateral() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_DestroyAllianceBase::AnswerCollateral() {
    text =
        "Of course we want to avoid that. I trust you will keep the collateral damage to a "
        "minimum.\n\nThe locations are marked on your map.";
    return ENode::QN(text, PortraitDB::GetFederation(), 0);
}

Quest::NodePtr Quest_DestroyAllianceBase::Acknowledge() {
    text = "The locations are marked on your map. Get to it. It's time for some payback.";
    return ENode::QN(text, PortraitDB::GetFederation(), 0);
}

Quest::NodePtr Quest_DestroyAllianceBase::CompleteEnc(std::int32_t /*nodeID*/) {
    text = "You report back to your Federation contact. Before long you receive a message.";
    NodePtr node = ENode::QN(text);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DestroyAllianceBase>(self.lock());
        return quest ? quest->CompleteEnc2() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_DestroyAllianceBase::CompleteEnc2() {
    text =
        "I have read your report. Good work; that should teach those Alliance rats not to "
        "play pirate with our convoys.\n\n";
    // Troops sent into the plant leave objective2 at 1 and add this paragraph. If both locations
    // were destroyed from range it is still 0, and the text goes straight to the farewell.
    if (objective2 >= 1) {
        text +=
            "I regret that the intel on the second base turned out to be bogus. We will look "
            "into how that happened.\n\n";
    }
    text += "Until next time, captain.";
    NodePtr node = ENode::QN(text, PortraitDB::GetFederation(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // CompleteQuest is reached through the base pointer, so no cast is needed here.
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
