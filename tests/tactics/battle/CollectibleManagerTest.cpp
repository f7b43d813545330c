// Loot crates: spawning, taking, the end-of-battle collection and the saved positions.
#include "tactics/battle/CollectibleManager.h"

#include "assets/PickupTemplates.h"
#include "core/RscControl.h"
#include "presentation/TextOverlay.h"
#include "tactics/battle/Collectible.h"
#include "tactics/battle/CollectibleDB.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Resources.h"

#include "../grid/GridFixture.h"
#include "support/ArrangedDraws.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

// Drives the pickup manager on a small grid and reads the outcome from three places: the manager's
// active list, the tile's own collectible link, and the player's resources with the overlay texts.
// A test first builds a manager through the fixture, then puts pickups on tiles by number, by turn
// spawn, as a start set or as a drop, and lets a unit or the final collection take them. The
// manager's calls are static, so they work only once that instance has been set up. Random
// outcomes are pinned by a chance of 0 or 1 or by arranged draws.
class CollectibleManagerTest : public grid_test::GridFixture {
protected:
    // The catalogue is registered here so that it is in place before a test creates its manager.
    void SetUp() override {
        GridFixture::SetUp();
        engine::Resources::RegisterAsset(CollectibleDB::kPath, PickupTemplates::Catalogue());
        MakeGrid(1.5f);
        Korvane_UI::TextOverlay::onTextOverlayE.Add(
            [this](const Korvane_UI::TextOverlay& t) { texts.push_back(t.msg); });
    }
    // The list of left-out templates and the generate flag are set before Init so that it runs
    // with them. Spawn chance and limits can still be changed on the returned manager, as the
    // tests do.
    CollectibleManager& Manager(std::vector<int> unavailable = {}) {
        engine::Object& obj = engine::Object::Create("Pickups", &battle->GetTransform());
        auto& m = obj.AddComponent<CollectibleManager>();
        m.generateInGame = true;
        m.unavailableIDList = std::move(unavailable);
        m.Init();
        return m;
    }
    static int OnGrid() { return static_cast<int>(CollectibleManager::GetActiveItemList().size()); }
    // Adding the three resources lets a test see a payout without knowing which one was drawn.
    static int Wealth() {
        return RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies();
    }
    std::vector<std::string> texts;
};

TEST_F(CollectibleManagerTest, TurnSpawnsStopAtTheLimit) {
    CollectibleManager& m = Manager();
    m.spawnChance = 1.0f;
    for (int i : {30, 31, 32}) CollectibleManager::LoadItemAtTile(0, T(i));
    // Three pickups plus one spawn make four. The 2.0 is returned when something spawned; the next
    // turn, already at the limit, returns 0 even with a certain chance.
    EXPECT_EQ(CollectibleManager::NewTurn(), 2.0f);
    EXPECT_EQ(OnGrid(), 4);
    EXPECT_EQ(CollectibleManager::NewTurn(), 0.0f);
    EXPECT_EQ(OnGrid(), 4);
}

TEST_F(CollectibleManagerTest, FailedTriesAddNoWait) {
    CollectibleManager& m = Manager();
    m.spawnChance = 0.0f;
    EXPECT_EQ(CollectibleManager::NewTurn(), 0.0f);
    EXPECT_EQ(OnGrid(), 0);
}

TEST_F(CollectibleManagerTest, LootCrazedPaysOutEveryPickup) {
    Manager();
    for (int i : {30, 31, 32, 33, 34}) CollectibleManager::LoadItemAtTile(1, T(i));
    const int before = Wealth();
    CollectibleManager::CollectAllItem();
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_GT(Wealth(), before);
    EXPECT_EQ(OnGrid(), 0);
    for (int i : {30, 31, 32, 33, 34}) EXPECT_FALSE(T(i)->collectible);
    for (const std::string& t : texts) EXPECT_EQ(t.find(' '), std::string::npos) << t;
}

TEST_F(CollectibleManagerTest, OnlyThePlayersUnitsGainFromAPickup) {
    struct Case {
        int faction;
        std::size_t texts;
    };
    Manager();
    // A hostile unit still uses the pickup up: the tile and the list are emptied for both sides,
    // but only side 0 gets a text and resources.
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        texts.clear();
        CollectibleManager::LoadItemAtTile(0, T(30));
        Unit& u = PlaceUnit(30, c.faction);
        const int before = Wealth();
        T(30)->TriggerCollectible(&u);
        EXPECT_EQ(texts.size(), c.texts) << c.faction;
        EXPECT_EQ(Wealth() > before, c.texts > 0) << c.faction;
        EXPECT_FALSE(T(30)->collectible);
        EXPECT_EQ(OnGrid(), 0);
        // Frees tile 30 for the next case's unit.
        T(30)->SetUnit(nullptr);
    }
}

TEST_F(CollectibleManagerTest, ATurnSpawnTakesItsCatalogueNumberAndTheStartSetKeepsItsOwn) {
    // With template 0 left out, template 1 sits at catalogue position 0.
    CollectibleManager& m = Manager({0});
    m.spawnChance = 1.0f;
    m.spawnPerTurn = 1;
    ASSERT_EQ(CollectibleManager::NewTurn(), 2.0f);
    // The number is the position in the filtered catalogue, so 0 here means template 1.
    EXPECT_EQ(CollectibleManager::GetActiveItemList()[0]->templateID, 0);
    CollectibleManager::GenerateCollectible();
    ASSERT_GE(OnGrid(), 2);
    // The turn spawn numbered 0 must be gone too, so generating a start set replaces what was on
    // the grid.
    for (const auto& c : CollectibleManager::GetActiveItemList()) EXPECT_NE(c->templateID, 0);
    // A saved number the catalogue does not have restores nothing.
    CollectibleManager::ClearAllActiveItem();
    CollectibleManager::LoadItemAtTile(7, T(30));
    EXPECT_EQ(OnGrid(), 0);
    EXPECT_FALSE(T(30)->collectible);
}

TEST_F(CollectibleManagerTest, ADropLooksAtItsTileAgainWhenItLands) {
    Manager();
    CollectibleManager::OnAIUnitDestroyed(T(30), 0.5f);
    // Half of the one-second wait: the tile was free when the drop was ordered and is taken before
    // it lands.
    RunFor(0.5f, 0.05f);
    CollectibleManager::LoadItemAtTile(1, T(30));  // another pickup lands first
    // 0.5 s plus 0.6 s passes the landing time, and the count stays at one because the drop gives
    // way.
    RunFor(0.6f, 0.05f);
    EXPECT_EQ(OnGrid(), 1);
    // Without a rival the drop lands a second later.
    CollectibleManager::OnAIUnitDestroyed(T(31), 0.5f);
    RunFor(1.1f, 0.05f);
    EXPECT_TRUE(T(31)->collectible);
    EXPECT_EQ(OnGrid(), 2);
}

// A pickup pays credits, parts or supplies by the weights 0.45, 0.45 and 0.1: draws just either
// side of each share's end.
TEST_F(CollectibleManagerTest, APickupPaysCreditsPartsOrSuppliesByTheirWeights) {
    struct Case {
        float draw;
        const char* word;
    };
    // Credits end at 0.45 and parts at 0.45 + 0.45 = 0.90, so 0.448 pays credits, 0.452 parts and
    // 0.902 supplies.
    const Case cases[] = {
        {0.002f, "credits"}, {0.448f, "credits"},  {0.452f, "parts"},
        {0.898f, "parts"},   {0.902f, "supplies"}, {0.998f, "supplies"},
    };
    Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        texts.clear();
        CollectibleManager::LoadItemAtTile(0, T(30));
        Unit& u = PlaceUnit(30, 0);
        // Arranged last, right before the pickup is taken, so that loading and placing cannot use
        // up the draw.
        testing::ArrangeDraws({testing::ValueNear(c.draw)});
        T(30)->TriggerCollectible(&u);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(c.word), std::string::npos) << texts[0];
        T(30)->SetUnit(nullptr);
    }
}

// The set of pickups a battle starts with holds from half the spawn limit to the limit: the
// lowest and the highest draw of its count.
TEST_F(CollectibleManagerTest, TheStartSetHoldsHalfTheLimitToTheLimit) {
    struct Case {
        int limit;
        std::uint32_t word;
        int count;
    };
    // Half is rounded down: a limit of 5 gives 5 / 2 = 2 at the lowest draw, and the limit itself
    // can be reached at the highest.
    const Case cases[] = {{6, 0u, 3}, {6, 0xFFFFFFFFu, 6}, {5, 0u, 2}, {5, 0xFFFFFFFFu, 5}};
    CollectibleManager& m = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "limit " << c.limit << ", word " << c.word);
        m.activeItemLimit = c.limit;
        const std::uint32_t word = c.word;
        // The first function supplies the wanted word whatever it is given; the second accepts
        // that word alone.
        testing::ArrangeDraws({testing::Draw{[word](std::uint32_t) { return word; },
                                             [word](std::uint32_t w) { return w == word; }}});
        CollectibleManager::GenerateCollectible();
        // No clearing is needed between cases, since each start set replaces the one before.
        EXPECT_EQ(OnGrid(), c.count);
    }
}

}  // namespace
}  // namespace Korvane
