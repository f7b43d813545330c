#pragma once

#include "core/RewardItem.h"
#include "encounters/Encounter.h"

#include <optional>
#include <string>

namespace Korvane {

// What the traders' offers share: the seller and the words of the offer. Each offer is one page
// with its priced choices (a credits condition, so it can only be taken while the company can
// pay) and a refusal.
class ENC_Offer : public Encounter {
public:
    // A local company or merchant offloading its overstock of `item`.
    static std::string GetText_RSC(const std::string& item);
    // A merchant, a salvage shop or a black market dealer.
    static std::string Get_Item_Scene();
    // An unidentified `item` at a cheap price.
    static std::string GetText_Item(const std::string& item);
    // A `item` at a low price; one that is no schematic needs repairs first.
    static std::string GetText_Mech(const std::string& item, bool isSchematic);

    // Grants a reward drawn for an offer and lists it for the window, but only when it is
    // what was sold (an item or its schematic); false, with nothing granted, otherwise.
    static bool Grant(const std::optional<RewardItem>& reward, bool isSchematic);
};

}  // namespace Korvane
