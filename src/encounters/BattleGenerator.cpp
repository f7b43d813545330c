#include "encounters/BattleGenerator.h"

#include "core/MainControl.h"

namespace Korvane {

std::int32_t BattleGenerator::GetProgressStage(bool rand) {
    return MainControl::GetProgressStage(rand);
}

}  // namespace Korvane
