#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Rand.h"

#include <memory>
#include <string>

namespace Korvane {

class KVUnit;

// An augmentation company tests prototype technology on one of the mechs: one attribute goes up
// or down.
class ENC_Rand_MechModified : public ContentClass<ENC_Rand_MechModified, ENC_Rand, 62> {
public:
    ENC_Rand_MechModified() { eRandom = true; }

    // Only with a mech to work on.
    bool CheckAvailability() override;
    // The offer, "Yes" or "No".
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The test on a random mech, made at once; its result page.
    NodePtr Accept();

    // A random mech of the roster, or none.
    static std::shared_ptr<KVUnit> GetRandMech();
};

}  // namespace Korvane
