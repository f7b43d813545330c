#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A guarded place the ship strays into and is attacked at once: fight, or try to get away and
// fight anyway when that fails. After the battle the hub follows.
class ENC_POI_RestrictedArea : public ContentClass<ENC_POI_RestrictedArea, Encounter, 55> {
public:
    ENC_POI_RestrictedArea() {
        eLocation = true;
        eInterest = true;
    }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The intruder battle, with its strength drawn anew each time from 0.85 to 1.2, on a field
    // with a building.
    static NodePtr Battle();
    // The failed escape starts the intruder battle.
    static void DisengageFail();
};

}  // namespace Korvane
