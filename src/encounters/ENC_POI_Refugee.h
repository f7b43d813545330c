#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// War refugees short of supplies: giving them 5 may win a volunteer for the crew or some spare
// parts in thanks.
class ENC_POI_Refugee : public ContentClass<ENC_POI_Refugee, Encounter, 53> {
public:
    ENC_POI_Refugee() { eInterest = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The gift: the supplies go and a volunteer joins as soon as the page is built; parts are
    // paid when the player moves on.
    NodePtr GiveSupplies();
};

}  // namespace Korvane
