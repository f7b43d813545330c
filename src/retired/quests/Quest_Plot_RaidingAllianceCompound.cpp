/*
 * Runs a raid step whose briefing is a small conversation. Launch clears the repelled flag, marks
 * the sites, opens the briefing and fills the encounter list. SetupResponse supplies the choices
 * for both the briefing and the officer's answer, with question1 deciding whether the question is
 * still on offer. The page callbacks reach the step through weak pointers, so the step must be
 * owned by a shared_ptr before its briefing is built.
 */
#include "retired/quests/Quest_Plot_RaidingAllianceCompound.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_RaidingAllianceCompound_Battle.h"
#include "retired/quests/StationAndWait.h"

#include <memory>

namespace Korvane {

// Naming the member in its own initialiser is valid, because static storage is already zero before
// any dynamic initialisation runs.
std::int32_t Quest_Plot_RaidingAllianceCompound::attackRepelled =
    content::StartValue(attackRepelled, std::int32_t{0});

Quest_Plot_RaidingAllianceCompound::Quest_Plot_RaidingAllianceCompound(std::int32_t id)
    : RetiredQuestInPlay(id) {
    rewardCredit = 350;
}

std::string Quest_Plot_RaidingAllianceCompound::GetName() {
    return "Neutralize Alliance Compound ";
}
std::string Quest_Plot_RaidingAllianceCompound::GetFaction() {
    return "Federation";
}
std::string Quest_Plot_RaidingAllianceCompound::GetDesp() {
    return "Federation has offer you a secret contract to destroy some Alliance compound. ";
}
std::string Quest_Plot_RaidingAllianceCompound::GetObjectiveDesp() {
    return "Destroy the Alliance compound on the marked location.";
}
bool Quest_Plot_RaidingAllianceCompound::IsPlot() {
    return true;
}
std::int32_t Quest_Plot_RaidingAllianceCompound::GetLocCountH() {
    return 5;
}
std::int32_t Quest_Plot_RaidingAllianceCompound::GetLocCountV() {
    return 2;
}
std::int32_t Quest_Plot_RaidingAllianceCompound::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_Plot_RaidingAllianceCompound::GetHostileCount() {
    return 1;
}
std::int32_t Quest_Plot_RaidingAllianceCompound::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_Plot_RaidingAllianceCompound::GetDistressCount() {
    return 1;
}

void Quest_Plot_RaidingAllianceCompound::Launch() {
    SetInstance();
    count += 1;
    // The flag is static and outlives any one step object, so each launch clears it to keep an
    // earlier result out of this step's pay.
    attackRepelled = 0;
    StationAndWait::MarkSites("Neutralize Alliance Compound ");
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_Plot_RaidingAllianceCompound::GetInitNode() {
    auto node = ENode::QN(
        "Your mission is to destroy those bases and neutralize any hostile on site, prevent them "
        "from launching further attack.",
        PortraitDB::GetFederation(), 1);
    SetupResponse(*node);
    return node;
}

// Called for the briefing and again for the officer's answer. The first call offers both choices;
// by the second, question1 is true and only the acceptance is left. shared_from_this throws
// std::bad_weak_ptr if no shared_ptr owns the step.
void Quest_Plot_RaidingAllianceCompound::SetupResponse(ENode& node) {
    // The pages hold the step weakly: the briefing may outlive it.
    auto self = std::static_pointer_cast<Quest_Plot_RaidingAllianceCompound>(shared_from_this());
    const std::weak_ptr<Quest_Plot_RaidingAllianceCompound> weak = self;
    if (!question1) {
        node.AddChoice(EChoice("What about collateral on the civillians?")).callback =
            [weak]() -> NodePtr {
            if (auto step = weak.lock()) return step->GetAnswer1();
            return nullptr;
        };
    }
    node.AddChoice(EChoice("It'll be done")).callback = [weak]() -> NodePtr {
        if (auto step = weak.lock()) return step->GetAnswer2();
        return nullptr;
    };
}

Quest::NodePtr Quest_Plot_RaidingAllianceCompound::GetAnswer1() {
    // Set before any page is built, so the answer page, and any later briefing of the same step,
    // leaves the question out.
    question1 = true;
    auto look = ENode::QN(
        "The federation officer gives you a strange look, as if he is baffled by your question");
    const std::weak_ptr<Quest_Plot_RaidingAllianceCompound> weak =
        std::static_pointer_cast<Quest_Plot_RaidingAllianceCompound>(shared_from_this());
    // The answer is built only when this callback runs, which puts the officer's look on a page of
    // its own. The step is locked again here because it may have gone since the look was shown; in
    // that case the conversation just stops.
    look->callback = [weak]() -> NodePtr {
        auto step = weak.lock();
        if (!step) return nullptr;
        auto answer = ENode::QN(
            "Of course, Officially I'm obliged to tell you to avoid any collateral damage, bla "
            "bla bla.",
            PortraitDB::GetFederation(), 1);
        answer->AddText("But officially this conversation never happen.");
        answer->AddText("So just do what you got to do, I doubt anyone here care.");
        step->SetupResponse(*answer);
        return answer;
    };
    return look;
}

Quest::NodePtr Quest_Plot_RaidingAllianceCompound::GetAnswer2() {
    auto node =
        ENode::QN("Excellent. The location of the base has been marked on your map. Get to it.",
                  PortraitDB::GetFederation(), 1);
    node->AddText("It's about time we got some pay back for the what they have done.");
    return node;
}

void Quest_Plot_RaidingAllianceCompound::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_RaidingAllianceCompound_Battle>(0)};
}

// The flag is 0 or 1, so the extra is either 0 or 80 * 1 = 80 credits.
std::int32_t Quest_Plot_RaidingAllianceCompound::GetRewardCreditsEX() {
    return 80 * attackRepelled;
}

// Assigns rather than adds, so repeated calls cannot raise the extra pay above 80.
void Quest_Plot_RaidingAllianceCompound::AttackRepelled() {
    attackRepelled = 1;
}

// Passes a constant true because the step keeps no count of sites: one call is enough, however
// many are marked.
void Quest_Plot_RaidingAllianceCompound::CheckCompletion() {
    CompleteWhen(true);
}

}  // namespace Korvane
