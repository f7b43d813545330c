/*
 * Supplies the wording that trader offers put on their pages, and the step that hands over a drawn
 * reward. The text helpers pick a seller at random on each call. Grant reports whether the reward
 * matched what was sold, and the offers take their price only after it returns true.
 */
#include "encounters/ENC_Offer.h"

#include "core/RewardGenerator.h"

namespace Korvane {

std::string ENC_Offer::GetText_RSC(const std::string& item) {
    static constexpr const char* kSellers[] = {
        "Some local mining company", "Some local manufacturing plant", "Some traveling merchant"};
    // The argument to GetOption must equal the number of sellers, as the result indexes the array
    // directly.
    return std::string(kSellers[GetOption(3)]) + " is looking to offload their overstocked " +
           item + ". They are offering to sell you some on the cheap.";
}

std::string ENC_Offer::Get_Item_Scene() {
    static constexpr const char* kSellers[] = {"A passing merchant", "A salvage shop",
                                               "A black market dealer"};
    return kSellers[GetOption(3)];
}

std::string ENC_Offer::GetText_Item(const std::string& item) {
    return Get_Item_Scene() + " has offered to sell you an unidentified " + item +
           " at cheap.\n\nTake the offer?";
}

std::string ENC_Offer::GetText_Mech(const std::string& item, bool isSchematic) {
    std::string text =
        Get_Item_Scene() + " has offered to sell you a " + item + " at a low price. ";
    // The repair warning is for whole mechs; a schematic goes straight to the closing question.
    if (!isSchematic)
        text += "The catch, of course, is that you will have to repair it before it's operational.";
    return text + "\n\nAccept the offer?";
}

bool ENC_Offer::Grant(const std::optional<RewardItem>& reward, bool isSchematic) {
    // The list is cleared before the check, so a refused reward also leaves no earlier entries for
    // the window to show.
    RewardGenerator::ClearBattleReward();
    // The kind must match both ways: a whole item is refused when a schematic was sold, and a
    // schematic when an item was sold.
    if (!reward || reward->isSchematic != isSchematic) return false;
    RewardGenerator::rewardItemList.push_back(*reward);
    RewardGenerator::CacheItem(*reward);
    return true;
}

}  // namespace Korvane
