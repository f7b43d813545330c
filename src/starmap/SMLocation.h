#pragma once

#include "starmap/SMObject.h"

#include <memory>
#include <vector>

namespace Korvane {

class KVShop;

// A settlement of the star map: linked to its lattice neighbours by the generator, marked as
// the middle row's start or end, and maybe holding a station shop.
class SMLocation : public SMObject {
public:
    static bool showGizmos;  // draws the links in an editor view; nothing in play

    SMLocation() { type = _SMObjType::location; }

    bool HasShop() const override { return hasShop; }
    std::shared_ptr<KVShop> GetShop() const override { return shop; }
    SMLocation* GetLocation() override { return this; }

    // A new shop of a kind (_ShopItemType); its stock is filled a frame later.
    void InitShop(std::int32_t shopType);
    // A shop handed over as it is (a restored one keeps its stock).
    void SetShop(std::shared_ptr<KVShop> s);
    void ClearShop();

    bool explored = false;
    bool startPoint = false;
    bool endPoint = false;
    bool temporary = false;
    std::shared_ptr<KVShop> shop;
    bool hasShop = false;
    std::vector<engine::Ref<SMLocation>> neighbourList;

private:
    void PlaceShop(std::shared_ptr<KVShop> s);
    engine::Routine GenerateShopItem(std::shared_ptr<KVShop> s);
    engine::Ref<engine::Object> shopIndicator;
};

}  // namespace Korvane
