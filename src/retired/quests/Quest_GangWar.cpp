/*
 * Runs a raid on three marked dens that share one battle encounter. Launch sets two static
 * counters, the dens left and the successful attacks. Attack updates them, CheckCompletion tests
 * the first, and the second decides the closing words and the extra pay. Attack has to run before
 * CheckCompletion for a den to be counted.
 */
#include "retired/quests/Quest_GangWar.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_GangWar_Battle.h"

#include <memory>

namespace Korvane {

// Shared by the whole class, so only one gang war can be tracked at a time.
std::int32_t Quest_GangWar::targetRemain = content::StartValue(targetRemain, std::int32_t{0});
std::int32_t Quest_GangWar::attackSuccess = content::StartValue(attackSuccess, std::int32_t{0});

Quest_GangWar::Quest_GangWar(std::int32_t id) : RetiredQuestInPlay(id) {
    rewardCredit = 300;
}

std::string Quest_GangWar::GetName() {
    return "Gang War";
}
std::string Quest_GangWar::GetFaction() {
    return "Syndicate";
}
std::string Quest_GangWar::GetDesp() {
    return std::string("Some smuggler has been found stealing supplies from the syndicate. ") +
           "Now the syndicate is looking for muscle to teach them a lesson.";
}
std::string Quest_GangWar::GetObjectiveDesp() {
    return std::string("Destroy the smuggling den on the marked locations.\n\n") + " - " +
           std::to_string(targetRemain) + " remaining" + QuestManager::GetTimerDesp();
}
std::int32_t Quest_GangWar::GetPOICount() {
    // The upper bound is left out, so this gives 2 or 3.
    return RandRange(2, 4);
}
std::int32_t Quest_GangWar::GetHostileCount() {
    return 1;
}
std::int32_t Quest_GangWar::GetCivilianCount() {
    return 4;
}
std::int32_t Quest_GangWar::GetDistressCount() {
    // With the upper bound left out, this is always 1.
    return RandRange(1, 2);
}

void Quest_GangWar::Launch() {
    SetInstance();
    count += 1;
    // Must match the number of dens drawn below: completion waits for this counter to fall below
    // 1, so a higher start would leave it waiting for a den that was never marked.
    targetRemain = 3;
    attackSuccess = 0;
    // Three dens, never at location 0.
    for (const std::int32_t idx : DrawDistinct(LocationsFrom(1), 3, "Gang War"))
        MarkLocation(idx, 0);
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_GangWar::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetBandit(), 1);
    node->AddText("Captain, some wise ass think they can steal from us. Idiots will never learn.");
    node->AddText(
        "I want you to attack their facilities in this sector to send a message. I'll pay you "
        "extra if you destoy them. Got it?");
    node->AddChoice(EChoice("Got it!"));
    return node;
}

std::int32_t Quest_GangWar::GetProgressCache1() {
    return targetRemain;
}
std::int32_t Quest_GangWar::GetProgressCache2() {
    return attackSuccess;
}
void Quest_GangWar::SetProgressCache1(std::int32_t val) {
    targetRemain = val;
}
void Quest_GangWar::SetProgressCache2(std::int32_t val) {
    attackSuccess = val;
}

void Quest_GangWar::PopulateEncounterList() {
    // All the dens are marked with id 0, so this single encounter serves each of them.
    encounterList = {std::make_shared<Quest_GangWar_Battle>(0)};
}

Quest::NodePtr Quest_GangWar::CompleteEnc(std::int32_t /*nodeID*/) {
    // Only the wording depends on the successes; dismissing either version completes the quest in
    // the same way.
    auto node =
        ENode::QN(attackSuccess <= 0 ? "Guess that does it captain. Fairwell."
                                     : "Excellent job. We'll send over the payment shortly.",
                  PortraitDB::GetBandit(), 1);
    // The weak reference lets the quest be destroyed while the page is still open, in which case
    // dismissing it does nothing.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

std::int32_t Quest_GangWar::GetRewardCreditsEX() {
    // Each successful attack adds 60, so all three dens bring 180 and none brings 0.
    return 60 * attackSuccess;
}

// A den is used up whether or not the attack succeeds. Two successes and one failure leave 0 dens
// and an extra 120 credits.
void Quest_GangWar::Attack(bool success) {
    targetRemain -= 1;
    if (success) attackSuccess += 1;
}

void Quest_GangWar::CheckCompletion() {
    CompleteWhen(targetRemain < 1);
}

}  // namespace Korvane
