/*
 * Keeps the score of a raid on two compounds with three attacks to spend, and supplies the pages
 * both locations share. objective1 counts the attacks left and objective2 the compounds destroyed,
 * and Done reads the two together. After an attack the result page changes the counters first and
 * then calls CheckCompletion, which relies on them being up to date. The gang's faction is held in
 * a static member, so both locations fight the same gang.
 */
#include "quests/contracts/Quest_PayBack.h"

#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/Encounter.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_PayBack_Loc1.h"
#include "quests/contracts/Quest_PayBack_Loc2.h"
#include "quests/framework/QuestManager.h"

#include <algorithm>

namespace Korvane {

std::int32_t Quest_PayBack::fac = content::StartValue(Quest_PayBack::fac, std::int32_t{0});

void Quest_PayBack::ObjectiveAchieved(bool success) {
    // A won attack is spent just like a lost one. Win, loss, win takes the attacks from 3 to 2, 1
    // and 0, and the compounds to 1, 1 and 2.
    objective1 -= 1;
    // Two compounds are all there is to destroy, whatever a restored campaign marks again.
    if (success) objective2 = std::min(objective2 + 1, 2);
}

bool Quest_PayBack::Done() {
    // Either condition is enough. Two wins in a row finish with one attack unspent, while a win
    // and two losses finish with one compound standing.
    return objective1 < 1 || objective2 >= 2;
}

void Quest_PayBack::CheckCompletion() {
    if (Done()) CompleteNow();
}

std::string Quest_PayBack::GetName() {
    return "Pay Back";
}
std::string Quest_PayBack::GetFaction() {
    return "Syndicate";
}
std::string Quest_PayBack::GetDesp() {
    return "Take on the local gang on behalf of the Syndicate";
}
std::string Quest_PayBack::GetObjectiveDesp() {
    return "Destroy the gangster's compound located on the marked locations in starmap";
}
std::int32_t Quest_PayBack::GetRewardCreditsEX() {
    // Gives 0, 80 or 160, since ObjectiveAchieved caps the count at 2.
    return objective2 * 80;
}
std::int32_t Quest_PayBack::GetLocCountH() {
    return 4;
}
std::int32_t Quest_PayBack::GetLocCountV() {
    return 3;
}
std::int32_t Quest_PayBack::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_PayBack::GetHostileCount() {
    return 1;
}
std::int32_t Quest_PayBack::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_PayBack::GetDistressCount() {
    return 1;
}
std::int32_t Quest_PayBack::GetProgressCache1() {
    return objective1;
}
std::int32_t Quest_PayBack::GetProgressCache2() {
    return objective2;
}
void Quest_PayBack::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_PayBack::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

void Quest_PayBack::SetInstance() {
    ContractClass::SetInstance();
    // A faction already held is kept, so setting the instance again does not change the gang in
    // the middle of a contract. Values up to 3, including the start value 0, count as none held.
    if (fac <= 3) fac = BattleGenerator::GetFactionIdx(_Fac::Rand);
}

Contract::Targets Quest_PayBack::GetTargets() {
    // The ids 0 and 1 are those given to the two locations in PopulateEncounterList, and the two
    // places must be kept in step.
    return {{0, 1}, 2};
}

void Quest_PayBack::StartObjectives() {
    objective1 = 3;
    objective2 = 0;
    // Drawn without a check, unlike in SetInstance, because the static member may still hold the
    // gang of an earlier contract.
    fac = BattleGenerator::GetFactionIdx(_Fac::Rand);
}

bool Quest_PayBack::ObjectivesMet() {
    return Done();
}

void Quest_PayBack::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_PayBack_Loc1>(0),
                     std::make_shared<Quest_PayBack_Loc2>(1)};
}

Quest::NodePtr Quest_PayBack::GetInitNode() {
    text =
        "A local gang thinks it can steal from the Syndicate and get away with it. They have "
        "made this region their stronghold, and they feel safe there.\n\n"
        "Ridora wants them to learn that the Syndicate is far above the likes of them. Destroy "
        "their key compound. Consider it our payback.";
    NodePtr node = ENode::QN(text, PortraitDB::GetWest(), 0);
    node->AddChoice(EChoice("No problem")).callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_PayBack>(self.lock());
        return quest ? quest->NextNode() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_PayBack::NextNode() {
    text = "Good. Get out there and unleash hell!";
    return ENode::QN(text, PortraitDB::GetWest(), 0);
}

Quest::NodePtr Quest_PayBack::Arrival(const std::string& txt, std::int32_t encID) {
    NodePtr node = ENode::QN(txt);
    // Read when the page is built and copied into the callback, so the battle is fought against
    // the gang held at arrival.
    const auto gang = static_cast<_Fac>(GetFac());
    node->AddChoice(EChoice("Attack")).callback = [gang] {
        return ENode::StartBattle(0, 1, gang, 1.15f, {1.0f, 0.0f, 1.0f, 0.5f}, 1, -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(encID));
    return node;
}

Quest::NodePtr Quest_PayBack::Wrecked() {
    NodePtr node = ENode::QN(
        "Every sentry unit is down. Your squad goes through the place and wrecks it until it is "
        "in tatters.");
    // The win is counted when the player continues, and before the check, which would otherwise
    // miss the second compound.
    node->callback = []() -> NodePtr {
        ObjectiveAchieved(true);
        CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest::NodePtr Quest_PayBack::Failed(std::int32_t encID) {
    NodePtr node = ENode::QN("Your attack failed. Looks like you will have to try again.");
    node->callback = [encID]() -> NodePtr {
        // The attack is charged first because Done below has to see the new count. Going from 3 to
        // 2, the compound is marked again. Going from 1 to 0, it is not, and CheckCompletion ends
        // the contract instead.
        ObjectiveAchieved(false);
        // The compound stays a target while attacks remain for it.
        if (IsActive() && !Done())
            if (Encounter* here = QuestManager::GetEncFromQuest(encID)) here->ResetQuestEnc();
        CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest::NodePtr Quest_PayBack::CompleteEnc(std::int32_t /*nodeID*/) {
    // Only the wording depends on the result. One compound or none gets the second text, yet the
    // contract still completes with success, and a single compound still counts for its 80 extra.
    if (objective2 >= 2) {
        text =
            "The job is done. My men tell me you were ruthless out there. You have earned "
            "yourself a bonus.\n\n";
    } else {
        text =
            "That gang proved tougher than we thought. No matter, the boss has other plans for "
            "them. They will learn their lesson in time.\n\n";
    }
    text +=
        "That does it for now. I'll take it from here, and I'll call you when another job "
        "comes up.";
    NodePtr node = ENode::QN(text, PortraitDB::GetWest(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
