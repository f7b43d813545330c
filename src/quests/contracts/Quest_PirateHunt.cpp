/*
 * Runs the pirate hunt from launch to payment. Launch marks the fleets in the star map's hostile
 * list and takes their number as objective1, which a won battle lowers through ObjectiveAchieved
 * before CheckCompletion looks at it. Verify sets the same counter again from the state of the
 * map. The briefing and debrief pages are linked by callbacks that hold the quest weakly, and the
 * last debrief page completes the contract.
 */
#include "quests/contracts/Quest_PirateHunt.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_POISweep.h"
#include "quests/contracts/Quest_PirateHunt_Enc.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include <utility>

namespace Korvane {

// The quest id 0 has to match the id that PopulateEncounterList gives to the hunt's one encounter.
// A null pointer is ignored, so Launch can pass on whatever Get() returns.
void Quest_PirateHunt::SetupObj(SMFloatingObject* smObj) {
    if (!smObj) return;
    smObj->SetQuest(0, false);
    smObj->objName = "Pirate";
    smObj->speed = RandRange(1.2f, 1.6f);
    smObj->hostileToPlayer = false;
    smObj->hostileToCivilian = false;
    smObj->enableReset = false;
    smObj->ClearTarget();
}

void Quest_PirateHunt::ObjectiveAchieved() {
    objective1 -= 1;
}

// Must run after ObjectiveAchieved: with one fleet left, objective1 has to drop from 1 to 0 before
// the check can see that the hunt is over.
void Quest_PirateHunt::CheckCompletion() {
    CompleteWhenCounted(false);
}

std::string Quest_PirateHunt::GetFaction() {
    return "Trade Union";
}
std::string Quest_PirateHunt::GetDesp() {
    return "A series of high-profile pirate attacks on civilian freighters has hit this "
           "sector. The Trade Union has put up an open contract for anyone willing to stop "
           "them.";
}
std::string Quest_PirateHunt::GetObjectiveDesp() {
    return "Neutralize all pirates in the area\n\n - " + std::to_string(objective1) + " remaining";
}
std::int32_t Quest_PirateHunt::GetLocCountH() {
    return 5;
}
std::int32_t Quest_PirateHunt::GetLocCountV() {
    return 2;
}
std::int32_t Quest_PirateHunt::GetPOICount() {
    return RandRange(3, 6);
}
// Launch does not use this number: it draws anew at each call, so the count of targets comes from
// the hostile list itself.
std::int32_t Quest_PirateHunt::GetHostileCount() {
    return RandRange(2, 4);
}
std::int32_t Quest_PirateHunt::GetCivilianCount() {
    return 6;
}
std::int32_t Quest_PirateHunt::GetDistressCount() {
    return RandRange(2, 3);
}
std::int32_t Quest_PirateHunt::GetProgressCache1() {
    return objective1;
}
void Quest_PirateHunt::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}

void Quest_PirateHunt::Launch() {
    SetInstance();
    SetCount(GetCount() + 1);
    objective1 = 0;
    const auto& fleets = SMControl::GetHostileList();
    for (const auto& fleet : fleets) SetupObj(fleet.Get());
    // The list's size is the goal: with three fleets objective1 becomes 3, and the third win
    // brings it to 0.
    objective1 = static_cast<std::int32_t>(fleets.size());
    if (NodePtr briefing = GetInitNode()) EncManager::OnEncounter(std::move(briefing));
    PopulateEncounterList();
}

void Quest_PirateHunt::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_PirateHunt_Enc>(0)};
}

// Counts from the map and overwrites the restored objective1, so the two cannot disagree. With
// four fleets, one destroyed and one inactive, the result is 2. The argument is ignored and the
// return value is 0 in either case.
std::int32_t Quest_PirateHunt::Verify(std::int32_t /*tgtValue*/) {
    std::int32_t left = 0;
    for (const auto& fleet : SMControl::GetHostileList())
        if (fleet && fleet->IsActive() && !fleet->destroyed) ++left;
    objective1 = left;
    // With no fleet left there is no battle whose win could call CheckCompletion, so the debrief
    // has to be started from here.
    if (objective1 < 1) {
        objective1 = 0;
        StartCompletion();
    }
    return 0;
}

Quest::NodePtr Quest_PirateHunt::GetInitNode() {
    text = Quest_POISweep::TradeUnionGreeting();
    // The limit is inclusive: with 4 completed quests the captain still hears about a peaceful
    // area, and from 5 on about the war.
    if (QuestManager::GetCompletedQuestCount() <= 4) {
        text +=
            "This is meant to be a peaceful area: neither the Alliance nor the Federation "
            "stations any forces here. Some rogue mercenaries have taken that as an invitation "
            "to raid the merchant convoys. ";
    } else {
        text +=
            "The recent conflicts between the Alliance and the Federation have drawn the "
            "Federation forces away from local security, and the pirates are free to pillage. ";
    }
    text +=
        "We have lost too many shipments already. This must stop, and anyone with the same idea "
        "must get the message.\n\n"
        "Find these pirates and eliminate them.";
    NodePtr node = ENode::QN(text, PortraitDB::GetTradeUnion(), 0);
    // The page may outlive the quest, so the callback holds a weak pointer and gives no next page
    // once the quest is gone. The cast is needed because NextNode is declared in this class, not
    // in the base that weak_from_this refers to.
    node->AddChoice(EChoice("consider it done")).callback = [self = weak_from_this()]() {
        const auto quest = std::static_pointer_cast<Quest_PirateHunt>(self.lock());
        return quest ? quest->NextNode() : nullptr;
    };
    return node;
}

// No callback is set on this page, so the briefing ends with it.
Quest::NodePtr Quest_PirateHunt::NextNode() {
    text = "I like your confidence, captain. I will not keep you any longer.";
    return ENode::QN(text, PortraitDB::GetTradeUnion(), 0);
}

Quest::NodePtr Quest_PirateHunt::CompleteEnc(std::int32_t /*nodeID*/) {
    text = "All the pirates in the area have been neutralised. Time to get paid.";
    NodePtr node = ENode::QN(text);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_PirateHunt>(self.lock());
        return quest ? quest->NextComplete() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_PirateHunt::NextComplete() {
    text =
        "Good to see you again, captain. That was efficient work; now I see why Westman thinks "
        "so highly of you.\n\n"
        "Your payment has been sent. We will call on you again.";
    NodePtr node = ENode::QN(text, PortraitDB::GetTradeUnion(), 0);
    // Completion waits until the player continues from the thanks. The base pointer is enough
    // here, as CompleteQuest needs no cast.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
