/*
 * Opens, takes over and clears a location's shop. InitShop and SetShop both go through PlaceShop;
 * only a new shop also gets a routine that fills its stock a frame later.
 */
#include "starmap/SMLocation.h"

#include "core/KVShop.h"
#include "starmap/SMControl.h"

#include "platform/Reset.h"

namespace Korvane {

bool SMLocation::showGizmos = false;

KORVANE_REGISTER_RESET(SMLocation) {
    SMLocation::showGizmos = false;
}

void SMLocation::InitShop(std::int32_t shopType) {
    auto s = std::make_shared<KVShop>(-1, -1, shopType, false);
    PlaceShop(s);
    // The routine holds its own share of the shop, which stays alive through the wait even if
    // ClearShop runs first.
    StartRoutine(GenerateShopItem(s));
}

void SMLocation::SetShop(std::shared_ptr<KVShop> s) {
    PlaceShop(std::move(s));
}

void SMLocation::PlaceShop(std::shared_ptr<KVShop> s) {
    shop = std::move(s);
    hasShop = true;
    if (!shopIndicator)
        if (SMControl* c = SMControl::GetInstance())
            shopIndicator = NewMarker(c->GetShopIndicator());
}

void SMLocation::ClearShop() {
    shop.reset();
    hasShop = false;
}

engine::Routine SMLocation::GenerateShopItem(std::shared_ptr<KVShop> s) {
    // The stock is rolled a frame after the shop opens, once the sector's set-up has run.
    co_await engine::NextFrame{};
    if (s) s->GenerateItem();
}

}  // namespace Korvane
