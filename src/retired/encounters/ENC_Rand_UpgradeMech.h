#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>

namespace Korvane {

// A random-event offer to upgrade a mech, of which only the availability and a price rule were
// written: it has no first page of its own (the base logs and gives none). No registry builds
// it.
class ENC_Rand_UpgradeMech : public RetiredClass<ENC_Rand_UpgradeMech, Encounter> {
public:
    explicit ENC_Rand_UpgradeMech(std::int32_t id) : RetiredClass(id) { eRandom = true; }

    // While it has been launched fewer times than the progress stage, and only with somebody in
    // the engineering department.
    bool CheckAvailability() override;

    void SetupType();
    // count × 20 × (2 or 3, drawn at each call): 40 or 60 credits per earlier launch.
    std::int32_t GetCost();
};

}  // namespace Korvane
