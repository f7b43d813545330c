#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// Illegal dealers willing to trade: their shop, a blackmail for free items (which usually ends
// in a fight), or leaving. After the blackmail battle the hub follows.
class ENC_POI_BlackMarket : public ContentClass<ENC_POI_BlackMarket, Encounter, 57> {
public:
    ENC_POI_BlackMarket() {
        eLocation = true;
        eInterest = true;
    }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The threat to report the dealers: a fight at a chance of 0.75 (the dealers may still give
    // up during it), else one or two modules or weapons, in stock while the page shows.
    static NodePtr Blackmail();
};

}  // namespace Korvane
