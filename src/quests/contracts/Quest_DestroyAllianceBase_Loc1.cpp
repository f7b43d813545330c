/*
 * Offers the real base for destruction from range, for a battle, or for later. The ranged attack
 * and a won battle both end in DealtWith, which counts the location once the result page is left.
 * A lost battle goes to ResetQuestEnc instead and leaves the counters alone.
 */
#include "quests/contracts/Quest_DestroyAllianceBase_Loc1.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_DestroyAllianceBase.h"
#include "quests/framework/Contract.h"

namespace Korvane {

Quest_DestroyAllianceBase_Loc1::NodePtr Quest_DestroyAllianceBase_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You reach the Alliance colony. The alleged military compound sits in the middle of a "
        "busy industrial town. Nothing looks unusual at first, but a closer look shows small "
        "signs of military activity.\n\n"
        "You could destroy the base from range with explosives, which would catch many "
        "civilians in the blast, or from within by deploying your troops, which puts them at "
        "risk but spares the civilians.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Destroy from range")).callback = [] {
        return Quest_DestroyAllianceBase::DealtWith(
            "The explosives fired from range destroy the base beyond any doubt, together with "
            "several civilian buildings nearby. You leave unseen.");
    };
    // Nothing is counted when the battle starts; its outcome comes back through BattleWon or
    // BattleLost.
    node->AddChoice(EChoice("Deploy troops")).callback = [] {
        return ENode::StartBattle(0, 1, _Fac::Alliance, 1.25f, {1.0f, 0.0f, 1.0f, 1.0f}, 1, -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_DestroyAllianceBase_Loc1::NodePtr Quest_DestroyAllianceBase_Loc1::BattleWon() {
    // Counts exactly as the ranged attack does: as the first location dealt with, it takes
    // objective1 from 2 to 1.
    return Quest_DestroyAllianceBase::DealtWith(
        "A series of controlled explosions destroys all of the base's infrastructure. The job "
        "is done.");
}

Quest_DestroyAllianceBase_Loc1::NodePtr Quest_DestroyAllianceBase_Loc1::BattleLost() {
    // objective1 keeps its value, so the base still has to be dealt with.
    return ResetQuestEnc();
}

}  // namespace Korvane
