/*
 * Runs a sweep contract in which each location of the sector is one encounter. Launch marks the
 * locations with encounter ids and sets the counters, and PopulateEncounterList builds the
 * encounters for those ids. The encounters report back through Cleared and then CheckCompletion.
 * Once no location remains, CompleteEnc supplies the debrief, whose continuation completes the
 * quest. The two counters are static, so an encounter can update them without holding the quest
 * object.
 */
#include "retired/quests/Quest_ScanAndClearBandit.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_ScanAndClearBandit_.h"
#include "retired/quests/Quest_ScanAndClearBandit_Battle1.h"
#include "retired/quests/Quest_ScanAndClearBandit_Battle2.h"
#include "retired/quests/Quest_ScanAndClearBandit_Battle3.h"
#include "starmap/SMControl.h"

#include <algorithm>
#include <memory>

namespace Korvane {

std::int32_t Quest_ScanAndClearBandit::groupRemained =
    content::StartValue(groupRemained, std::int32_t{0});
std::int32_t Quest_ScanAndClearBandit::groupDestroyed =
    content::StartValue(groupDestroyed, std::int32_t{0});

Quest_ScanAndClearBandit::Quest_ScanAndClearBandit(std::int32_t id) : RetiredQuestInPlay(id) {
    rewardCredit = 300;
}

std::string Quest_ScanAndClearBandit::GetName() {
    return "Law and Order";
}
std::string Quest_ScanAndClearBandit::GetFaction() {
    return "Federation";
}
std::string Quest_ScanAndClearBandit::GetDesp() {
    return std::string(
               "The lack of federation forces has turned this area into a haven for "
               "criminals.") +
           "The federation is looking for a willing party to go in and do some clean-up.";
}
std::string Quest_ScanAndClearBandit::GetObjectiveDesp() {
    return std::string("scan all location and neutralize any hostile encounter\n\n") + " - " +
           std::to_string(groupRemained) + " remaining" + QuestManager::GetTimerDesp();
}
std::int32_t Quest_ScanAndClearBandit::GetLocCountH() {
    return 4;
}
std::int32_t Quest_ScanAndClearBandit::GetLocCountV() {
    return 2;
}

void Quest_ScanAndClearBandit::Launch() {
    SetInstance();
    count += 1;
    // The counters are static and outlive the quest object, so values from an earlier run have to
    // be cleared here.
    groupRemained = 0;
    groupDestroyed = 0;
    // Every location in a random order: the first three drawn hide the groups 0 to 2, the rest
    // scan all clear (3).
    const std::int32_t locations = SMControl::GetLocationCount();
    // Asking for as many draws as there are candidates gives a full shuffle of the location
    // indices. With 8 locations, draws 0, 1 and 2 get the groups and draws 3 to 7 get id 3; with
    // only 2 locations, group 2 would not be placed.
    const std::vector<std::int32_t> order = DrawDistinct(LocationsFrom(0), locations, GetName());
    for (std::size_t i = 0; i < order.size(); ++i)
        MarkLocation(order[i], std::min(static_cast<std::int32_t>(i), 3));
    // Counts the locations that scan clear as well as the hostile ones, because each kind of
    // encounter calls Cleared once. Counting just the groups would end the contract too early.
    groupRemained = locations;
    // The welcome text says that the locations are already marked, so it comes after the marking
    // loop.
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_ScanAndClearBandit::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    node->AddText(
        "Welcome, captain. This area has become a hotbed for criminals, and I'm glad the "
        "federation finally took my report seriously.");
    node->AddText(
        "The job is simple: scan the marked locations and detain any party flagged by the "
        "federation's database. Be warned, some of them are heavily armed.");
    node->AddText("Those locations has been marked on your starmap.\n\nHappy Hunting!");
    return node;
}

bool Quest_ScanAndClearBandit::IsAvailable() {
    return true;
}

// Cache 1 is the remaining count and cache 2 the destroyed count, in the getters and the setters
// alike. If one side were swapped, a value read out and written back would land in the wrong
// counter.
std::int32_t Quest_ScanAndClearBandit::GetProgressCache1() {
    return groupRemained;
}
std::int32_t Quest_ScanAndClearBandit::GetProgressCache2() {
    return groupDestroyed;
}
void Quest_ScanAndClearBandit::SetProgressCache1(std::int32_t val) {
    groupRemained = val;
}
void Quest_ScanAndClearBandit::SetProgressCache2(std::int32_t val) {
    groupDestroyed = val;
}

// The constructor arguments are the encounter ids that Launch puts on the locations, and they
// equal the positions in the list. Adding a group means changing the cap of 3 in Launch too.
void Quest_ScanAndClearBandit::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_ScanAndClearBandit_Battle1>(0),
                     std::make_shared<Quest_ScanAndClearBandit_Battle2>(1),
                     std::make_shared<Quest_ScanAndClearBandit_Battle3>(2),
                     std::make_shared<Quest_ScanAndClearBandit_>(3)};
}

// The text depends on the number of groups destroyed: three or more, none, or one or two in the
// last branch. The outcome does not, as the contract completes successfully even with no group
// destroyed.
Quest::NodePtr Quest_ScanAndClearBandit::CompleteEnc(std::int32_t /*nodeID*/) {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    if (groupDestroyed >= 3) {
        node->AddText("You got every last one of them, captain. The federation is delighted.");
        node->AddText(
            "This brings the contract to a conclusion. We have decided to pay you a bonus for a "
            "excellent work.");
    } else if (groupDestroyed < 1) {
        node->AddText(
            "A few skirmishes without much to show for them, but it should still send a message "
            "about the federation's intention.");
        node->AddText("This brings the contract to a conclusion. Well done!");
    } else {
        node->AddText(
            "You have swept most of the area, captain. The federation is more than happy with "
            "the result.");
        node->AddText(
            "This brings the contract to a conclusion. Well done!\n\nThere's a small bonus with "
            "your payment as our gratitude.");
    }
    // The page holds the quest weakly, so it does not keep it alive. If the quest is gone when the
    // page is continued, nothing is completed.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

// Two groups destroyed give 120 and all three give 180; with none the extra is 0, which matches
// the debrief that mentions no bonus.
std::int32_t Quest_ScanAndClearBandit::GetRewardCreditsEX() {
    return groupDestroyed * 60;
}

// Must run exactly once for each location. A second call for the same one would bring the debrief
// while another location is still open, and with success set it would also raise the bonus.
void Quest_ScanAndClearBandit::Cleared(bool success) {
    groupRemained -= 1;
    if (success) groupDestroyed += 1;
}

// Tests for less than one rather than exactly zero, so a count that has dropped below zero still
// completes the contract.
void Quest_ScanAndClearBandit::CheckCompletion() {
    CompleteWhen(groupRemained < 1);
}

}  // namespace Korvane
