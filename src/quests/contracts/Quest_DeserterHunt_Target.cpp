/*
 * Plays out a meeting with a deserter band, from the first page to the result of the battle.
 * GetFirstNode records the band's index in EncManager, and both battle results find the band again
 * through that shared index by way of GetObject. The index must therefore still name the same band
 * when the battle ends.
 */
#include "quests/contracts/Quest_DeserterHunt_Target.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "quests/contracts/Quest_DeserterHunt.h"
#include "quests/framework/Contract.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

namespace Korvane {

SMFloatingObject* Quest_DeserterHunt_Target::GetObject() {
    return SMControl::GetHostile(EncManager::currentHostileSMObjIdx);
}

Quest_DeserterHunt_Target::NodePtr Quest_DeserterHunt_Target::GetFirstNode(
    const std::string& /*ref_str*/) {
    EncManager::currentHostileSMObjIdx =
        SMControl::GetHostileIndex(SMControl::GetCurrentSMFObject());
    difMul = RandRange(0.85f, 1.15f);
    text = "You have run into some of the " + GetFac1Name() +
           " deserters. They seem relatively well armed.";
    NodePtr node = ENode::QN(text);
    // The lambda captures nothing and looks the encounter up by ID when the choice is taken. If
    // the lookup or the cast gives null, the battle runs at multiplier 1.0.
    node->AddChoice(EChoice("Attack")).callback = []() -> NodePtr {
        const auto* enc =
            dynamic_cast<Quest_DeserterHunt_Target*>(QuestManager::GetEncFromQuest(ID));
        // The side's own forces: the deserters fight with what they took.
        const _Fac own = QuestManager::HasJoinFederation() ? _Fac::Federation : _Fac::Alliance;
        return ENode::StartBattle(0, 1, own, enc ? enc->difMul : 1.0f, {1.0f, 0.0f, 0.0f, 0.5f}, -1,
                                  -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_DeserterHunt_Target::NodePtr Quest_DeserterHunt_Target::BattleWon() {
    // Without a band on record only the removal is skipped; the win still counts.
    if (SMFloatingObject* band = GetObject()) band->Destroyed();
    Quest_DeserterHunt::ObjectiveAchieved();
    Quest_DeserterHunt::CheckCompletion();
    return nullptr;
}

Quest_DeserterHunt_Target::NodePtr Quest_DeserterHunt_Target::BattleLost() {
    if (SMFloatingObject* band = GetObject()) band->HostileCooldown();
    return ResetQuestEnc();
}

}  // namespace Korvane
