/*
 * Drives an escort from stop to stop using two shared counters, the stops left and the ambushes so
 * far. Launch sets them and marks a calm first stop. Each stop's encounter calls Drop as its page
 * is built, and its later pages call SetNextQuest or CheckCompletion, which read the lowered
 * counts. SetNextQuest picks a distant location and weighs a draw against GetBattleOdds to decide
 * what waits there. Because the counters and these steps are static, the encounters need no
 * pointer to the quest.
 */
#include "retired/quests/Quest_EscortFederation.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_EscortFederation_Battle1.h"
#include "retired/quests/Quest_EscortFederation_Battle2.h"
#include "retired/quests/Quest_EscortFederation_Encounter.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"
#include "platform/Object.h"

#include <glm/geometric.hpp>

#include <memory>
#include <vector>

namespace Korvane {

// Both counters belong to the class, not to an object, so two escorts could not run side by side.
// Launch resets them for each run.
std::int32_t Quest_EscortFederation::stopRemain = content::StartValue(stopRemain, std::int32_t{0});
std::int32_t Quest_EscortFederation::battle = content::StartValue(battle, std::int32_t{0});

Quest_EscortFederation::Quest_EscortFederation(std::int32_t id) : RetiredQuestInPlay(id) {
    rewardCredit = 320;
}

std::string Quest_EscortFederation::GetName() {
    return "Escort Federation Agent";
}
std::string Quest_EscortFederation::GetFaction() {
    return "Federation";
}
std::string Quest_EscortFederation::GetDesp() {
    return std::string(
               "A federation delegate is looking for an armed escort for his covert visit to "
               "alliance space. ") +
           "We are required to ferry him around while he conducts his business. ";
}
std::string Quest_EscortFederation::GetObjectiveDesp() {
    return "Travel to each of the marked location in starmap.\n\n - " + std::to_string(encRemain) +
           " remaining" + QuestManager::GetTimerDesp();
}
std::int32_t Quest_EscortFederation::GetPOICount() {
    // The upper bound is left out, so this gives 3, 4 or 5.
    return RandRange(3, 6);
}
std::int32_t Quest_EscortFederation::GetHostileCount() {
    return 4;
}
std::int32_t Quest_EscortFederation::GetCivilianCount() {
    return 0;
}
std::int32_t Quest_EscortFederation::GetDistressCount() {
    // With the upper bound left out, this is always 2.
    return RandRange(2, 3);
}

void Quest_EscortFederation::Launch() {
    SetInstance();
    count += 1;
    stopRemain = 4;
    battle = 0;
    // The first stop is marked directly as a calm meeting, without a draw. This agrees with
    // GetBattleOdds, which gives 0 for four stops left and no ambush.
    MarkLocation(GetNextDestination(), Quest_EscortFederation_Encounter::ID);
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_EscortFederation::GetInitNode() {
    auto node = ENode::QN(
        "A federation convoy has already been waiting for you when you arrive. The agent beam "
        "himself on board.");
    node->callback = [] { return GetSecondNode(); };
    return node;
}

Quest::NodePtr Quest_EscortFederation::GetSecondNode() {
    auto node = ENode::QN(std::string("Thanks for taking on the contract commander.\n\n") +
                              "I'm going to some meeting with potential alliance defector and "
                              "I'll need you to stand by if something goes wrong.",
                          PortraitDB::GetHQ(), 1);
    node->AddText(
        "For security reason, I can only reveal our immediate destination.\n\nI hope you "
        "understand.");
    node->AddText(
        "I should also warn you that lots of pirates roam this area so I wouldn't let my guard "
        "down if I were you.");
    return node;
}

// Each getter must stay paired with the setter of the same number. Crossing them would restore the
// ambush count as the stops left.
std::int32_t Quest_EscortFederation::GetProgressCache1() {
    return stopRemain;
}
std::int32_t Quest_EscortFederation::GetProgressCache2() {
    return battle;
}
void Quest_EscortFederation::SetProgressCache1(std::int32_t val) {
    stopRemain = val;
}
void Quest_EscortFederation::SetProgressCache2(std::int32_t val) {
    battle = val;
}

void Quest_EscortFederation::PopulateEncounterList() {
    // The id passed to each encounter equals its place in the list, so change both together.
    encounterList = {std::make_shared<Quest_EscortFederation_Encounter>(0),
                     std::make_shared<Quest_EscortFederation_Battle1>(1),
                     std::make_shared<Quest_EscortFederation_Battle2>(2)};
}

Quest::NodePtr Quest_EscortFederation::CompleteEnc(std::int32_t /*nodeID*/) {
    auto node =
        ENode::QN("This has been a relatively successful mission for me, thanks to you of course.",
                  PortraitDB::GetHQ(), 1);
    node->AddText(
        "I can find my own way from here on. Your payment will be sent to you shortly.\n\nIt's "
        "has been a pleasure. Fair well.");
    // The page holds only a weak reference, so it doesn't keep the quest alive. If the quest is
    // gone by the time the page is dismissed, nothing is completed.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

std::int32_t Quest_EscortFederation::GetRewardCredits() {
    // Credits are given only for reward type -1; other types yield 0. The quest's own 320 is added
    // to the base amount, so a base of 100 would give 420. The Quest:: prefix is needed, as a
    // plain call would recurse.
    return GetRewardType() == -1 ? rewardCredit + Quest::GetRewardCredits() : 0;
}

std::int32_t Quest_EscortFederation::GetRewardCreditsEX() {
    return 0;
}

bool Quest_EscortFederation::IsActive() {
    // The qualified call reaches the inherited check that this function hides. The completed flag
    // is tested too, so an escort that is over no longer counts as active.
    return RetiredQuestInPlay::IsActive() && !QuestManager::questCompleted;
}

std::int32_t Quest_EscortFederation::GetNextDestination() {
    const engine::Transform* ship = SMControl::GetPlayerT();
    // Without a ship, distances are measured from the origin.
    const glm::vec3 shipPos = ship ? ship->Position() : glm::vec3(0.0f);
    // Only the locations far enough qualify, so the draw always ends.
    std::vector<std::int32_t> far;
    const auto& list = SMControl::GetLocationList();
    // Null entries are skipped, and what is stored is the index in the full location list, since
    // that is what MarkLocation takes. A location exactly 2 away qualifies; one at 1.9 does not.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && glm::distance(list[i]->GetPos(), shipPos) >= 2.0f)
            far.push_back(static_cast<std::int32_t>(i));
    // Returning here keeps the draw below from indexing an empty list. SetNextQuest treats the
    // negative index as nothing to mark.
    if (far.empty()) {
        engine::Log::Warning("Escort Federation Agent: no location 2 or more from the ship");
        return -1;
    }
    return far[static_cast<std::size_t>(RandRange(0, static_cast<std::int32_t>(far.size())))];
}

void Quest_EscortFederation::Drop(bool hasBattle) {
    stopRemain -= 1;
    if (hasBattle) battle += 1;
}

float Quest_EscortFederation::GetBattleOdds() {
    // The odds rise as stops run out, so that ambushes aren't put off for ever. With no ambush
    // yet, 3 stops left give 0.35 and 2 give 1. If the first ambush comes with 3 left, Drop leaves
    // 2 stops and one ambush, which gives 0.5; a calm stop after that leaves 1 and raises the odds
    // to 1. After two ambushes they stay at 0.
    if (battle == 0) {
        if (stopRemain == 4) return 0.0f;
        if (stopRemain == 3 || stopRemain > 4) return 0.35f;
        return 1.0f;
    }
    if (battle == 1) {
        if (stopRemain > 2) return 0.35f;
        if (stopRemain == 2) return 0.5f;
        if (stopRemain == 1) return 1.0f;
        return 0.0f;
    }
    return 0.0f;
}

void Quest_EscortFederation::SetNextQuest() {
    const std::int32_t next = GetNextDestination();
    if (next < 0) return;
    // Drawing at or above the odds means a calm stop. Odds of 0 therefore always give one, as the
    // draw is never negative.
    if (RandRange(0.0f, 1.0f) >= GetBattleOdds()) {
        MarkLocation(next, Quest_EscortFederation_Encounter::ID);
        return;
    }
    // Only counts of 0 and 1 need a case here: from two ambushes on the odds are 0, and the calm
    // branch has already returned.
    if (battle == 0)
        MarkLocation(next, Quest_EscortFederation_Battle1::ID);
    else if (battle == 1)
        MarkLocation(next, Quest_EscortFederation_Battle2::ID);
}

void Quest_EscortFederation::CheckCompletion() {
    // Leaving before the subtraction keeps a late page from lowering the counter once the escort
    // is over.
    if (!IsActive()) return;
    // This takes a stop off in addition to what Drop does. With 1 left it reaches 0 and the
    // condition holds; with 2 left it reaches 1 and does not.
    stopRemain -= 1;
    CompleteWhen(stopRemain < 1);
}

Quest::NodePtr Quest_EscortFederation::AmbushWon() {
    NodePtr node;
    if (stopRemain <= 3)
        node = ENode::QN(
            "Despite running into an ambush, the delegate insists that he still needs to carry "
            "on with his plan at the next destination.");
    else
        node =
            ENode::QN("Good thing that was the last meeting. We are done.", PortraitDB::GetHQ(), 1);
    // The next stop is chosen on dismissal, so its distance is measured from where the ship is at
    // that moment.
    node->callback = []() -> NodePtr {
        SetNextQuest();
        return nullptr;
    };
    return node;
}

// The two ambushes differ only in the text they pass as carryOn. It is shown when 3 or fewer stops
// are left, as counted after Drop.
Quest::NodePtr Quest_EscortFederation::AmbushLost(const std::string& carryOn) {
    NodePtr node;
    if (stopRemain <= 3) {
        node = ENode::QN(carryOn);
        node->callback = []() -> NodePtr {
            CheckCompletion();
            return nullptr;
        };
    } else {
        node = ENode::QN("That was close. The mission is done.", PortraitDB::GetHQ(), 1);
        node->callback = []() -> NodePtr {
            SetNextQuest();
            return nullptr;
        };
    }
    return node;
}

}  // namespace Korvane
