#pragma once

#include "core/_Fac.h"

#include <cstdint>

namespace Korvane {

// The hostile-force generator of the battles that encounters start.
class BattleGenerator {
public:
    // The campaign's progress stage, with its random spread when rand is true; the stage that
    // the generated hostiles are measured against.
    static std::int32_t GetProgressStage(bool rand);
    // A hostile battle faction for a map object or a contract: the four world factions stay as
    // they are, any other value becomes one of the independent factions 4 to 11 at random.
    static std::int32_t GetFactionIdx(_Fac fac);
};

}  // namespace Korvane
