#pragma once

#include "core/_ShopItemType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

class KVItem;

// One shop: a station of the star map or a trader met in an encounter. It sells some supplies
// and parts and up to three stock items, which are the roster's templates themselves; buying
// grants a new item or the schematic through the roster. The owner (location or encounter)
// keeps the shop. The campaign-wide statistics are class-wide and saved.
class KVShop {
public:
    using ItemPtr = std::shared_ptr<KVItem>;

    static constexpr std::int32_t stockLimit = 3;

    // Results of Buy.
    static constexpr std::int32_t buyDone = 0;
    static constexpr std::int32_t buyNoCredits = 1;
    static constexpr std::int32_t buyOwnedSchematic = 2;
    static constexpr std::int32_t buyBayFull = 3;
    static constexpr std::int32_t buyNothing = -1;  // no stock item at that index

    static std::int32_t itemSold;      // items sold to shops in this campaign (the screen counts)
    static std::int32_t creditsSpent;  // credits spent on shop stock in this campaign

    // Negative sup and par roll the amounts for sale, typ -1 rolls the kind, generate fills the
    // stock at once. Every construction draws the same random numbers, also when a loader then
    // overwrites what was rolled, so that the rest of the campaign draws alike.
    KVShop(std::int32_t sup, std::int32_t par, std::int32_t typ, bool generate);

    // Kind draws: six weights in kind order, less the schematic families already complete.
    static std::int32_t GetShopType(std::vector<float> odds);
    static std::vector<float> FilterShopOddsList(std::vector<float>& odds);

    // Fills the stock from the templates of the shop's family at a rolled progress stage.
    void GenerateItem();
    const std::vector<ItemPtr>& GetItemList() const { return itemList; }
    void SetItemList(std::vector<ItemPtr> list);
    ItemPtr GetItem(std::int32_t idx) const;
    float GetBaseCostMultiplier() const { return costMultiplier; }
    void SetBaseCostMultiplier(float mod) { costMultiplier = mod; }
    bool IsSchematicShop() const;
    std::string GetShopTitle() const;

    // Prices: the base multiplier with the crew's bargain and the sponsor's surcharge; an item's
    // price in credits (0 outside the stock); whether the company can pay it.
    float GetBuyCostMul() const;
    std::int32_t GetShopItemCost(std::int32_t idx) const;
    bool CheckShopItemCost(std::int32_t idx) const;
    // Buys a stock item; one of the results above. Any refusal changes nothing.
    std::int32_t Buy(std::int32_t idx);

    // A new campaign starts with no sales and no purchases.
    static void ResetStatsForNewGame();

    std::int32_t supplies = 25;
    std::int32_t parts = 25;
    _ShopItemType type = _ShopItemType::module;
    std::vector<ItemPtr> itemList;
    float costMultiplier = 1.0f;

private:
    static std::vector<ItemPtr> FamilyTemplates(_ShopItemType kind);
    ItemPtr PricedTemplate(std::int32_t idx) const;
};

}  // namespace Korvane
