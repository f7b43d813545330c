/*
 * Runs a contract with two stops and a choice between them: a battle at encounter 0, then an
 * optional trip to encounter 1. Progress sits in static state, so the encounter pages can move it
 * on through static calls without holding a quest object. Accepting the offer runs Phase2, which
 * sets objective1 and marks the second stop; the visit there sets objective2 and calls
 * CheckCompletion, while declining calls CheckCompletion alone. CompleteEnc tells the two endings
 * apart by objective1, and GetRewardCreditsEX works from objective2 and raiseGranted.
 */
#include "quests/contracts/Quest_ReclaimFacility.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_ReclaimFacility_Loc1.h"
#include "quests/contracts/Quest_ReclaimFacility_Loc2.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "platform/Reset.h"

#include <vector>

namespace Korvane {

bool Quest_ReclaimFacility::raiseGranted = false;

// The flag is static and outlives any one quest object, so it is cleared on reset as well as in
// StartObjectives.
KORVANE_REGISTER_RESET(Quest_ReclaimFacility) {
    Quest_ReclaimFacility::raiseGranted = false;
}

void Quest_ReclaimFacility::Phase2() {
    objective1 = 1;
    const std::int32_t here = SMControl::GetCurrentLocationIndex();
    // Location indexes without the ship's own: the draw picks a place in this list, not a location
    // directly. With 4 locations and the ship at 2 the list is {0, 1, 3}, and a draw of 2 gives
    // location 3.
    std::vector<std::int32_t> admissible;
    for (std::int32_t i = 0; i < SMControl::GetLocationCount(); ++i)
        if (i != here) admissible.push_back(i);
    SMLocation* relay = admissible.empty()
                            ? SMControl::GetFurtherestOrEquivalentLoc()
                            : SMControl::GetLocation(admissible[static_cast<std::size_t>(
                                  GetOption(static_cast<std::int32_t>(admissible.size())))]);
    // The 1 is the id given to the second encounter in PopulateEncounterList. A null location is
    // skipped.
    if (relay) relay->SetQuest(1, false);
}

void Quest_ReclaimFacility::Objective1Achieved() {
    raiseGranted = true;
}

void Quest_ReclaimFacility::Objective2Achieved() {
    objective2 = 1;
}

void Quest_ReclaimFacility::CheckCompletion() {
    CompleteNow();
}

std::string Quest_ReclaimFacility::GetName() {
    return "Outbreak";
}
std::string Quest_ReclaimFacility::GetFaction() {
    return "Hammer-Tech";
}
std::string Quest_ReclaimFacility::GetDesp() {
    return "Secure a locked down research facility from rogue automatic sentries";
}
std::string Quest_ReclaimFacility::GetObjectiveDesp() {
    return objective1 == 0 ? "Secure the facility in the marked location on starmap"
                           : "Track down the source that hacked the facility";
}
std::int32_t Quest_ReclaimFacility::GetRewardCreditsEX() {
    // The visit is tested first, so a granted raise alone adds nothing.
    if (objective2 == 0) return 0;
    return raiseGranted ? 150 : 100;
}
std::int32_t Quest_ReclaimFacility::GetLocCountH() {
    return 4;
}
std::int32_t Quest_ReclaimFacility::GetLocCountV() {
    return 2;
}
std::int32_t Quest_ReclaimFacility::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_ReclaimFacility::GetHostileCount() {
    return 4;
}
std::int32_t Quest_ReclaimFacility::GetCivilianCount() {
    return 10;
}
std::int32_t Quest_ReclaimFacility::GetDistressCount() {
    return 1;
}
std::int32_t Quest_ReclaimFacility::GetProgressCache1() {
    return objective1;
}
void Quest_ReclaimFacility::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}

Contract::Targets Quest_ReclaimFacility::GetTargets() {
    // Only id 0 is listed, because id 1 gets its marker later from Phase2.
    return {{0}, 1};
}

void Quest_ReclaimFacility::StartObjectives() {
    objective1 = 0;
    objective2 = 0;
    raiseGranted = false;
}

void Quest_ReclaimFacility::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_ReclaimFacility_Loc1>(0),
                     std::make_shared<Quest_ReclaimFacility_Loc2>(1)};
}

std::int32_t Quest_ReclaimFacility::Verify(std::int32_t /*tgtValue*/) {
    // The argument is ignored and the base check is asked with 1. A positive result places one
    // marker for the current phase, so Phase2 may run again and draw a different location.
    if (Quest::Verify(1) > 0) {
        if (objective1 == 1) {
            Phase2();
        } else if (SMLocation* far = SMControl::GetFurtherestOrEquivalentLoc()) {
            far->SetQuest(0, false);
        }
    }
    return 0;
}

Quest::NodePtr Quest_ReclaimFacility::GetInitNode() {
    text =
        "Hammer-Tech has had an incident at one of its research sites, Site-A9.\n\n"
        "A fault in the artificial intelligence that runs the site made it treat all personnel "
        "as intruders. It has seized every system, locked the site down and attacks anyone who "
        "comes near.\n\n"
        "Your job is to neutralize the military hardware on site and shut the facility down.";
    return ENode::QN(text);
}

Quest::NodePtr Quest_ReclaimFacility::CompleteEnc(std::int32_t /*nodeID*/) {
    // Still 0 here means Phase2 never ran.
    if (objective1 == 0) {
        // The follow-up was declined: the contract ends without a further page.
        CompleteQuest(true);
        return nullptr;
    }
    text =
        "You report your finding at the relay station to Hammer-Tech. They are disappointed "
        "that the hacker got away, but they appreciate the effort you have put in.\n\n"
        "The contract is completed.";
    NodePtr node = ENode::QN(text);
    // The weak pointer keeps the page from prolonging the quest's life; if the quest is gone, the
    // callback does nothing.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
