#pragma once

#include <cstdint>

namespace Korvane {

// A station shop. The campaign-wide shop statistics are class-wide and saved with the campaign.
class KVShop {
public:
    static std::int32_t itemSold;      // items sold to shops in this campaign
    static std::int32_t creditsSpent;  // credits spent on shop stock in this campaign

    // A new campaign starts with no sales and no purchases.
    static void ResetStatsForNewGame();
};

}  // namespace Korvane
