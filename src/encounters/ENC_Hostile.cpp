/*
 * Finds the pirate fleet of the encounter in progress and applies the battle's outcome to it.
 * Fleet reads the director's index afresh on each call, so the outcome lands on whatever fleet
 * that index names at that moment.
 */
#include "encounters/ENC_Hostile.h"

#include "core/KVAchievement.h"
#include "encounters/BattleGenerator.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

namespace Korvane {

SMFloatingObject* ENC_Hostile::Fleet() {
    return SMControl::GetHostile(EncManager::currentHostileSMObjIdx);
}

std::int32_t ENC_Hostile::FleetFac() {
    if (const SMFloatingObject* here = SMControl::GetCurrentSMFObject()) return here->fac;
    if (const SMFloatingObject* fleet = Fleet()) return fleet->fac;
    // Reached only when both lookups fail; a caller that needs one steady faction must keep the
    // result, as a second call may draw another.
    return BattleGenerator::GetFactionIdx(_Fac::Rand);
}

void ENC_Hostile::FleetDefeated() {
    if (SMFloatingObject* fleet = Fleet()) {
        KVAchievement::PirateDestroyed();
        fleet->Destroyed();
    }
}

void ENC_Hostile::FleetCooldown() {
    if (SMFloatingObject* fleet = Fleet()) fleet->HostileCooldown();
}

std::shared_ptr<ENode> ENC_Hostile::PirateBattle(std::int32_t fac) {
    return ENode::StartBattle(0, 1, fac, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, -1, 0.0f);
}

}  // namespace Korvane
