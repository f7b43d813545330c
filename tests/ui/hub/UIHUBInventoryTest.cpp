// The hub's inventory in the game scene: one tile per catalogue module and weapon with a piece
// in stock, the selection's name, kind and description, and a fresh start at every opening.
#include "ui/hub/UIHUBInventory.h"

#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/UnitItemDB.h"
#include "tactics/units/_UnitType.h"
#include "ui/hub/HubFixture.h"

#include "platform/ui/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Korvane::KVUnitManager;
using Korvane_UI::UIButton;
using Korvane_UI::UIHUB;
using Korvane_UI::UIHUBInventory;

// Opens the hub but leaves the inventory closed, so that each test can set the stock before the
// tiles are drawn.
class UIHUBInventoryTest : public HubTest {
protected:
    // The inventory is looked up after Open(). A failed assertion here keeps the test body from
    // running, so the tests can use both pointers unchecked.
    void SetUp() override {
        HubTest::SetUp();
        Open();
        ASSERT_NE(hub, nullptr);
        inv = UIHUBInventory::instance.Get();
        ASSERT_NE(inv, nullptr);
    }

    // The company's stock: nothing but the given catalogue entries, with their counts.
    static void Stock(const std::vector<std::pair<int, int>>& modules,
                      const std::vector<std::pair<int, int>>& weapons) {
        // Clearing the whole catalogue first lets each Gain start from zero, so a tile's count
        // equals the number given. In each pair the first value is the catalogue index, the second
        // the count; the index is not checked.
        for (const auto& m : KVUnitManager::GetTemplateUnitModuleList()) m->SetStockCount(0);
        for (const auto& w : KVUnitManager::GetTemplateUnitWeaponList()) w->SetStockCount(0);
        for (const auto& [i, n] : modules)
            KVUnitManager::GetTemplateUnitModuleList()[static_cast<std::size_t>(i)]->Gain(n);
        for (const auto& [i, n] : weapons)
            KVUnitManager::GetTemplateUnitWeaponList()[static_cast<std::size_t>(i)]->Gain(n);
    }
    // Goes through the hub's own button instead of calling Show() on the inventory. A failed
    // assertion here ends only this helper, not the test that called it.
    void OpenTab() {
        UIHUB::Show();
        RunFor(0.4f, kFrame);
        Click(hub->buttonInventory);
        RunFor(0.4f, kFrame);
        ASSERT_TRUE(IsOpen(inv));
    }
    // Gives the indices of the visible tiles in ascending order, so expected lists must be
    // ascending too.
    static std::vector<int> Shown(const std::vector<UIButton>& rows) {
        std::vector<int> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rootObj->ActiveSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    // The same for highlighted tiles. An empty result means that nothing in that list is selected.
    static std::vector<int> LitRows(const std::vector<UIButton>& rows) {
        std::vector<int> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (Lit(rows[i])) out.push_back(static_cast<int>(i));
        return out;
    }
    static std::string Count(const UIButton& row) { return row.label->GetText(); }

    UIHUBInventory* inv = nullptr;
};

TEST_F(UIHUBInventoryTest, OneTileForEachCatalogueEntry) {
    ASSERT_EQ(inv->moduleList.size(), 48u);
    ASSERT_EQ(inv->weaponList.size(), 27u);
    // Tile i stands for catalogue entry i, so the catalogue may be longer than the list of tiles
    // but not shorter.
    ASSERT_GE(KVUnitManager::GetTemplateUnitModuleList().size(), 48u);
    ASSERT_GE(KVUnitManager::GetTemplateUnitWeaponList().size(), 27u);
    // Object names count from 1, list indices from 0.
    EXPECT_EQ(inv->moduleList[1].rootObj->Name(), "Item2");
    EXPECT_EQ(inv->moduleList[47].rootObj->Name(), "Item48");
    EXPECT_EQ(inv->weaponList[26].rootObj->Name(), "Item27");
    EXPECT_FALSE(inv->thisObj->ActiveSelf()) << "closed after its first frame";
}

TEST_F(UIHUBInventoryTest, TilesByStock) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> modules, weapons;
        std::vector<int> shownModules, shownWeapons;
    };
    const Case cases[] = {
        {"nothing in stock", {}, {}, {}, {}},
        {"one module", {{0, 1}}, {}, {0}, {}},
        {"the last entries", {{47, 2}}, {{26, 5}}, {47}, {26}},
        {"several", {{3, 1}, {10, 4}, {20, 9}}, {{0, 1}, {13, 2}}, {3, 10, 20}, {0, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stock must be set before Show(), because the tiles take their counts at the opening.
        Stock(c.modules, c.weapons);
        UIHUBInventory::Show();
        RunFor(0.1f, kFrame);
        EXPECT_EQ(Shown(inv->moduleList), c.shownModules);
        EXPECT_EQ(Shown(inv->weaponList), c.shownWeapons);
        for (const auto& [i, n] : c.modules)
            EXPECT_EQ(Count(inv->moduleList[static_cast<std::size_t>(i)]), "x" + std::to_string(n));
        for (const auto& [i, n] : c.weapons)
            EXPECT_EQ(Count(inv->weaponList[static_cast<std::size_t>(i)]), "x" + std::to_string(n));
        // Closing between cases gives the next one a fresh opening, without which its new stock
        // would not be drawn.
        UIHUBInventory::Hide();
        RunFor(0.3f, kFrame);
    }
}

TEST_F(UIHUBInventoryTest, AWhollyFittedItemHasNoTileAndAReturnedOneComesBack) {
    Stock({{5, 2}}, {{2, 1}});
    const auto& module = KVUnitManager::GetTemplateUnitModuleList()[5];
    // Fits both pieces, which leaves none of the two spare and so no tile. The weapon in entry 2
    // is untouched and keeps its own.
    ASSERT_TRUE(module->Equip(2));
    UIHUBInventory::Show();
    RunFor(0.1f, kFrame);
    EXPECT_EQ(Shown(inv->moduleList), std::vector<int>{});
    EXPECT_EQ(Shown(inv->weaponList), std::vector<int>{2});

    // Nothing redraws while the screen is open: the count of the opening stays.
    module->Unequip(1);
    RunFor(0.1f, kFrame);
    EXPECT_EQ(Shown(inv->moduleList), std::vector<int>{});
    UIHUBInventory::Hide();
    RunFor(0.3f, kFrame);
    UIHUBInventory::Show();
    RunFor(0.1f, kFrame);
    EXPECT_EQ(Shown(inv->moduleList), std::vector<int>{5});
    // Two pieces are owned and one is still fitted, so the tile counts the one that is spare, not
    // the total.
    EXPECT_EQ(Count(inv->moduleList[5]), "x1");
}

TEST_F(UIHUBInventoryTest, TheTierBadgeShowsOnlyWithItsPicture) {
    Stock({{0, 1}, {30, 1}}, {{0, 1}});
    UIHUBInventory::Show();
    RunFor(0.1f, kFrame);
    // The rows are taken by pointer, so the live tiles are read and not copies of them.
    for (const UIButton* row : {&inv->moduleList[0], &inv->moduleList[30], &inv->weaponList[0]}) {
        ASSERT_TRUE(row->imgIconAlt);
        // Holds in both cases: a tier with a picture enables the badge, and a missing picture
        // disables it.
        EXPECT_EQ(row->imgIconAlt->IsEnabled(), row->imgIconAlt->GetSprite() != nullptr);
    }
    const auto& m = KVUnitManager::GetTemplateUnitModuleList()[30];
    // The badge picture is looked up by tier, while the main icon comes from the module itself.
    EXPECT_EQ(inv->moduleList[30].imgIconAlt->GetSprite(),
              Korvane::UnitItemDB::GetIcon(m->GetTier()));
    EXPECT_EQ(inv->moduleList[30].imgIcon->GetSprite(), m->GetIcon());
}

TEST_F(UIHUBInventoryTest, SelectingAModuleThenAWeaponLightsOnlyTheWeapon) {
    // Different indices for the module and the weapon, so a mix-up of the two lists would show.
    Stock({{4, 1}}, {{7, 1}});
    OpenTab();
    Click(inv->moduleList[4]);
    const auto& module = KVUnitManager::GetTemplateUnitModuleList()[4];
    // Tab 0 stands for modules and tab 1 for weapons. The index alone is ambiguous, since both
    // lists start at 0.
    EXPECT_EQ(inv->currentTab, 0);
    EXPECT_EQ(inv->currentIdx, 4);
    EXPECT_EQ(LitRows(inv->moduleList), std::vector<int>{4});
    EXPECT_EQ(inv->lbName->GetText(), module->GetName());
    EXPECT_EQ(inv->lbType->GetText(), "Mech Module");
    EXPECT_EQ(inv->lbDesp->GetText(), module->GetFullStatsDesp());

    Click(inv->weaponList[7]);
    const auto& weapon = KVUnitManager::GetTemplateUnitWeaponList()[7];
    EXPECT_EQ(inv->currentTab, 1);
    EXPECT_EQ(inv->currentIdx, 7);
    // The two lists share one selection, so choosing a weapon has to put out the module's
    // highlight as well.
    EXPECT_EQ(LitRows(inv->moduleList), std::vector<int>{});
    EXPECT_EQ(LitRows(inv->weaponList), std::vector<int>{7});
    EXPECT_EQ(inv->lbName->GetText(), weapon->GetName());
    EXPECT_EQ(inv->lbDesp->GetText(), weapon->GetFullStatsDesp());

    // Selecting the selected tile again keeps it selected.
    Click(inv->weaponList[7]);
    EXPECT_EQ(LitRows(inv->weaponList), std::vector<int>{7});
    EXPECT_EQ(inv->lbName->GetText(), weapon->GetName());
}

TEST_F(UIHUBInventoryTest, AWeaponsKindFollowsTheMechClassItIsMadeFor) {
    const auto& weapons = KVUnitManager::GetTemplateUnitWeaponList();
    int seen[3] = {0, 0, 0};
    for (std::size_t i = 0; i < inv->weaponList.size(); ++i) {
        SCOPED_TRACE(weapons[i]->GetName());
        // The handler is called directly, so no entry needs stock or a visible tile.
        inv->OnWeaponButton(static_cast<std::int32_t>(i));
        switch (weapons[i]->unitType) {
            case Korvane::AssaultMech:
                EXPECT_EQ(inv->lbType->GetText(), "Assault Weapon");
                ++seen[0];
                break;
            case Korvane::SupportMech:
                EXPECT_EQ(inv->lbType->GetText(), "Support Weapon");
                ++seen[1];
                break;
            case Korvane::TacticalMech:
                EXPECT_EQ(inv->lbType->GetText(), "Tactical Weapon");
                ++seen[2];
                break;
            // A weapon made for no listed class must show an empty kind, not the text left by the
            // weapon before it.
            default:
                EXPECT_EQ(inv->lbType->GetText(), "");
        }
    }
    // Without these counts the loop could pass although one of the three kinds never occurred
    // among the tiles.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(UIHUBInventoryTest, ReopeningClearsTheSelectionAndTheTexts) {
    Stock({{2, 1}}, {{1, 3}});
    OpenTab();
    Click(inv->weaponList[1]);
    // The selection and its texts must be there first, or finding them cleared later would prove
    // nothing.
    ASSERT_EQ(LitRows(inv->weaponList), std::vector<int>{1});
    ASSERT_NE(inv->lbName->GetText(), "");

    // Closed by its own button, opened again by the tab.
    Click(inv->buttonClose);
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(IsOpen(inv));
    // Visits another tab in between, so that the next press on the inventory tab is a real change
    // of tab.
    Click(hub->buttonStarmap);
    RunFor(0.4f, kFrame);
    Click(hub->buttonInventory);
    RunFor(0.4f, kFrame);
    ASSERT_TRUE(IsOpen(inv));
    // An index of -1 means that nothing is selected.
    EXPECT_EQ(inv->currentIdx, -1);
    EXPECT_EQ(LitRows(inv->weaponList), std::vector<int>{});
    EXPECT_EQ(LitRows(inv->moduleList), std::vector<int>{});
    EXPECT_EQ(inv->lbName->GetText(), "");
    EXPECT_EQ(inv->lbType->GetText(), "");
    EXPECT_EQ(inv->lbDesp->GetText(), "");

    // Another tab takes the inventory away.
    Click(hub->buttonHanger);
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(IsOpen(inv));
}

TEST_F(UIHUBInventoryTest, AnIndexOutsideTheListsSelectsNothing) {
    // Valid module indices run from 0 to 47, so 48 is the first one past the end and -1 the last
    // one before the start.
    for (const int idx : {-1, 48, 1000}) {
        SCOPED_TRACE(idx);
        inv->OnModuleButton(idx);
        EXPECT_EQ(inv->currentIdx, -1);
        EXPECT_EQ(inv->lbName->GetText(), "");
    }
    // 27 is just past the weapons but would be a valid module index, so this shows that weapons
    // are checked against their own list.
    inv->OnWeaponButton(27);
    EXPECT_EQ(inv->currentIdx, -1);
}

}  // namespace
