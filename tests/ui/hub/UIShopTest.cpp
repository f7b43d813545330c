// The station shop of the game scene: its lots, its stock and inventory lists with the selection
// carried over after trades, the purchase answers it shows, and a trading round by pointer.
#include "ui/hub/UIShop.h"

#include "core/KVMath.h"
#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/RscControl.h"
#include "tactics/units/_UnitType.h"
#include "ui/framework/UI.h"
#include "ui/framework/UITooltip.h"
#include "ui/hub/EconomyScreensFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <functional>

namespace Korvane {
namespace {

using Korvane_UI::UIShop;
using M = KVUnitManager;

// Each test starts in the campaign scene with 1000 credits, 100 parts and 50 supplies. Most tests
// call the screen's handlers directly and the last one uses the pointer. The item templates come
// from static lookups and hold the stock counts, so a test that depends on exact counts sets them
// with Inventory first.
class UIShopTest : public EconomyScene<KorvaneTest> {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        OpenCampaign();
        RscControl::ResetValue(1000, 100, 50);
        ASSERT_NE(S(), nullptr);
    }
    static UIShop* S() { return UIShop::instance.Get(); }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "?"; }

    // The company's stock: nothing but the given weapons and modules, with their counts.
    static void Inventory(const std::vector<std::pair<int, int>>& weapons,
                          const std::vector<std::pair<int, int>>& modules) {
        // Clears all three marks of an item. Only what is gained afterwards is listed, which makes
        // the row numbers in the tests predictable.
        auto forget = [](KVItem& item) {
            item.SetKnown(false);
            item.SetStockCount(0);
            item.SetTotalCount(0);
        };
        for (const auto& w : M::GetTemplateUnitWeaponList()) forget(*w);
        for (const auto& m : M::GetTemplateUnitModuleList()) forget(*m);
        for (const auto& [type, n] : weapons) M::GetTemplateUnitWeapon(type)->Gain(n);
        for (const auto& [type, n] : modules) M::GetTemplateUnitModule(type)->Gain(n);
    }
    std::shared_ptr<KVShop> Open(_ShopItemType type, std::vector<KVShop::ItemPtr> stock,
                                 int supplies = 0, int parts = 0) {
        auto shop = std::make_shared<KVShop>(supplies, parts, static_cast<int>(type), false);
        // Before the first contract a shop sells no supplies or parts; these tests set them.
        shop->supplies = supplies;
        shop->parts = parts;
        shop->type = type;
        // The stock is exactly the given list in the given order, so a row number is also the
        // index into that list.
        shop->SetItemList(std::move(stock));
        UIShop::Show(shop);
        RunFor(0.3f, kFrame);
        // The screen trades on this same object, so a test can read prices from it and see its
        // stock shrink.
        return shop;
    }
    // Gives the numbers of the active rows, not their count. A row that is switched off keeps its
    // place, so {0, 2} means that the middle row is hidden.
    static std::vector<int> Shown(const std::vector<Korvane_UI::UIButton>& rows) {
        std::vector<int> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rootObj->ActiveSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    static bool Lit(const Korvane_UI::UIButton& row) { return row.imgHighlight->IsEnabled(); }
    static bool Interactable(const Korvane_UI::UIButton& b) { return b.button->Interactable(); }
};

TEST_F(UIShopTest, TheLotsShowAmountAndPriceAndHideWhenEmpty) {
    struct Case {
        int supplies;
        int parts;
        int credits;
        std::string supplyStock, supplyCost, partStock, partCost;
        bool supplyAffordable, partAffordable;
    };
    // A supply costs 6 credits and a part 3: 7 supplies make 42, and 10 parts make 30, too much
    // for 20 credits. In the last case each lot is affordable alone with 18 credits, though both
    // together would cost 30.
    const std::vector<Case> cases = {
        {7, 0, 100, "7 supplies -", "42 credits", "", "", true, false},
        {0, 10, 20, "", "", "10 parts -", "30 credits", false, false},
        {3, 4, 18, "3 supplies -", "18 credits", "4 parts -", "12 credits", true, true},
    };
    for (const Case& c : cases) {
        RscControl::ResetValue(c.credits, 0, 0);
        // An empty item list leaves only the two lots on sale.
        Open(_ShopItemType::module, {}, c.supplies, c.parts);
        EXPECT_EQ(S()->suppliesObj->ActiveSelf(), c.supplies > 0) << c.supplies;
        EXPECT_EQ(S()->partsObj->ActiveSelf(), c.parts > 0) << c.parts;
        // An empty lot is checked only for being hidden; its texts and its affordable flag in the
        // table are not looked at.
        if (c.supplies > 0) {
            EXPECT_EQ(Text(S()->lbSupplyStock), c.supplyStock);
            EXPECT_EQ(Text(S()->lbSupplyCost), c.supplyCost);
            EXPECT_EQ(Interactable(S()->buttonBuySupplies), c.supplyAffordable);
            EXPECT_EQ(S()->lbSupplyCost->Color(), Korvane_UI::UI::GetCostColor(S()->costSupply, 0));
        }
        if (c.parts > 0) {
            EXPECT_EQ(Text(S()->lbPartsStock), c.partStock);
            EXPECT_EQ(Text(S()->lbPartsCost), c.partCost);
            EXPECT_EQ(Interactable(S()->buttonBuyParts), c.partAffordable);
        }
        UIShop::Hide();
        RunFor(0.4f, kFrame);
    }
}

TEST_F(UIShopTest, SellingTheLastPieceMovesTheSelectionOnOrBack) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> weapons, modules;
        int select;              // row
        int sales;               // pieces sold
        std::vector<int> shown;  // rows after
        int selected;            // row after, -1 none
        bool sellButton;
    };
    // Rows: the known weapons in type order, then the known modules.
    const std::vector<Case> cases = {
        {"next row", {{0, 1}}, {{2, 1}, {5, 2}}, 1, 1, {0, 2}, 2, true},
        {"back to the last", {{0, 1}}, {{2, 1}, {5, 2}}, 2, 2, {0, 1}, 1, true},
        {"one of two left", {{0, 1}}, {{2, 1}, {5, 2}}, 2, 1, {0, 1, 2}, 2, true},
        {"the only item", {}, {{4, 1}}, 0, 1, {}, -1, false},
    };
    for (const Case& c : cases) {
        Inventory(c.weapons, c.modules);
        Open(_ShopItemType::module, {});
        S()->OnInvItem(S()->invList[static_cast<std::size_t>(c.select)].rootObj.Get(), -1);
        // Each call sells one piece of the selected item.
        for (int i = 0; i < c.sales; ++i) S()->OnSellButton(nullptr, -1);
        EXPECT_EQ(Shown(S()->invList), c.shown) << c.what;
        EXPECT_EQ(S()->currentInvIdx, c.selected) << c.what;
        EXPECT_EQ(S()->buttonSell.rootObj->ActiveSelf(), c.sellButton) << c.what;
        // Exactly the selected row may be lit; a highlight left on another shown row fails here.
        for (int r : c.shown) EXPECT_EQ(Lit(S()->invList[r]), r == c.selected) << c.what << r;
        // The item list shrinks with each row that goes, even where the row numbers keep a gap:
        // rows {0, 2} go with two items.
        EXPECT_EQ(S()->invItemList.size(), c.shown.size()) << c.what;
        UIShop::Hide();
        RunFor(0.4f, kFrame);
    }
    // The counter is static and runs on through the cases. It counts pieces, not kinds of item, so
    // the two pieces of the second case count twice.
    EXPECT_EQ(KVShop::itemSold, 1 + 2 + 1 + 1);
}

TEST_F(UIShopTest, TheSellValueIsShownPlainAndTheSaleAddsTheBargainBonus) {
    Inventory({}, {{6, 2}});
    struct Case {
        bool bargain;
    };
    // The plain case has to come first, because the officer stays once added. Each pass sells one
    // of the two pieces, so the second pass starts with one in stock.
    for (const Case& c : std::vector<Case>{{false}, {true}}) {
        if (c.bargain) AddLogisticOfficer(_CPerkType::BargainHunter);
        Open(_ShopItemType::module, {});
        const auto module = M::GetTemplateUnitModule(6);
        const int value = module->GetSellValue();
        // The label stays at the plain value with the officer aboard too; only the credits paid
        // out carry the bonus. A value of 20 reads 20 and brings in 25.
        EXPECT_EQ(Text(S()->invList[0].labelAlt), std::to_string(value) + "credits");
        EXPECT_EQ(Text(S()->invList[0].labelAlt2), "x " + std::to_string(module->StockCount()));
        const int before = RscControl::GetCredits();
        // No row is pressed first: opening the shop has already selected row 0.
        S()->OnSellButton(nullptr, -1);
        EXPECT_EQ(RscControl::GetCredits() - before,
                  c.bargain ? KVMath::RoundMul(value, 1.25f) : value)
            << c.bargain;
        UIShop::Hide();
        RunFor(0.4f, kFrame);
    }
}

TEST_F(UIShopTest, BuyingTheSelectedLastItemSelectsTheNewLastAndTheOnlyItemHidesTheButton) {
    const auto shop = Open(
        _ShopItemType::module,
        {M::GetTemplateUnitModule(0), M::GetTemplateUnitModule(1), M::GetTemplateUnitModule(3)});
    EXPECT_EQ(Shown(S()->itemList), (std::vector<int>{0, 1, 2}));
    // This test does not clear the stock, so the purchase is measured against the count found
    // here.
    const int stock = M::GetTemplateUnitModule(3)->StockCount();
    S()->OnShopItem(S()->itemList[2].rootObj.Get(), -1);
    S()->OnBuyButton(nullptr, -1);
    EXPECT_EQ(Shown(S()->itemList), (std::vector<int>{0, 1}));
    EXPECT_EQ(S()->currentShopIdx, 1);
    EXPECT_TRUE(Lit(S()->itemList[1]));
    EXPECT_EQ(M::GetTemplateUnitModule(3)->StockCount(), stock + 1);
    // These two calls buy rows 1 and 0 without a new press, so they succeed only if the selection
    // moves to the new last row after each purchase.
    S()->OnBuyButton(nullptr, -1);
    S()->OnBuyButton(nullptr, -1);
    EXPECT_TRUE(Shown(S()->itemList).empty());
    EXPECT_FALSE(S()->buttonBuy.rootObj->ActiveSelf());
    EXPECT_TRUE(shop->GetItemList().empty());
}

TEST_F(UIShopTest, EachPurchaseAnswerShowsItsMessageAndOnlyABuyPays) {
    struct Case {
        const char* what;
        _ShopItemType type;
        std::function<KVShop::ItemPtr()> item;
        std::function<void()> arrange;
        std::string message;  // empty: none
        bool pays;
    };
    // Each case sets up one outcome. The item and the arrangement are functions, so that they run
    // inside the loop, after the credits have been reset.
    const std::vector<Case> cases = {
        {"bought", _ShopItemType::module, [] { return M::GetTemplateUnitModule(1); }, [] {}, "",
         true},
        {"credits short", _ShopItemType::module, [] { return M::GetTemplateUnitModule(1); },
         [] { RscControl::ResetValue(1, 0, 50); }, "Insufficient credits", false},
        {"schematic owned", _ShopItemType::moduleS, [] { return M::GetTemplateUnitModule(0); },
         [] {}, "Already own schematic", false},
        {"bays full", _ShopItemType::unit, [] { return M::GetTemplateUnit(1); },
         [] {
             // Stops at the limit of the bays, and also when no unit could be gained, so it cannot
             // run for ever.
             while (M::GetPlayerUnitCount() < M::GetPlayerUnitLimit() && M::GainNewUnit(0)) {
             }
         },
         "Mech bay already at capacity", false},
    };
    for (const Case& c : cases) {
        RscControl::ResetValue(5000, 0, 50);
        // Runs after the reset, so the case with 1 credit overrides the 5000, and before the shop
        // opens, so the screen starts from the arranged state.
        c.arrange();
        const auto shop = Open(c.type, {c.item()});
        const int credits = RscControl::GetCredits();
        // Cleared after opening, so that only messages from the purchase itself are left to check.
        messages.clear();
        // The row is chosen by hand because an owned schematic is hidden and could not be pressed;
        // the purchase must still be refused.
        S()->currentShopIdx = 0;
        S()->OnBuyButton(nullptr, -1);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty()) << c.what;
        } else {
            ASSERT_FALSE(messages.empty()) << c.what;
            EXPECT_EQ(messages.back(), c.message) << c.what;
        }
        // Credits fall and the shop empties in the same cases: a refused purchase leaves both the
        // money and the item where they were.
        EXPECT_EQ(RscControl::GetCredits() < credits, c.pays) << c.what;
        EXPECT_EQ(shop->GetItemList().empty(), c.pays) << c.what;
        UIShop::Hide();
        RunFor(0.4f, kFrame);
    }
}

TEST_F(UIShopTest, ASchematicShopHidesOwnedSchematicsAndShowsThePriceItCharges) {
    AddLogisticOfficer(_CPerkType::BargainHunter);
    const auto owned = M::GetTemplateUnitModule(0);
    ASSERT_TRUE(owned->OwnedSchematic());
    const auto fresh = M::GetTemplateUnitModule(7);
    ASSERT_FALSE(fresh->OwnedSchematic());
    const auto shop = Open(_ShopItemType::moduleS, {owned, fresh});
    // The hidden schematic keeps row 0, so the new one is in row 1, which is also its index in the
    // shop's price lookup.
    EXPECT_EQ(Shown(S()->itemList), (std::vector<int>{1}));
    const auto& row = S()->itemList[1];
    EXPECT_EQ(Text(row.label), "Schematic: " + Korvane_UI::UI::HighlightTxtI(fresh->GetName()));
    // The second label is enabled for a schematic and disabled for the plain items below.
    EXPECT_TRUE(row.labelAlt2->IsEnabled());
    EXPECT_EQ(Text(row.labelAlt), std::to_string(shop->GetShopItemCost(1)) + "credits");

    // A plain shop: the label is the charged price, rounded the shop's way (half to even).
    for (const auto& m : M::GetTemplateUnitModuleList()) {
        const auto plain = Open(_ShopItemType::module, {m});
        // Read before the purchase, since buying removes the item from index 0.
        const int charged = plain->GetShopItemCost(0);
        ASSERT_EQ(Text(S()->itemList[0].labelAlt), std::to_string(charged) + "credits")
            << m->GetName();
        EXPECT_FALSE(S()->itemList[0].labelAlt2->IsEnabled());
        const int credits = RscControl::GetCredits();
        // The label is checked for every module, the charge only where the row is selected and the
        // credits are enough.
        if (S()->currentShopIdx == 0 && plain->CheckShopItemCost(0)) {
            S()->OnBuyButton(nullptr, -1);
            EXPECT_EQ(credits - RscControl::GetCredits(), charged) << m->GetName();
        }
        // Refills the credits for the next module; the first one is bought from the 1000 of SetUp.
        RscControl::ResetValue(5000, 0, 0);
    }
}

// The chassis templates keep the stats of their first build, made with no sponsor; a mech on
// offer is described as it will arrive.
TEST_F(UIShopTest, AMechOnOfferIsDescribedWithTheSponsorsShieldBonus) {
    // Takes the first tactical mech among the templates, skipping empty entries.
    std::shared_ptr<KVUnit> tactical;
    for (const auto& u : M::GetTemplateUnitList())
        if (!tactical && u && u->GetUnitType() == TacticalMech) tactical = u;
    ASSERT_TRUE(tactical);
    // Set before the shop opens. The tooltip must then show the template's shield plus 2, so a
    // template with 4 reads 6, while the template itself is the value compared against.
    MainControl::SetPlayerFaction(2);
    Open(_ShopItemType::unit, {tactical});
    S()->OnHoverShopItem(S()->itemList[0].rootObj.Get());
    Step(kFrame);
    const std::string tip = Text(Korvane_UI::UITooltip::instance->label);
    // The expected text stops right after the number, so whatever follows it in the tooltip is
    // left open.
    const std::string shield =
        "Shield: <I><B>" + Korvane_UI::UI::HighlightTxt(std::to_string(tactical->shield + 2));
    EXPECT_NE(tip.find(shield), std::string::npos) << tip;
    // The faction is set by a static call, so it is put back here and not left to the next test.
    MainControl::SetPlayerFaction(0);
}

TEST_F(UIShopTest, ThePlayerBuysAnItemPartsAndSuppliesAndSellsAModuleWithThePointer) {
    Inventory({}, {{2, 1}, {5, 1}});
    RscControl::ResetValue(1000, 10, 20);
    // The lots are 5 supplies for 30 credits and 8 parts for 24, which gives the sums subtracted
    // below.
    const auto shop = Open(_ShopItemType::weapon,
                           {M::GetTemplateUnitWeapon(0), M::GetTemplateUnitWeapon(1)}, 5, 8);
    // The second weapon: its row, then buy.
    Click(S()->itemList[1]);
    EXPECT_EQ(S()->currentShopIdx, 1);
    // Taken before the click, because the purchase shortens the list and index 1 no longer exists.
    const int price = shop->GetShopItemCost(1);
    Click(S()->buttonBuy);
    EXPECT_EQ(RscControl::GetCredits(), 1000 - price);
    EXPECT_EQ(M::GetTemplateUnitWeapon(1)->StockCount(), 1);
    EXPECT_EQ(shop->GetItemList().size(), 1u);
    EXPECT_EQ(Shown(S()->invList).size(), 3u) << "the new weapon joins the inventory";

    Click(S()->buttonBuyParts);
    // One click buys the whole lot: 10 + 8 parts for 24 credits, after which the lot hides.
    EXPECT_EQ(RscControl::GetParts(), 18);
    EXPECT_EQ(RscControl::GetCredits(), 1000 - price - 24);
    EXPECT_FALSE(S()->partsObj->ActiveSelf());
    Click(S()->buttonBuySupplies);
    EXPECT_EQ(RscControl::GetSupplies(), 25);
    EXPECT_EQ(RscControl::GetCredits(), 1000 - price - 24 - 30);
    EXPECT_FALSE(S()->suppliesObj->ActiveSelf());

    // Sell the last module (rows: weapon 1, modules 2 and 5).
    const auto module = M::GetTemplateUnitModule(5);
    // The sale is measured from here, so the earlier purchases do not enter into it.
    const int before = RscControl::GetCredits();
    Click(S()->invList[2]);
    EXPECT_EQ(S()->currentInvIdx, 2);
    Click(S()->buttonSell);
    EXPECT_EQ(module->StockCount(), 0);
    EXPECT_EQ(RscControl::GetCredits(), before + module->GetSellValue());
    EXPECT_EQ(S()->currentInvIdx, 1) << "back to the last shown row";

    Click(S()->buttonBack);
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(S()->thisObj->ActiveSelf());
}

}  // namespace
}  // namespace Korvane
