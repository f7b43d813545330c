#include "tactics/units/AttackInstance.h"

#include "core/KVCrewManager.h"
#include "core/RscControl.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t AttackInstance::crewAttackBonus = 0;
std::int32_t AttackInstance::crewDefendBonus = 0;
float AttackInstance::crewCriticalBonus = 0.0f;
std::int32_t AttackInstance::crewTacticalAwarenessBonus = 0;
std::int32_t AttackInstance::crewFailSafeBonus = 0;
std::int32_t AttackInstance::crewSafetyFirstBonus = 0;
bool AttackInstance::crewVictoryRush = false;

KORVANE_REGISTER_RESET(AttackInstance) {
    AttackInstance::crewAttackBonus = 0;
    AttackInstance::crewDefendBonus = 0;
    AttackInstance::crewCriticalBonus = 0.0f;
    AttackInstance::crewTacticalAwarenessBonus = 0;
    AttackInstance::crewFailSafeBonus = 0;
    AttackInstance::crewSafetyFirstBonus = 0;
    AttackInstance::crewVictoryRush = false;
}

void AttackInstance::SetupCrewBonus() {
    crewAttackBonus = KVCrewManager::GetAttackMod();
    if (KVCrewManager::GetTaciticalSupportModifier() > 0 && RscControl::GetSupplies() >= 16) {
        crewAttackBonus += 15;
        RscControl::SpendSupplies(1);
    }
    crewDefendBonus = KVCrewManager::GetDefendMod();
    crewCriticalBonus =
        -(KVCrewManager::GetDefensiveCritPenalty() + KVCrewManager::GetOffensiveCritPenalty());
    crewTacticalAwarenessBonus = KVCrewManager::GetTacticalAwarenessBonus();
    crewFailSafeBonus = KVCrewManager::GetFailSafeBonus();
    crewSafetyFirstBonus = KVCrewManager::GetSafetyFirstBonus();
    crewVictoryRush = KVCrewManager::HasVictoryRush();
}

}  // namespace Korvane
