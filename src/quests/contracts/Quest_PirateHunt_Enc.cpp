/*
 * Plays one visit to a marked pirate fleet. GetFirstNode stores the fleet's index in EncManager
 * and its faction in fac; the battle, its result and the escape read them later, so it has to run
 * first. A win removes the fleet and lowers the contract's count, while a loss or an escape
 * attempt cools the fleet down and resets the encounter.
 */
#include "quests/contracts/Quest_PirateHunt_Enc.h"

#include "core/_CrewAssignment.h"
#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "quests/contracts/Quest_PirateHunt.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include <memory>

namespace Korvane {

namespace {

// Callbacks look the encounter up when they run instead of capturing a pointer that could be stale
// by then. The result is null if the quest has no encounter of this type under the ID.
Quest_PirateHunt_Enc* InPlay() {
    return dynamic_cast<Quest_PirateHunt_Enc*>(
        QuestManager::GetEncFromQuest(Quest_PirateHunt_Enc::ID));
}

Quest_PirateHunt_Enc::NodePtr Engage(std::int32_t fac) {
    return ENode::StartBattle(0, 1, fac, 0.9f, {1.0f, 0.0f, 0.0f, 0.5f}, -1, -1.0f);
}

}  // namespace

SMFloatingObject* Quest_PirateHunt_Enc::GetObject() {
    return SMControl::GetHostile(EncManager::currentHostileSMObjIdx);
}

Quest_PirateHunt_Enc::NodePtr Quest_PirateHunt_Enc::GetFirstNode(const std::string& /*ref_str*/) {
    const SMFloatingObject* here = SMControl::GetCurrentSMFObject();
    EncManager::currentHostileSMObjIdx = SMControl::GetHostileIndex(here);
    // A marker that was put back on a location leads to no fleet: a pirate faction of its own.
    fac = here ? here->fac : BattleGenerator::GetFactionIdx(_Fac::Rand);
    text = "The pirate fleet looks primed to attack!";
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    node->AddChoice(EChoice("Engage")).callback = []() -> NodePtr {
        const Quest_PirateHunt_Enc* enc = InPlay();
        // Without the encounter the battle still starts, with a drawn faction in place of the
        // fleet's own.
        return Engage(enc ? enc->fac : BattleGenerator::GetFactionIdx(_Fac::Rand));
    };
    node->AddChoice(EChoice::Cond("Try to disengage", _CrewAssignment::Navigation)).callback =
        []() -> NodePtr {
        Quest_PirateHunt_Enc* enc = InPlay();
        return enc ? enc->Run() : nullptr;
    };
    return node;
}

Quest_PirateHunt_Enc::NodePtr Quest_PirateHunt_Enc::Run() {
    ResetQuestEnc();
    if (SMFloatingObject* fleet = GetObject()) fleet->HostileCooldown();
    // The callback passed here handles a failed escape. It finds the encounter again and does
    // nothing if it is no longer there.
    return Disengage([] {
        if (Quest_PirateHunt_Enc* enc = InPlay()) enc->DisengageFail();
    });
}

void Quest_PirateHunt_Enc::DisengageFail() {
    Engage(fac);
}

Quest_PirateHunt_Enc::NodePtr Quest_PirateHunt_Enc::BattleWon() {
    if (SMFloatingObject* fleet = GetObject()) fleet->Destroyed();
    Quest_PirateHunt::ObjectiveAchieved();
    Quest_PirateHunt::CheckCompletion();
    return nullptr;
}

Quest_PirateHunt_Enc::NodePtr Quest_PirateHunt_Enc::BattleLost() {
    if (SMFloatingObject* fleet = GetObject()) fleet->HostileCooldown();
    return ResetQuestEnc();
}

}  // namespace Korvane
