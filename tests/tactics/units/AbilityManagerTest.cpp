/*
 * Follows the choice of a target for a unit's ability from selection to cast. SelectKVAbility
 * opens target mode and fills a shared list of reachable tiles; each press then goes through
 * AbilityTargetSelected, which refuses it with a message, marks the tile, or casts on a tile
 * already marked. Mode, reach and hovered area are static state of AbilityManager, while the mark
 * sits on the manager instance. Casting and leaving both end the mode, but the effect itself lands
 * later, while the world is being stepped.
 */
#include "tactics/units/AbilityManager.h"

#include "tactics/battle/Dravik.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/UnitFixture.h"
#include "ui/battle/UIBattleHUD.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Korvane::units_test {
namespace {

// A player unit in the middle of the grid with one ability, during the player's turn.
class AbilityManagerTest : public UnitFixture {
protected:
    // The selected faction is set after the base set-up, where the fixture's faction manager is
    // made ready. Each game message is recorded, so a test can check a refusal by its exact text
    // and a success by an empty list.
    void SetUp() override {
        UnitFixture::SetUp();
        factions->selectedFactionID = 0;
        Dravik::onGameMessageE.Add([this](const std::string& m) { messages.push_back(m); });
    }

    // The index passed to Init matches the ability's place in the list, which is also the index
    // the tests hand to SelectKVAbility.
    Unit& WithAbility(_AbilityType type) {
        Unit& u = Place(kHome, 0);
        u.kvAbilityList.push_back(std::make_shared<KVAbility>(type, false));
        u.kvAbilityList.back()->Init(&u, 0);
        return u;
    }

    static bool InRange(const Tile* t) {
        const auto& list = AbilityManager::targetModeTileList;
        return std::find(list.begin(), list.end(), t) != list.end();
    }

    static constexpr int kHome = 52;
    std::vector<std::string> messages;
};

// An empty string from SelectKVAbility means success. The range is 4, so the tiles at distance 4
// and 5 test both sides of the limit.
TEST_F(AbilityManagerTest, TheReachIsTheRangeAndTheOwnTile) {
    Unit& u = WithAbility(HackDefend);
    ASSERT_EQ(u.SelectKVAbility(0), "");
    EXPECT_TRUE(AbilityManager::InTargetMode());
    EXPECT_TRUE(InRange(T(kHome)));
    EXPECT_TRUE(InRange(T(AtDistance(kHome, 4))));
    EXPECT_FALSE(InRange(T(AtDistance(kHome, 5))));
    EXPECT_TRUE(AbilityManager::CanCastAbility(T(AtDistance(kHome, 4))));
}

// The messages arrive in the order of the presses. A refusal costs nothing: the mode stays open
// and the ability remains unused, so the player can choose again.
TEST_F(AbilityManagerTest, APressIsRefusedOutOfRangeAndOnAnEmptyTile) {
    Unit& u = WithAbility(HackDefend);
    const int far = AtDistance(kHome, 6);
    const int empty = AtDistance(kHome, 2);
    ASSERT_EQ(u.SelectKVAbility(0), "");
    AbilityManager::AbilityTargetSelected(T(far));
    AbilityManager::AbilityTargetSelected(T(empty));
    EXPECT_EQ(messages, (std::vector<std::string>{"Out of Range", "Invalid target"}));
    EXPECT_TRUE(AbilityManager::InTargetMode());
    EXPECT_FALSE(u.hasUsedAbility);
}

// The foe is in range and its tile is occupied, so the press passes the two general checks and the
// text comes from the ability's own condition.
TEST_F(AbilityManagerTest, TheAbilitysOwnCheckRefusesToo) {
    Unit& u = WithAbility(HackDefend);
    Unit& foe = Place(AtDistance(kHome, 2), 1);
    KVEffect hacked;
    hacked.hackDefend = true;
    foe.ApplyEffect(hacked);
    ASSERT_EQ(u.SelectKVAbility(0), "");
    AbilityManager::AbilityTargetSelected(foe.tile.Get());
    EXPECT_EQ(messages, (std::vector<std::string>{"Target defend has already been hacked"}));
}

TEST_F(AbilityManagerTest, TheFirstPressMarksTheSecondCastsAndAnotherTileMovesTheMark) {
    Unit& u = WithAbility(HackDefend);
    Unit& a = Place(AtDistance(kHome, 2), 1);
    Unit& b = Place(AtDistance(kHome, 3), 1);
    ASSERT_EQ(u.SelectKVAbility(0), "");
    AbilityManager::AbilityTargetSelected(a.tile.Get());
    EXPECT_EQ(manager->currentTile.Get(), a.tile.Get());
    // A press on a different valid tile replaces the mark and does not count as the confirming
    // second press.
    AbilityManager::AbilityTargetSelected(b.tile.Get());
    EXPECT_EQ(manager->currentTile.Get(), b.tile.Get());
    EXPECT_FALSE(u.hasUsedAbility);
    EXPECT_TRUE(AbilityManager::InTargetMode());

    AbilityManager::AbilityTargetSelected(b.tile.Get());
    EXPECT_TRUE(u.hasUsedAbility);
    // The ability keeps its own target tile, because the manager clears its mark and its tile list
    // as soon as the cast begins.
    EXPECT_EQ(u.GetKVAbility(0)->targetTile.Get(), b.tile.Get());
    EXPECT_FALSE(AbilityManager::InTargetMode());
    EXPECT_TRUE(AbilityManager::targetModeTileList.empty());
    EXPECT_EQ(manager->currentTile.Get(), nullptr);
    EXPECT_TRUE(messages.empty());
}

// Two presses on the same tile mark and then cast. The hack takes 60 from the defence, so 40
// becomes -20; the effective value is not held at zero.
TEST_F(AbilityManagerTest, AChosenTargetIsHitAtTheEndOfTheCastersSequence) {
    Unit& u = WithAbility(HackDefend);
    Unit& foe = Place(AtDistance(kHome, 2), 1);
    foe.defend = 40.0f;
    ASSERT_EQ(u.SelectKVAbility(0), "");
    AbilityManager::AbilityTargetSelected(foe.tile.Get());
    AbilityManager::AbilityTargetSelected(foe.tile.Get());
    EXPECT_FALSE(foe.IsDefendHacked()) << "the effect waits for the aim";
    RunFor(3.0f);
    EXPECT_TRUE(foe.IsDefendHacked());
    EXPECT_EQ(foe.GetEffDefend(), -20.0f);
}

TEST_F(AbilityManagerTest, TheAreaFollowsTheHoveredTileInsideTheReach) {
    Unit& u = WithAbility(HackDefend);  // area 0
    ASSERT_EQ(u.SelectKVAbility(0), "");
    Tile* near = T(AtDistance(kHome, 2));
    AbilityManager::SetTargetModeHoveredTile(near);
    EXPECT_EQ(AbilityManager::targetModeHoveredTileList, std::vector<Tile*>{near});
    AbilityManager::SetTargetModeHoveredTile(T(AtDistance(kHome, 6)));
    EXPECT_TRUE(AbilityManager::targetModeHoveredTileList.empty());
    // The mode is left before the ability in slot 0 is replaced, so that selecting again starts
    // from the new ability's range and area.
    AbilityManager::ExitAbilityTargetMode();

    u.kvAbilityList.front() = std::make_shared<KVAbility>(CryogenBomb, false);  // area 1
    u.kvAbilityList.front()->Init(&u, 0);
    ASSERT_EQ(u.SelectKVAbility(0), "");
    AbilityManager::SetTargetModeHoveredTile(near);
    const auto& area = AbilityManager::targetModeHoveredTileList;
    // Area 1 is the hovered tile plus its neighbours: 7 tiles in the interior, fewer at the edge.
    // Counting the real neighbours keeps the check right wherever AtDistance lands.
    EXPECT_EQ(area.size(), 1 + near->GetNeighbourList(false).size());
    EXPECT_NE(std::find(area.begin(), area.end(), near), area.end());
}

// The HUD index has to be reset even if there is no mode to leave. An early return on that
// condition would leave index 2 selected instead of -1.
TEST_F(AbilityManagerTest, LeavingClearsTheHudSelectionEvenWhenTheModeIsOff) {
    ASSERT_FALSE(AbilityManager::InTargetMode());
    auto& hud = engine::Object::Create("HUD").AddComponent<Korvane_UI::UIBattleHUD>();
    hud.currentAbIdx = 2;
    AbilityManager::ExitAbilityTargetMode();
    EXPECT_EQ(hud.currentAbIdx, -1);
}

// The first step, without input, shows that a frame alone does not end the mode. The press is
// queued and takes effect only in the step after it.
TEST_F(AbilityManagerTest, TheSecondaryButtonLeavesTheMode) {
    engine::Object::Create("Abilities").AddComponent<AbilityManager>();
    Unit& u = WithAbility(HackDefend);
    ASSERT_EQ(u.SelectKVAbility(0), "");
    Step();
    EXPECT_TRUE(AbilityManager::InTargetMode());
    engine::Input::Queue(engine::InputEvent::MouseButton(1, true, {10, 10}));
    Step();
    EXPECT_FALSE(AbilityManager::InTargetMode());
}

}  // namespace
}  // namespace Korvane::units_test
