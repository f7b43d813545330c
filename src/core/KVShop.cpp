#include "core/KVShop.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t KVShop::itemSold = 0;
std::int32_t KVShop::creditsSpent = 0;

KORVANE_REGISTER_RESET(KVShop) {
    KVShop::itemSold = 0;
    KVShop::creditsSpent = 0;
}

void KVShop::ResetStatsForNewGame() {
    itemSold = 0;
    creditsSpent = 0;
}

}  // namespace Korvane
