/*
 * Builds shops and checks what the constructor rolls, what ends up in stock, and what a purchase
 * changes. An argument of -1 asks for a random roll, and the last argument decides whether stock
 * is generated. The number of completed contracts decides whether resources and mech shops can
 * appear, so tests that need them set it first. Randomness comes from one shared generator, which
 * seeded tests reset to make their shops repeatable. Items passed to SetItemList are shared with
 * the template lists, so a change to a template shows in the shop.
 */
#include "core/KVShop.h"

#include "core/KVCrew.h"
#include "core/KVItem.h"
#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/RosterFixture.h"
#include "core/RscControl.h"
#include "quests/framework/QuestManager.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;
using T = _ShopItemType;

class KVShopTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        Start(0);
        RscControl::ResetValue(1000, 100, 100);
    }
    static void CompleteContracts(int n) {
        QuestManager::completedQuest.assign(static_cast<std::size_t>(n), 0);
    }
    static void OwnAll(bool modules, bool weapons, bool mechs) {
        if (modules)
            for (const auto& t : M::GetTemplateUnitModuleList()) t->SetOwnedSchematic(true);
        if (weapons)
            for (const auto& t : M::GetTemplateUnitWeaponList()) t->SetOwnedSchematic(true);
        if (mechs)
            for (const auto& t : M::GetTemplateUnitList()) t->SetOwnedSchematic(true);
    }
    static bool HoldsMech(const KVShop& shop) {
        for (const auto& item : shop.GetItemList())
            if (item->IsUnit()) return true;
        return false;
    }
};

// ---- Construction ---------------------------------------------------------------------------

TEST_F(KVShopTest, TheFirstShopsSellNoResourcesAndNeverMechs) {
    // No contract is completed here, which is what makes these count as the first shops.
    SetStage(4);
    for (int seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        // Kinds 2 and 5 are the mech ones, so even asking for them by number must not yield a mech
        // shop.
        for (int typ = -1; typ <= 5; ++typ) {
            const KVShop shop(-1, -1, typ, true);
            EXPECT_EQ(shop.supplies, 0);
            EXPECT_EQ(shop.parts, 0);
            EXPECT_NE(shop.type, T::unit) << seed << "/" << typ;
            EXPECT_NE(shop.type, T::unitS) << seed << "/" << typ;
            EXPECT_FALSE(HoldsMech(shop)) << seed << "/" << typ;
        }
    }
    // A schematic shop with nothing left at the stage turns into an item shop, and still not
    // into a mech shop.
    for (const auto& t : M::GetTemplateUnitModuleList()) t->minStage = 9;
    // Stage 9 lies beyond the current stage 4, so no schematic of either family qualifies.
    for (const auto& t : M::GetTemplateUnitWeaponList()) t->minStage = 9;
    int restocked = 0;
    for (int seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        const KVShop shop(-1, -1, -1, true);
        EXPECT_FALSE(shop.IsSchematicShop());
        EXPECT_NE(shop.type, T::unit);
    }
    restocked = CountLog(engine::LogLevel::Warning, "no available schematic");
    // The warning is logged when a schematic shop changes kind, so the count shows that this path
    // was taken and not merely skipped.
    EXPECT_GT(restocked, 20);
}

TEST_F(KVShopTest, ResourcesForSaleAreRolledAndTripledOnALongVoyage) {
    CompleteContracts(1);
    for (const bool longVoyage : {false, true}) {
        MainControl::SetLongVoyage(longVoyage);
        const int factor = longVoyage ? 3 : 1;
        std::vector<int> supplies, parts;
        // With 400 shops the largest amounts are practically certain to turn up, which the exact
        // maximum checks below rely on.
        for (int i = 0; i < 400; ++i) {
            const KVShop shop(-1, -1, 0, false);
            supplies.push_back(shop.supplies);
            parts.push_back(shop.parts);
        }
        // Nothing, or 2 to 5 supplies and 5 to 19 parts, each times the factor.
        for (const int s : supplies)
            EXPECT_TRUE(s == 0 || (s >= 2 * factor && s <= 5 * factor)) << s;
        for (const int p : parts) EXPECT_TRUE(p == 0 || (p >= 5 * factor && p <= 19 * factor)) << p;
        EXPECT_EQ(*std::max_element(supplies.begin(), supplies.end()), 5 * factor);
        EXPECT_EQ(*std::max_element(parts.begin(), parts.end()), 19 * factor);
        // Two of the four equally likely outcomes carry no supplies, so about 200 zeros are
        // expected and 100 leaves a wide margin.
        EXPECT_GT(std::count(supplies.begin(), supplies.end(), 0), 100);
    }
    MainControl::SetLongVoyage(false);
    // Given amounts and a given kind are kept as they are.
    const KVShop given(4, 9, 1, false);
    EXPECT_EQ(given.supplies, 4);
    EXPECT_EQ(given.parts, 9);
    EXPECT_EQ(given.type, T::weapon);
}

TEST_F(KVShopTest, ResourcefulStationsAlwaysHaveSomething) {
    CompleteContracts(1);
    AddOfficer(_CrewAssignment::Logistic, {_CPerkType::Resourceful});
    for (int i = 0; i < 100; ++i) {
        const KVShop shop(-1, -1, 0, false);
        // The lowest values are 4 and 13 rather than 0, so the perk rules out the empty outcome
        // and lifts both ranges, by 2 for supplies and by 8 for parts.
        EXPECT_GE(shop.supplies, 4);
        EXPECT_LE(shop.supplies, 7);
        EXPECT_GE(shop.parts, 13);
        EXPECT_LE(shop.parts, 27);
    }
}

TEST_F(KVShopTest, EveryConstructionDrawsAlikeWhateverTheLoaderOverwrites) {
    CompleteContracts(2);
    // The draws of a construction: the outcome of resources, their amounts when rolled, the
    // kind. A loader's shop (generate false) makes exactly these.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const KVShop shop(-1, -1, -1, false);
        const engine::Random::State after = engine::Random::GetState();

        engine::Random::InitState(seed);
        // The order is part of the rule: outcome first, then supplies, parts and the kind. Outcome
        // 0 brings both resources, 1 supplies, 2 parts and 3 nothing.
        const std::int32_t outcome = MainControl::GetOption(std::vector<float>{1, 1, 1, 1});
        if (outcome == 0 || outcome == 1) engine::Random::Range(2, 6);
        if (outcome == 0 || outcome == 2) engine::Random::Range(5, 20);
        MainControl::GetOption(std::vector<float>{2, 1, 0.5f, 2, 1, 0.5f});
        // Equal states mean equal draws; one draw more or fewer would shift the random results
        // that follow.
        EXPECT_EQ(engine::Random::GetState(), after) << seed;
    }
}

// ---- Kinds ----------------------------------------------------------------------------------

TEST_F(KVShopTest, CompleteSchematicFamiliesAreNoLongerDrawn) {
    // Positions are the shop kinds: 0 to 2 sell modules, weapons and mechs, 3 to 5 their
    // schematics.
    std::vector<float> odds{2, 1, 0.5f, 2, 1, 0.5f};
    OwnAll(true, false, false);
    // With other kinds still possible, the odds of the finished family simply drop to 0; position
    // 0 does not grow.
    EXPECT_EQ(KVShop::FilterShopOddsList(odds), (std::vector<float>{2, 1, 0.5f, 0, 1, 0.5f}));
    EXPECT_EQ(odds[3], 0.0f) << "changed in place";

    OwnAll(true, true, true);
    std::vector<float> schematicsOnly{0, 0, 0, 2, 1, 0.5f};
    // When schematics were the sole choice and none are left, their odds move to the matching item
    // kinds, so there is still something to draw.
    EXPECT_EQ(KVShop::FilterShopOddsList(schematicsOnly),
              (std::vector<float>{2, 1, 0.5f, 0, 0, 0}));
    for (int i = 0; i < 50; ++i) EXPECT_LE(KVShop::GetShopType({0, 0, 0, 2, 1, 0.5f}), 2);
}

TEST_F(KVShopTest, TitlesByKind) {
    CompleteContracts(1);
    const std::vector<std::pair<int, std::string>> titles{
        {0, "Module Shop"},    {1, "Weapon Shop"},    {2, "Mech Shop"},
        {3, "Schematic Shop"}, {4, "Schematic Shop"}, {5, "Schematic Shop"}};
    for (const auto& [typ, title] : titles)
        EXPECT_EQ(KVShop(0, 0, typ, false).GetShopTitle(), title);
}

// ---- Stock ----------------------------------------------------------------------------------

TEST_F(KVShopTest, StockComesFromTheFamilyAtTheRolledStageAndHoldsAtMostThree) {
    CompleteContracts(3);
    SetStage(2);
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        for (int typ = 0; typ <= 5; ++typ) {
            KVShop shop(-1, -1, typ, true);
            EXPECT_LE(shop.GetItemList().size(), 3u);
            for (const auto& item : shop.GetItemList()) {
                EXPECT_LE(item->GetMinStage(), 2) << "progress 100 spreads to stage 1 or 2";
                if (shop.IsSchematicShop()) {
                    // A schematic shop offers nothing the player could already build or has the
                    // schematic for.
                    EXPECT_FALSE(item->OwnedSchematic());
                    EXPECT_FALSE(item->IsBuildable());
                }
                const bool mech = item->IsUnit();
                const bool module = item->IsModule();
                // Follows the shop's actual type instead of the requested typ, because an
                // exhausted schematic shop changes kind during construction.
                switch (shop.type) {
                    case T::module:
                    case T::moduleS:
                        EXPECT_TRUE(module);
                        break;
                    case T::weapon:
                    case T::weaponS:
                        EXPECT_TRUE(item->IsWeapon());
                        break;
                    default:
                        EXPECT_TRUE(mech);
                }
            }
        }
    }
}

TEST_F(KVShopTest, BrandLoyaltyStocksOnlyTheSponsorsMechs) {
    CompleteContracts(3);
    SetStage(6);
    MainControl::SetBrandLoyalty(true);
    for (int seed = 0; seed < 30; ++seed) {
        engine::Random::InitState(seed);
        const KVShop shop(-1, -1, 2, true);
        for (const auto& item : shop.GetItemList()) EXPECT_EQ(item->GetManufacturer(), 0);
    }
}

TEST_F(KVShopTest, AnExhaustedSchematicShopIsRestockedAsAnItemShop) {
    CompleteContracts(3);
    // With the module schematics all owned, the requested kind 3 has nothing to offer.
    OwnAll(true, false, false);
    const KVShop shop(-1, -1, 3, true);
    EXPECT_FALSE(shop.IsSchematicShop());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning,
                       "no available schematic, swtich to item and regenerate again"),
              1);
}

// ---- Prices and purchase --------------------------------------------------------------------

TEST_F(KVShopTest, PricesRoundHalfToEvenAfterPerkAndSponsor) {
    CompleteContracts(1);
    const auto module = M::GetTemplateUnitModule(1);
    module->cost = 10;
    KVShop shop(0, 0, 0, false);
    shop.SetItemList({module});
    EXPECT_EQ(shop.GetShopItemCost(0), 10);
    EXPECT_EQ(shop.GetShopItemCost(1), 0) << "outside the stock";

    MainControl::SetPlayerFaction(1);
    // Faction 1 pays a quarter more, 10 x 1.25, and the tie goes to the even 12.
    EXPECT_EQ(shop.GetShopItemCost(0), 12);  // 12.5
    MainControl::SetPlayerFaction(0);
    AddOfficer(_CrewAssignment::Logistic, {_CPerkType::BargainHunter});
    EXPECT_EQ(shop.GetShopItemCost(0), 8);  // 7.5
    shop.SetBaseCostMultiplier(2.0f);
    // The multiplier is applied before rounding: 7.5 x 2 is 15, while doubling the rounded 8 would
    // give 16.
    EXPECT_EQ(shop.GetShopItemCost(0), 15);

    KVShop schematics(0, 0, 3, false);
    schematics.SetItemList({module});
    // Schematics start from the schematic cost, already a whole number, so this price is rounded
    // twice. The officer hired above is still active and takes the quarter off.
    EXPECT_EQ(schematics.GetShopItemCost(0), KVMath::RoundMul(module->GetSchematicCost(), 0.75f));
}

TEST_F(KVShopTest, BuyingGrantsTheItemOrTheSchematic) {
    CompleteContracts(1);
    const auto weapon = M::GetTemplateUnitWeapon(13);
    KVShop shop(0, 0, 1, false);
    shop.SetItemList({weapon, M::GetTemplateUnitWeapon(14)});
    // Read before buying, since Buy removes the item and position 0 then holds the next one.
    const int price = shop.GetShopItemCost(0);
    ASSERT_TRUE(shop.CheckShopItemCost(0));
    EXPECT_EQ(shop.Buy(0), KVShop::buyDone);
    EXPECT_EQ(RscControl::GetCredits(), 1000 - price);
    EXPECT_EQ(weapon->StockCount(), 1);
    EXPECT_EQ(shop.GetItemList().size(), 1u);
    EXPECT_EQ(KVShop::creditsSpent, price);

    const auto chassis = M::GetTemplateUnit(12);
    KVShop schematics(0, 0, 5, false);
    schematics.SetItemList({chassis});
    EXPECT_EQ(schematics.Buy(0), KVShop::buyDone);
    EXPECT_TRUE(chassis->OwnedSchematic());
    EXPECT_TRUE(chassis->Known());
    EXPECT_EQ(M::GetUnitCount(chassis->ID), 0);

    KVShop mechs(0, 0, 2, false);
    mechs.SetItemList({M::GetTemplateUnit(12)});
    EXPECT_EQ(mechs.Buy(0), KVShop::buyDone);
    EXPECT_EQ(M::GetUnitCount(13), 1) << "template position 12 is chassis 13";
}

TEST_F(KVShopTest, RefusedPurchasesChangeNothing) {
    CompleteContracts(1);
    const auto owned = M::GetTemplateUnitModule(0);  // a starting schematic
    KVShop schematics(0, 0, 3, false);
    schematics.SetItemList({owned});
    KVShop mechs(0, 0, 2, false);
    mechs.SetItemList({M::GetTemplateUnit(1)});
    KVShop empty(0, 0, 0, false);
    KVShop pricey(0, 0, 0, false);
    pricey.SetItemList({M::GetTemplateUnitModule(5)});
    // The shop shares this template, so raising its cost after stocking still changes the price.
    M::GetTemplateUnitModule(5)->cost = 5000;
    // Fills the bay so that a mech purchase is refused; the count is taken afterwards to compare
    // against.
    FillRoster(12);
    const int mechCount = M::GetPlayerUnitCount();

    EXPECT_EQ(schematics.Buy(0), KVShop::buyOwnedSchematic);
    EXPECT_EQ(mechs.Buy(0), KVShop::buyBayFull);
    EXPECT_EQ(empty.Buy(0), KVShop::buyNothing);
    EXPECT_EQ(empty.Buy(-2), KVShop::buyNothing);
    EXPECT_EQ(pricey.Buy(0), KVShop::buyNoCredits);
    EXPECT_EQ(messages.back(), "Insufficient credits");
    EXPECT_FALSE(pricey.CheckShopItemCost(0));

    // None of the four shops may take credits, count spending or lose stock on a refusal.
    EXPECT_EQ(RscControl::GetCredits(), 1000);
    EXPECT_EQ(KVShop::creditsSpent, 0);
    EXPECT_EQ(schematics.GetItemList().size(), 1u);
    EXPECT_EQ(mechs.GetItemList().size(), 1u);
    EXPECT_EQ(pricey.GetItemList().size(), 1u);
    EXPECT_EQ(M::GetPlayerUnitCount(), mechCount);
}

}  // namespace
}  // namespace Korvane
