/*
 * Plays the visit to the kidnappers' hideout as a chain of pages, from the arrival through one
 * battle to the bribe offer and one of two endings. Each page is built when it is reached, with
 * its wording kept in the text member. Both endings hand over to
 * Quest_KidnappedCEO::CheckCompletion once the player continues, and only the refusal reports the
 * objective first.
 */
#include "quests/contracts/Quest_KidnappedCEO_Dest.h"

#include "core/RscControl.h"
#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_KidnappedCEO.h"
#include "quests/framework/Contract.h"
#include "quests/framework/QuestManager.h"

namespace Korvane {

namespace {

// The hideout as the contract's list holds it now.
Quest_KidnappedCEO_Dest* Here() {
    // The cast gives null when the entry under this id is of another type, and the choices that
    // use it then return no next page.
    return dynamic_cast<Quest_KidnappedCEO_Dest*>(
        QuestManager::GetEncFromQuest(Quest_KidnappedCEO_Dest::ID));
}

}  // namespace

Quest_KidnappedCEO_Dest::Quest_KidnappedCEO_Dest(std::int32_t id) : ClassID(id) {
    // Drawn once per object, so reopening the arrival page of the same encounter meets the same
    // gang.
    fac = BattleGenerator::GetFactionIdx(_Fac::Rand);
}

Quest_KidnappedCEO_Dest::NodePtr Quest_KidnappedCEO_Dest::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You find the kidnappers hiding in a derelict industrial complex. Your scans pick up "
        "the identity device that every employee of the corporation carries: the executive is "
        "in there.";
    NodePtr node = ENode::QN(text);
    const auto kidnappers = static_cast<_Fac>(fac);
    // The faction is copied into the callback, so starting the battle does not depend on this
    // encounter object.
    node->AddChoice(EChoice("Attack")).callback = [kidnappers] {
        return ENode::StartBattle(0, 1, kidnappers, 1.0f, {1.0f, 0.0f, 0.0f, 0.5f}, -1, -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_KidnappedCEO_Dest::NodePtr Quest_KidnappedCEO_Dest::BattleWon() {
    text =
        "The executive is delighted to see his captors beaten, until he notices that nobody is "
        "coming to take him aboard, and understands why. He begs for his life and offers you a "
        "large sum to let him go.\n\n"
        "Accepting the offer would give you ";
    text += Korvane_UI::UIText::WrapTextGain("50 credits");
    text += " more than finishing the contract.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Accept")).callback = []() -> NodePtr {
        Quest_KidnappedCEO_Dest* here = Here();
        return here ? here->AcceptOffer() : nullptr;
    };
    node->AddChoice(EChoice("Decline")).callback = []() -> NodePtr {
        Quest_KidnappedCEO_Dest* here = Here();
        return here ? here->DeclineOffer() : nullptr;
    };
    return node;
}

Quest_KidnappedCEO_Dest::NodePtr Quest_KidnappedCEO_Dest::BattleLost() {
    return ResetQuestEnc();
}

Quest_KidnappedCEO_Dest::NodePtr Quest_KidnappedCEO_Dest::AcceptOffer() {
    // The page promises 50; the bribe paid is never less.
    const std::int32_t bribe = GetRewardCredits(0) + 50;
    text =
        "He signs over what he promised, and you let him go on his way.\n\n"
        "You have gained ";
    text += Korvane_UI::UIText::WrapTextGain(std::to_string(bribe) + " credits");
    text += ".\n\n";
    text += "Time to report back.";
    NodePtr node = ENode::QN(text);
    // The amount is captured by value, so the sum shown on the page is the sum paid. If
    // GetRewardCredits(0) gives 200, both are 250. Nothing is paid until the player continues.
    node->callback = [bribe]() -> NodePtr {
        RscControl::GainCredits(bribe);
        Quest_KidnappedCEO::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_KidnappedCEO_Dest::NodePtr Quest_KidnappedCEO_Dest::DeclineOffer() {
    text =
        "You ignore his pleas and open fire on the building until nothing inside it "
        "survives.\n\n"
        "The job is done. Time to report back.";
    NodePtr node = ENode::QN(text);
    // The objective is reported before the completion check, so that the debrief can tell an order
    // carried out from a bribe taken.
    node->callback = []() -> NodePtr {
        Quest_KidnappedCEO::ObjectiveAchieved();
        Quest_KidnappedCEO::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
