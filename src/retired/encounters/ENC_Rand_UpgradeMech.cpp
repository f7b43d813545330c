/*
 * Both the availability and the price depend on the launch count, so each launch brings the limit
 * nearer and raises the price range.
 */
#include "retired/encounters/ENC_Rand_UpgradeMech.h"

#include "core/KVCrewManager.h"
#include "core/MainControl.h"

namespace Korvane {

bool ENC_Rand_UpgradeMech::CheckAvailability() {
    return count < MainControl::GetProgressStage(false) && KVCrewManager::GetEngineeringCount() > 0;
}

void ENC_Rand_UpgradeMech::SetupType() {
    eRandom = true;
}

std::int32_t ENC_Rand_UpgradeMech::GetCost() {
    // With count 2 and a draw of 3 the price is 120; with count 0 it is 0.
    return count * RandRange(2, 4) * 20;
}

}  // namespace Korvane
