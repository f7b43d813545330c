#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The recent wreck of a transport: a salvage team finds a resource or an item, finds nothing,
// or springs a pirate ambush. After the ambush battle the hub follows.
class ENC_POI_WreckageSalvage : public ContentClass<ENC_POI_WreckageSalvage, Encounter, 54> {
public:
    ENC_POI_WreckageSalvage() { eInterest = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The team goes in: a find, an ambush or nothing, a third each.
    static NodePtr Salvage();
    // Credits, parts or supplies (paid when the player moves on) or an item (in stock at once),
    // a quarter each.
    static NodePtr Gain();
    // Pirates waiting at the wreck; continuing starts the battle, harder than the usual one.
    static NodePtr Ambush();
};

}  // namespace Korvane
