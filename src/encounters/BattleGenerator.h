#pragma once

#include <cstdint>

namespace Korvane {

// The hostile-force generator of the battles that encounters start.
class BattleGenerator {
public:
    // The campaign's progress stage, with its random spread when rand is true; the stage that
    // the generated hostiles are measured against.
    static std::int32_t GetProgressStage(bool rand);
};

}  // namespace Korvane
