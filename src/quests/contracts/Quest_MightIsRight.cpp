/*
 * Turns up to three civilian convoys already on the map into targets and ends the contract when
 * none is left. Launch marks them and counts them into objective1, and each battle won in
 * Quest_MightIsRight_Target takes one off and asks for the completion check. Verify rebuilds the
 * count from the map instead of relying on the stored number. The contract is completed only when
 * the player continues from the page of CompleteEnc.
 */
#include "quests/contracts/Quest_MightIsRight.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_MightIsRight_Target.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include <algorithm>
#include <utility>

namespace Korvane {

void Quest_MightIsRight::ObjectiveAchieved() {
    objective1 -= 1;
}

void Quest_MightIsRight::CheckCompletion() {
    CompleteWhenCounted(false);
}

std::string Quest_MightIsRight::GetFaction() {
    return "Syndicate";
}
std::string Quest_MightIsRight::GetDesp() {
    return "Show some people why messing with the syndicate is a bad idea";
}
std::string Quest_MightIsRight::GetObjectiveDesp() {
    return "Destroy 3 Zen-Logistic's convoys\n\n - " + std::to_string(objective1) + " remaining";
}
std::int32_t Quest_MightIsRight::GetLocCountH() {
    return 4;
}
std::int32_t Quest_MightIsRight::GetLocCountV() {
    return 3;
}
std::int32_t Quest_MightIsRight::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_MightIsRight::GetHostileCount() {
    return 0;
}
std::int32_t Quest_MightIsRight::GetCivilianCount() {
    // The lower bound of 5 leaves more civilians than the three Launch wants to mark.
    return RandRange(5, 7);
}
std::int32_t Quest_MightIsRight::GetDistressCount() {
    return 1;
}
std::int32_t Quest_MightIsRight::GetProgressCache1() {
    return objective1;
}
void Quest_MightIsRight::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}

void Quest_MightIsRight::Launch() {
    SetInstance();
    SetCount(GetCount() + 1);
    // Counted up from zero as convoys are marked, so objective1 matches what is really on the map.
    // With only two convoys in the list the contract asks for two, and an empty slot among the
    // first three is not counted.
    objective1 = 0;
    const auto& convoys = SMControl::GetCivilianList();
    const std::size_t marked = std::min<std::size_t>(kConvoys, convoys.size());
    for (std::size_t i = 0; i < marked; ++i) {
        SMFloatingObject* convoy = convoys[i].Get();
        if (!convoy) continue;
        convoy->SetQuest(0, false);
        convoy->speed = kConvoySpeed;
        convoy->objName = kConvoyName;
        objective1 += 1;
    }
    if (NodePtr briefing = GetInitNode()) EncManager::OnEncounter(std::move(briefing));
    PopulateEncounterList();
}

void Quest_MightIsRight::PopulateEncounterList() {
    // One encounter with id 0 serves every marked convoy, so it must not keep anything that
    // belongs to a single convoy.
    encounterList = {std::make_shared<Quest_MightIsRight_Target>(0)};
}

std::int32_t Quest_MightIsRight::Verify(std::int32_t tgtValue) {
    std::int32_t left = tgtValue;
    // Only convoys that are active, still marked and not destroyed count. With tgtValue 0 and two
    // of them left, objective1 becomes 2 whatever was restored before.
    for (const auto& convoy : SMControl::GetCivilianList())
        if (convoy && convoy->IsActive() && convoy->HasQuest() && !convoy->destroyed) ++left;
    objective1 = left;
    if (objective1 < 1) {
        objective1 = 0;
        StartCompletion();
    }
    return 0;
}

Quest::NodePtr Quest_MightIsRight::GetInitNode() {
    text =
        "Zen-Logistic has a new director, and he refuses to honour the deal I made with his "
        "predecessor. He needs to be taught a lesson.\n\n"
        "Attack his convoys and destroy them. Disrupt his business, and show him that nobody "
        "turns their back on the Syndicate.";
    NodePtr node = ENode::QN(text, PortraitDB::GetWest(), 0);
    node->AddChoice(EChoice("Got it")).callback = []() -> NodePtr { return nullptr; };
    return node;
}

Quest::NodePtr Quest_MightIsRight::CompleteEnc(std::int32_t /*nodeID*/) {
    text =
        "Great job. The damage you did was considerable, and the director has agreed to see "
        "things my way. I will take it from here.\n\n"
        "Thank you, captain.";
    NodePtr node = ENode::QN(text, PortraitDB::GetWest(), 0);
    // The weak reference keeps the page from holding the contract alive. If the contract is gone
    // by then, the page just closes.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
