#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Rand.h"

#include <memory>
#include <string>

namespace Korvane {

class KVUnit;

// A mishap on board damages a fully repaired mech.
class ENC_Rand_MechDamaged : public ContentClass<ENC_Rand_MechDamaged, ENC_Rand, 61> {
public:
    ENC_Rand_MechDamaged() { eRandom = true; }

    // Only while a fully repaired mech exists, and then by the mishap chance.
    bool CheckAvailability() override;
    // The mishap; the mech is picked and damaged when the player moves on.
    NodePtr GetFirstNode(const std::string& ref_str) override;

    // A random mech of the roster at full repair, or none.
    static std::shared_ptr<KVUnit> GetRandFullStatusMech();
};

}  // namespace Korvane
