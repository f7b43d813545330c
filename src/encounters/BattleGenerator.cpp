/*
 * Passes on the campaign's progress stage and turns a faction choice into a battle faction index.
 */
#include "encounters/BattleGenerator.h"

#include "core/MainControl.h"

#include "platform/Random.h"

namespace Korvane {

std::int32_t BattleGenerator::GetProgressStage(bool rand) {
    return MainControl::GetProgressStage(rand);
}

std::int32_t BattleGenerator::GetFactionIdx(_Fac fac) {
    const auto idx = static_cast<std::int32_t>(fac);
    if (idx >= 0 && idx <= 3) return idx;
    // Rand, which is 4, lands here and is drawn anew on each call, so a caller that needs one
    // lasting faction must keep the result.
    return engine::Random::Range(4, 12);
}

}  // namespace Korvane
