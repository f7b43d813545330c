/*
 * Offers a mishap that takes credits: LossNode shows the amount drawn and later hands that same
 * amount to the spending callback.
 */
#include "encounters/ENC_Rand_LostCredits.h"

#include "core/RscControl.h"

namespace Korvane {

bool ENC_Rand_LostCredits::CheckAvailability() {
    return RscControl::GetCredits() >= 61 && RandValue(MishapChance());
}

Encounter::NodePtr ENC_Rand_LostCredits::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    return LossNode("credits", GetLostCredits(0),
                    [](std::int32_t value) { RscControl::SpendCredits(value); });
}

}  // namespace Korvane
