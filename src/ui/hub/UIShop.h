#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane {
class IKVItem;
class KVShop;
}  // namespace Korvane

namespace Korvane_UI {

// The trading screen of one shop: the company's modules and weapons in stock, sold one piece
// at a time; the shop's stock (items, mechs or schematics), bought one at a time; and the
// shop's supplies (6 credits each) and parts (3 credits each), each bought as one lot. The
// shop model decides prices and refusals; the screen calls it, shows its answers and redraws.
// The shop belongs to its location or encounter and keeps what was traded. The class-wide
// operations do nothing to a scene without a shop screen.
class UIShop : public UIScreen {
public:
    // Inventory rows: one per module type and weapon type.
    static constexpr std::int32_t stockRowCount = 5;
    static constexpr std::int32_t inventoryRowCount = 48 + 27;

    static engine::Ref<UIShop> instance;

    // Opens on a shop with both selections on their first row.
    static void Show(std::shared_ptr<Korvane::KVShop> shop);
    // Back to the hub: also when there is no screen, the hub shows and the tooltip hides.
    static void Hide();
    // Whether the screen is open (and takes input), from its show to its hide.
    static bool IsShowing();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show(std::shared_ptr<Korvane::KVShop> shop);

    // Redraws.
    void UpdateDisplay();
    void UpdateInvTab();
    void UpdateShopTab();
    void UpdateSupplyAndPart();
    void UpdateBuyButtons();

    // Selection and tooltips (the rows have no leave delegate; the exits are for the scene).
    void OnInvItem(engine::Object* butObj, int pointerID);
    void OnInvItem(std::int32_t newIdx);
    void OnShopItem(engine::Object* butObj, int pointerID);
    void OnShopItem(std::int32_t newIdx);
    void OnHoverInvItem(engine::Object* butObj);
    void OnHoverShopItem(engine::Object* butObj);
    void OnExitInvItem(engine::Object* butObj);
    void OnExitShopItem(engine::Object* butObj);

    // Trades and closing, on press.
    void OnSellButton(engine::Object* butObj, int pointerID);
    void OnBuyButton(engine::Object* butObj, int pointerID);
    void OnBuySupplies(engine::Object* butObj, int pointerID);
    void OnBuyParts(engine::Object* butObj, int pointerID);
    void OnBackButton(engine::Object* butObj, int pointerID);

    // Positions of rows in their lists (0 when not found); the shown inventory rows before a
    // row, which is its item's index in invItemList.
    std::int32_t GetInvItemIndex(const engine::Object* butObj) const;
    std::int32_t GetShopItemIndex(const engine::Object* butObj) const;
    std::int32_t GetActiveInvItemIndex(const engine::Object* butObj) const;

    std::shared_ptr<Korvane::KVShop> currentShop;
    engine::Ref<engine::Object> suppliesObj;
    engine::Ref<engine::Text> lbSupplyStock;
    engine::Ref<engine::Text> lbSupplyCost;
    UIButton buttonBuySupplies;
    engine::Ref<engine::Object> partsObj;
    engine::Ref<engine::Text> lbPartsStock;
    engine::Ref<engine::Text> lbPartsCost;
    UIButton buttonBuyParts;
    engine::Ref<engine::Text> lbTitle;
    std::vector<UIButton> itemList;
    UIButton buttonBuy;
    engine::Ref<engine::RectTransform> contentRect;
    std::vector<UIButton> invList;
    UIButton buttonSell;
    UIButton buttonBack;
    std::vector<std::shared_ptr<Korvane::IKVItem>> invItemList;
    std::int32_t currentInvIdx = 0;
    std::int32_t currentShopIdx = 0;
    std::int32_t costPart = 0;
    std::int32_t costSupply = 0;

private:
    void SetHighlight(std::vector<UIButton>& rows, std::int32_t idx, bool on);
    // Shop stock item i as the company would receive it: a mech as built now.
    std::string StockTooltip(std::int32_t idx) const;
};

}  // namespace Korvane_UI
