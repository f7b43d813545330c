/*
 * Offers a mishap that takes supplies, with one drawn amount used for both the page and the
 * spending callback.
 */
#include "encounters/ENC_Rand_LostSupply.h"

#include "core/RscControl.h"

namespace Korvane {

bool ENC_Rand_LostSupply::CheckAvailability() {
    return RscControl::GetSupplies() >= 13 && RandValue(MishapChance());
}

Encounter::NodePtr ENC_Rand_LostSupply::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    return LossNode("supplies", GetLostSupplies(0),
                    [](std::int32_t value) { RscControl::SpendSupplies(value); });
}

}  // namespace Korvane
