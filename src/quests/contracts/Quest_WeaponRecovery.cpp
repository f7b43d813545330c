/*
 * Runs a contract in two phases, recovering stolen goods and then delivering them to a depot, with
 * objective1 telling which phase is on. That value selects the objective text and decides which
 * marker Verify puts back. objective2 is separate and only affects the extra pay. The briefing
 * pages run from GetInitNode, through Ask if the player wants it, to Acknowledge; the closing page
 * from CompleteEnc hands over to CompleteOrOfferToJoin.
 */
#include "quests/contracts/Quest_WeaponRecovery.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_WeaponRecovery_Loc1.h"
#include "quests/contracts/Quest_WeaponRecovery_Loc2.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include <vector>

namespace Korvane {

// Sets the flag instead of adding to it, so repeated calls leave the extra pay at 50.
void Quest_WeaponRecovery::ObjectiveAchieved() {
    objective2 = 1;
}

// Called again by Verify in the second phase, so it has to bear repeating: objective1 stays 1, and
// the depot's location is drawn afresh.
void Quest_WeaponRecovery::Phase2() {
    objective1 = 1;
    const std::int32_t far = SMControl::GetFurtherestOrEquivalentLocIdx();
    // Any location but the far one drawn now, the ship's own included; with no other, the far
    // location serves.
    std::vector<std::int32_t> admissible;
    for (std::int32_t i = 0; i < SMControl::GetLocationCount(); ++i)
        if (i != far) admissible.push_back(i);
    // The draw is a place in the list, not a location index. With 5 locations and the far one at
    // 1, the list is {0, 2, 3, 4}, and a draw of 1 gives location 2.
    const std::int32_t idx = admissible.empty()
                                 ? far
                                 : admissible[static_cast<std::size_t>(
                                       GetOption(static_cast<std::int32_t>(admissible.size())))];
    // The 1 is the id of the second encounter in PopulateEncounterList. A null location leaves
    // nothing marked.
    if (SMLocation* depot = SMControl::GetLocation(idx)) depot->SetQuest(1, false);
}

// No objective is tested here, so the caller must be sure the contract is due to end.
void Quest_WeaponRecovery::CheckCompletion() {
    CompleteNow();
}

std::string Quest_WeaponRecovery::GetName() {
    return "Weapon Recovery";
}
std::string Quest_WeaponRecovery::GetFaction() {
    return "Alliance";
}
std::string Quest_WeaponRecovery::GetDesp() {
    return "An Alliance weapon manufacturing plant has been broken in.\n\nHelp them to recover "
           "the stolen caches of weapons.";
}
std::string Quest_WeaponRecovery::GetObjectiveDesp() {
    return objective1 == 0
               ? "Recover the stolen Alliance weapons from the marked location in starmap"
               : "Send the weapons to the Alliance depot in the marked location in starmap";
}
std::int32_t Quest_WeaponRecovery::GetRewardCreditsEX() {
    // objective2 is 0 or 1 as set here, which makes 0 or 50.
    return objective2 * 50;
}
std::int32_t Quest_WeaponRecovery::GetLocCountH() {
    return 4;
}
std::int32_t Quest_WeaponRecovery::GetLocCountV() {
    return 2;
}
std::int32_t Quest_WeaponRecovery::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_WeaponRecovery::GetHostileCount() {
    return 2;
}
std::int32_t Quest_WeaponRecovery::GetCivilianCount() {
    return 5;
}
std::int32_t Quest_WeaponRecovery::GetDistressCount() {
    return 1;
}
// Both values are needed to resume: the first decides the phase, the second whether the extra pay
// was earned.
std::int32_t Quest_WeaponRecovery::GetProgressCache1() {
    return objective1;
}
std::int32_t Quest_WeaponRecovery::GetProgressCache2() {
    return objective2;
}
void Quest_WeaponRecovery::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_WeaponRecovery::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

Contract::Targets Quest_WeaponRecovery::GetTargets() {
    // Id 1 is left out, since Phase2 marks the depot once the goods are recovered.
    return {{0}, 1};
}

// The state is static, so values from an earlier contract would carry over without this.
void Quest_WeaponRecovery::StartObjectives() {
    objective1 = 0;
    objective2 = 0;
}

void Quest_WeaponRecovery::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_WeaponRecovery_Loc1>(0),
                     std::make_shared<Quest_WeaponRecovery_Loc2>(1)};
}

std::int32_t Quest_WeaponRecovery::Verify(std::int32_t /*tgtValue*/) {
    // The argument is ignored and the base check is asked with 1. On a positive result the marker
    // follows the phase: 1 draws a new depot, otherwise id 0 goes on the far location, or nowhere
    // if there is none. The return value is 0 either way.
    if (Quest::Verify(1) > 0) {
        if (objective1 == 1) {
            Phase2();
        } else if (SMLocation* far = SMControl::GetFurtherestOrEquivalentLoc()) {
            far->SetQuest(0, false);
        }
    }
    return 0;
}

Quest::NodePtr Quest_WeaponRecovery::GetInitNode() {
    // A page returned here is shown in place of the briefing, so the text and choices below are
    // not built.
    if (NodePtr intro = IntroductionFirst(false)) return intro;
    text =
        "One of our weapons plants has been broken into. The thieves took several caches of a "
        "new prototype weapon, and that is something the Alliance cannot afford to lose.\n\n"
        "One of the caches carries a tracker, and its signal is not far from you. Retrieve the "
        "caches and send them back to our depot.";
    NodePtr node = ENode::QN(text, PortraitDB::GetAlliance(), 0);
    // Both callbacks copy this weak pointer, so an open page does not keep the quest alive. Each
    // locks it when chosen and returns no page if the quest is gone.
    const std::weak_ptr<Quest> self = weak_from_this();
    node->AddChoice(EChoice("Any idea who's behind it?")).callback = [self]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_WeaponRecovery>(self.lock());
        return quest ? quest->Ask() : nullptr;
    };
    node->AddChoice(EChoice("Consider it done.")).callback = [self]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_WeaponRecovery>(self.lock());
        return quest ? quest->Acknowledge() : nullptr;
    };
    return node;
}

// A side step of one page: its single choice goes to Acknowledge, so both answers to the briefing
// meet there.
Quest::NodePtr Quest_WeaponRecovery::Ask() {
    text =
        "We don't know yet. Whoever they are, they were skilled and left very few traces, so "
        "I doubt it was some local thug.\n\n"
        "We will find out once you track them down.";
    NodePtr node = ENode::QN(text, PortraitDB::GetAlliance(), 0);
    node->AddChoice(EChoice("Consider it done")).callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_WeaponRecovery>(self.lock());
        return quest ? quest->Acknowledge() : nullptr;
    };
    return node;
}

// The last briefing page; no choice or callback is added here, so it leads to no further page.
Quest::NodePtr Quest_WeaponRecovery::Acknowledge() {
    text = "Good, the tracker signature has been uploaded to your computer.\n\n";
    text += "Bring those weapons back! ";
    return ENode::QN(text, PortraitDB::GetAlliance(), 0);
}

Quest::NodePtr Quest_WeaponRecovery::CompleteEnc(std::int32_t /*nodeID*/) {
    text = "Good to know that the weapons are secured. Thanks for bringing them back.\n\n";
    text +=
        "So you said a Federation squadron has attempted to hijack the caches. Thanks for "
        "bringing this to our attention. ";
    text += "This turns out to be more than a simple break-in after all.\n\n";
    text += "Anyway your job here is done. You have our thanks.";
    // Added only for a company without a side, to lead into the offer that CompleteOrOfferToJoin
    // makes.
    if (!QuestManager::HasJoinFaction()) text += "\n\nThere's just one more thing.";
    NodePtr node = ENode::QN(text, PortraitDB::GetAlliance(), 0);
    // The contract is not completed in this method: that is left to CompleteOrOfferToJoin, reached
    // only through this callback. Replacing the callback would cut off the ending.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_WeaponRecovery>(self.lock());
        return quest ? quest->CompleteOrOfferToJoin(false) : nullptr;
    };
    return node;
}

}  // namespace Korvane
