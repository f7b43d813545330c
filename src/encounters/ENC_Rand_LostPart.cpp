/*
 * Offers a mishap that takes parts; the amount shown by LossNode is the one its callback spends.
 */
#include "encounters/ENC_Rand_LostPart.h"

#include "core/RscControl.h"

namespace Korvane {

bool ENC_Rand_LostPart::CheckAvailability() {
    return RscControl::GetParts() >= 21 && RandValue(MishapChance());
}

Encounter::NodePtr ENC_Rand_LostPart::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    return LossNode("parts", GetLostParts(0),
                    [](std::int32_t value) { RscControl::SpendParts(value); });
}

}  // namespace Korvane
