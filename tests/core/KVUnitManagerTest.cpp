/*
 * Checks the static roster store behind KVUnitManager: shared chassis, module and weapon
 * templates, the player's mech slots, the power cores fitted to squad slots, offer weights and the
 * icon pass. Each test calls the fixture's Start before it reads anything, with an optional
 * sponsor and a flag for a new campaign, then changes and reads state through static calls on M.
 * That state outlives the scene object, so tests compare against a count taken beforehand or clear
 * values first where earlier contents would matter. Discovery also goes through the stored
 * settings, so it is checked both there and on the templates.
 */
#include "core/KVUnitManager.h"

#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/RosterFixture.h"
#include "quests/framework/QuestManager.h"
#include "ui/hub/UIHUBHanger.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>
#include <set>
#include <string>

namespace Korvane {
namespace {

using M = KVUnitManager;

// The key is built from the chassis ID, not its list position: ID 13 gives KV_Unit_13_Known. It
// must match the key the manager uses, because these tests both plant values under it and read
// back what a campaign stored.
std::string KnownKey(int id) {
    return "KV_Unit_" + std::to_string(id) + "_Known";
}

// Adds nothing to RosterTest, but gives these tests a suite of their own, apart from the
// parameterised one below.
class KVUnitManagerTest : public RosterTest {};

// ---- Templates ------------------------------------------------------------------------------

TEST_F(KVUnitManagerTest, TemplatesAreOnePerChassisModuleAndWeaponTypeInOrder) {
    // Chassis IDs run from 0 to 19 without a 5, so 19 templates exist and ID and position part
    // ways from position 5 on. Module and weapon types have no such gap and double as positions.
    Start();
    ASSERT_EQ(M::GetTemplateUnitList().size(), 19u);
    ASSERT_EQ(M::GetTemplateUnitModuleList().size(), 48u);
    ASSERT_EQ(M::GetTemplateUnitWeaponList().size(), 27u);
    for (int pos = 0; pos < 19; ++pos) {
        EXPECT_EQ(M::GetTemplateUnit(pos)->ID, M::IndexToChassisId(pos));
        EXPECT_EQ(M::ChassisIdToIndex(M::IndexToChassisId(pos)), pos);
    }
    // The two sides of the gap: position 4 is still ID 4, while position 5 is already ID 6.
    EXPECT_EQ(M::IndexToChassisId(4), 4);
    EXPECT_EQ(M::IndexToChassisId(5), 6);
    for (int t = 0; t < 48; ++t) EXPECT_EQ(M::GetTemplateUnitModule(t)->ID, t);
    for (int t = 0; t < 27; ++t) EXPECT_EQ(M::GetTemplateUnitWeapon(t)->ID, t);
    // Positions from saves and screens may be anything.
    for (int bad : {-1, 19, 1000}) EXPECT_EQ(M::GetTemplateUnit(bad), nullptr);
    // 48 is one past the last module type, so this catches a bounds check that is off by one.
    EXPECT_EQ(M::GetTemplateUnitModule(48), nullptr);
    EXPECT_EQ(M::GetTemplateUnitWeapon(-3), nullptr);
}

TEST_F(KVUnitManagerTest, ASecondCampaignResetsTheSameTemplatesAndKeepsDiscoveries) {
    Start();
    // Held across the scene change so that the checks below can compare identity: the second
    // campaign must reuse these very objects, not build equal ones.
    const auto chassis = M::GetTemplateUnit(10);
    const auto module = M::GetTemplateUnitModule(7);
    const auto weapon = M::GetTemplateUnitWeapon(20);
    chassis->discovered = true;
    chassis->GainSchematic();
    module->Gain(2);
    weapon->SetToBuildable(false);

    // The old manager goes first, then a new object gets its own workshop and manager. The
    // fixture's roster belongs to the destroyed object, so nothing below uses it.
    engine::Object::DestroyNow(&roster->GetObject());
    engine::Object& next = engine::Object::Create("NextScene");
    next.AddComponent<KVWorkshop>();
    next.AddComponent<KVUnitManager>();
    Step(0.0f);

    EXPECT_EQ(M::GetTemplateUnitList().size(), 19u);
    EXPECT_EQ(M::GetTemplateUnit(10), chassis);
    EXPECT_EQ(M::GetTemplateUnitModule(7), module);
    EXPECT_EQ(M::GetTemplateUnitWeapon(20), weapon);
    // Discovery survives the new campaign, while the schematic, the known state and the stock of 2
    // gained above must all be cleared.
    EXPECT_TRUE(chassis->discovered);
    EXPECT_FALSE(chassis->OwnedSchematic());
    EXPECT_FALSE(module->Known());
    EXPECT_EQ(module->StockCount(), 0);
    EXPECT_EQ(module->TotalCount(), 0);
    EXPECT_FALSE(weapon->IsBuildable());
}

TEST_F(KVUnitManagerTest, SchematicQueriesCoverWholeFamilies) {
    Start();
    for (const auto& m : M::GetTemplateUnitModuleList()) m->SetOwnedSchematic(true);
    EXPECT_TRUE(M::HasAllModuleSchematic());
    // Type 47 is the last one, so a query that stopped one short would still answer true here. The
    // weapon and chassis queries stay false, which shows that one family does not count for
    // another.
    M::GetTemplateUnitModule(47)->SetOwnedSchematic(false);
    EXPECT_FALSE(M::HasAllModuleSchematic());
    EXPECT_FALSE(M::HasAllWeaponSchematic());
    EXPECT_FALSE(M::HasAllUnitSchematic());

    // Clears whatever the campaign start granted, so that the counts below come from the two
    // schematics set here.
    for (const auto& u : M::GetTemplateUnitList()) u->SetOwnedSchematic(false);
    int owned = 0;
    // Membership goes by manufacturer. Chassis 7 is open to all three sponsors but has
    // manufacturer -1, so it must not turn up in this list.
    for (const auto& u : M::GetTemplateUnitOfFaction(2)) {
        EXPECT_EQ(u->manufacturer, 2);
        // Stops granting after two but lets the loop run on, so the manufacturer of the remaining
        // chassis is still checked.
        if (owned < 2) {
            u->SetOwnedSchematic(true);
            ++owned;
        }
    }
    EXPECT_EQ(M::GetFactionUnitSchematicCount(2), 2);
    EXPECT_EQ(M::GetFactionUnitSchematicCount(1), 0);
}

TEST_F(KVUnitManagerTest, InventoryListsShowKnownItemsInTypeOrderAndStayAfterSelling) {
    Start();
    // A new campaign already grants some modules, so the test measures growth from this count
    // instead of expecting a fixed total.
    const int before = M::GetPlayerUnitModuleCount();
    // Gained in descending order on purpose: 30 before 12 would show up below if the list followed
    // the order of purchase.
    M::GainNewUnitModule(30);
    M::GainNewUnitModule(12);
    EXPECT_EQ(M::GetPlayerUnitModuleCount(), before + 2);
    // Starting at -1 lets type 0 pass the strict comparison, which also rejects a type listed
    // twice.
    int last = -1;
    for (const auto& m : M::GetPlayerUnitModuleList()) {
        EXPECT_TRUE(m->Known());
        EXPECT_GT(m->ID, last);
        last = m->ID;
    }
    // Listing depends on the type being known, not on stock, so selling one leaves the count at
    // before + 2.
    M::GetTemplateUnitModule(30)->Sell(1);
    EXPECT_EQ(M::GetPlayerUnitModuleCount(), before + 2);
    EXPECT_EQ(M::GetPlayerUnitModule(-1), nullptr);

    // 26 is the last weapon type, so in type order it must come at the end of the player's list.
    const auto weapon = M::GetTemplateUnitWeapon(26);
    M::GainNewUnitWeapon(26);
    EXPECT_TRUE(weapon->Known());
    EXPECT_EQ(weapon->StockCount(), 1);
    EXPECT_EQ(weapon->TotalCount(), 1);
    EXPECT_EQ(M::GetPlayerUnitWeapon(M::GetPlayerUnitWeaponCount() - 1), weapon);
    M::GainNewUnitWeapon(27);  // no such type: nothing happens
}

// ---- Discovery across campaigns --------------------------------------------------------------

TEST_F(KVUnitManagerTest, DiscoveryIsReadFromStoredSettingsAtTheFirstBuild) {
    // The settings have to be in place before Start, because the templates read them when they are
    // first built. Chassis 13, 14 and 15 are in no sponsor's starting roster, so their flags can
    // come from nowhere but these values.
    engine::Settings::SetInt(KnownKey(13), 1);
    engine::Settings::SetInt(KnownKey(14), -5);      // edited by hand
    engine::Settings::SetString(KnownKey(15), "1");  // another type reads as missing
    Start();
    EXPECT_TRUE(Chassis(13)->discovered);
    EXPECT_FALSE(Chassis(14)->discovered);
    EXPECT_FALSE(Chassis(15)->discovered);
}

// ---- Starting roster ------------------------------------------------------------------------

struct StartCase {
    int sponsor;
    // Chassis IDs in slot order, slot 0 first.
    std::array<int, 3> ids;
    int color1, color2;  // color2 -1: left as the chassis has it
    KVUnit::_PaintJob paint;
};

// Takes the parameter through WithParamInterface because RosterTest already brings in the test
// base class; TestWithParam would bring in a second one.
class StartingRosterTest : public RosterTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartingRosterTest, ANewCampaignStartsWithTheSponsorsThreeMechs) {
    const StartCase& c = GetParam();
    Start(c.sponsor);
    EXPECT_EQ(M::GetPlayerUnitCount(), 3);
    for (int slot = 0; slot < 3; ++slot) {
        const auto mech = M::GetPlayerUnit(slot);
        ASSERT_NE(mech, nullptr);
        EXPECT_EQ(mech->ID, c.ids[static_cast<std::size_t>(slot)]);
        // Starting mechs get their slot number as instance ID, so the three carry 0, 1 and 2.
        // Mechs gained later draw a random one.
        EXPECT_EQ(mech->instanceID, slot);
        EXPECT_EQ(mech->color1, c.color1);
        if (c.color2 >= 0) {
            EXPECT_EQ(mech->color2, c.color2);
        }
        EXPECT_EQ(mech->paintJob, c.paint);
        EXPECT_TRUE(Chassis(mech->ID)->discovered);
    }
    for (int slot = 3; slot < M::playerUnitLimit; ++slot)
        EXPECT_EQ(M::GetPlayerUnit(slot), nullptr);
    // Reading with a default of -1 tells a stored 0 from a missing key: the start must write 1 for
    // the three starting chassis and an explicit 0 for the rest.
    const std::set<int> started(c.ids.begin(), c.ids.end());
    for (const auto& t : M::GetTemplateUnitList())
        EXPECT_EQ(engine::Settings::GetInt(KnownKey(t->ID), -1), started.count(t->ID) ? 1 : 0)
            << t->ID;
    // Three cores: one in the first socket of slots 0 and 1, one spare.
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 1);
    EXPECT_EQ(*M::GetPowerCoreList(0), (M::SocketList{true, false, false}));
    EXPECT_EQ(*M::GetPowerCoreList(1), (M::SocketList{true, false, false}));
    for (int slot = 2; slot < 5; ++slot)
        EXPECT_EQ(*M::GetPowerCoreList(slot), (M::SocketList{false, false, false}));
}

// Chassis 7 closes all three rosters, as it has no maker of its own and suits each sponsor.
INSTANTIATE_TEST_SUITE_P(Sponsors, StartingRosterTest,
                         ::testing::Values(StartCase{0, {0, 6, 7}, 0, -1, KVUnit::Alt},
                                           StartCase{1, {9, 17, 7}, 78, 53, KVUnit::Dual},
                                           StartCase{2, {11, 12, 7}, 54, 100, KVUnit::Dual}));

TEST_F(KVUnitManagerTest, ANewCampaignGrantsTheStartingItems) {
    Start();
    for (const _UnitModuleType t :
         {_UnitModuleType::Attack1, _UnitModuleType::Defend1, _UnitModuleType::Hull1})
        EXPECT_EQ(M::GetTemplateUnitModule(static_cast<int>(t))->StockCount(), 1);
    // Sums stock over all weapon types: exactly one weapon in total, of a type from 0 to 8. Which
    // of them it is stays open here.
    int tierOneWeapons = 0;
    for (const auto& w : M::GetTemplateUnitWeaponList()) {
        if (w->StockCount() == 0) continue;
        EXPECT_LT(w->ID, 9);
        tierOneWeapons += w->StockCount();
    }
    EXPECT_EQ(tierOneWeapons, 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "gainAllItemOnStart False"), 1);
}

TEST_F(KVUnitManagerTest, ALoadedCampaignCountsTheMechsTheLoaderRestored) {
    // With false as second argument no starting roster is handed out, and no loader has run here,
    // so the count must be 0.
    Start(0, false);
    EXPECT_EQ(M::GetPlayerUnitCount(), 0);
    EXPECT_EQ(M::GetPlayerUnit(0), nullptr);
}

// ---- Slots, locks and gains -----------------------------------------------------------------

TEST_F(KVUnitManagerTest, UnlockingSquadSlotsRaisesTheLimitAndThePrice) {
    Start();
    EXPECT_EQ(M::GetPlayerUnitLimit(), 12);
    EXPECT_EQ(M::GetUnlockSlotCost(), 100);
    // Slots 0 to 2 hold the starting mechs and slots 3 and 4 are locked, so 5 is the first usable
    // one. The limit of 12 counts the unlocked slots alone, hence 13 and 14 after the two unlocks.
    EXPECT_EQ(M::GetFirstEmptyUnitSlot(), 5);
    M::UnlockSquadSlot(4);
    EXPECT_EQ(M::GetPlayerUnitLimit(), 13);
    EXPECT_EQ(M::GetUnlockSlotCost(), 200);
    EXPECT_EQ(M::GetFirstEmptyUnitSlot(), 4);
    M::UnlockSquadSlot(3);
    EXPECT_EQ(M::GetPlayerUnitLimit(), 14);
    // The price goes from 100 to 200 with the first unlock and stays there after the second.
    EXPECT_EQ(M::GetUnlockSlotCost(), 200);
    EXPECT_EQ(M::GetFirstEmptyUnitSlot(), 3);
    // One save for each of the two unlocks.
    EXPECT_EQ(AutoSaves(), 2);
}

TEST_F(KVUnitManagerTest, SavedLockedSlotsAreCheckedWhenRestored) {
    Start();
    // The second 4 is a duplicate, and 9 and -1 are no lockable slots. What remains keeps its
    // saved order, so the result is 4, 3 and not 3, 4.
    M::SetLockedSlot({4, 4, 9, -1, 3});
    EXPECT_EQ(M::GetLockedSlot(), (std::vector<std::int32_t>{4, 3}));
}

TEST_F(KVUnitManagerTest, AGainedMechTakesTheFirstFreeSlotWithAFreshId) {
    Start(1);
    ASSERT_TRUE(M::GainNewUnit(14));
    // Slots 3 and 4 are still locked, so the mech lands in 5. It takes sponsor 1's colour 78 and
    // dual paint like the starting mechs.
    const auto mech = M::GetPlayerUnit(5);
    ASSERT_NE(mech, nullptr);
    EXPECT_EQ(mech->ID, 14);
    EXPECT_EQ(M::GetPlayerUnitCount(), 4);
    EXPECT_EQ(mech->color1, 78);
    EXPECT_EQ(mech->paintJob, KVUnit::Dual);
    EXPECT_TRUE(Chassis(14)->discovered);
    EXPECT_EQ(engine::Settings::GetInt(KnownKey(14)), 1);
    EXPECT_EQ(M::GetUnit(mech->instanceID), mech);
    // Counts by chassis ID over the roster: the one just gained, and the 7 from the starting
    // roster.
    EXPECT_EQ(M::GetUnitCount(14), 1);
    EXPECT_EQ(M::GetUnitCount(7), 1);
}

TEST_F(KVUnitManagerTest, NewMechIdsSkipIdsTheRosterAlreadyHolds) {
    Start();
    // Saves the generator state, draws the number that the manager will draw next, then puts the
    // state back so that the same draw comes again. The range ends below 2 to the power of 24,
    // where a float still holds whole numbers exactly.
    const engine::Random::State state = engine::Random::GetState();
    const auto first = static_cast<std::int32_t>(engine::Random::Range(0.0f, 9999999.0f));
    engine::Random::SetState(state);
    // Occupying the drawn number and the one after it forces the search to step up twice, to first
    // + 2.
    M::GetPlayerUnit(0)->instanceID = first;
    M::GetPlayerUnit(1)->instanceID = first + 1;
    EXPECT_EQ(roster->GenerateNewMechID(), first + 2);
}

TEST_F(KVUnitManagerTest, AFullRosterRefusesANewMechAndKeepsSlotZero) {
    Start();
    FillRoster(12);
    ASSERT_EQ(M::GetPlayerUnitCount(), 12);
    const auto first = M::GetPlayerUnit(0);
    // A full roster answers -1. Both forms of GainNewUnit must refuse on it, and the mech in slot
    // 0 must still be the same object afterwards.
    EXPECT_EQ(M::GetFirstEmptyUnitSlot(), -1);
    EXPECT_FALSE(M::GainNewUnit(9));
    EXPECT_FALSE(M::GainNewUnit(std::make_shared<KVUnit>(9)));
    EXPECT_EQ(M::GetPlayerUnit(0), first);
    EXPECT_EQ(M::GetPlayerUnitCount(), 12);
    EXPECT_EQ(M::GetUnitCount(9), 0);
}

TEST_F(KVUnitManagerTest, RemovingASquadMechReturnsItsCores) {
    Start();
    ASSERT_TRUE(M::HasPowerCore(0, 0));
    M::RemoveUnit(0);
    EXPECT_EQ(M::GetPlayerUnit(0), nullptr);
    EXPECT_EQ(M::GetPlayerUnitCount(), 2);
    // Of three cores one sits in slot 0, one in slot 1 and one is spare, so removing the first
    // mech makes two spare. The total of 3 checked at the end shows that cores are moved, not
    // lost.
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 2);
    EXPECT_FALSE(M::HasPowerCore(0, 0));
    M::RemoveUnit(0);   // empty now: nothing
    M::RemoveUnit(40);  // no such slot
    EXPECT_EQ(M::GetPlayerUnitCount(), 2);
    EXPECT_EQ(M::GetTotalPowerCore(), 3);
}

TEST_F(KVUnitManagerTest, SwappingMovesCoresWithTheMechsOnlyInsideTheSquad) {
    Start();
    // The hangar's power bar: the spare count and the bars of all and of spare cores.
    auto& hangar = engine::Object::Create("HangarScreen").AddComponent<Korvane_UI::UIHUBHanger>();
    hangar.lbPowerCore = &engine::Object::Create("Spare").AddComponent<engine::Text>();
    hangar.imgPowerTotal = &engine::Object::Create("Total").AddComponent<engine::RectTransform>();
    hangar.imgPowerCount = &engine::Object::Create("Count").AddComponent<engine::RectTransform>();
    // Slot 1 gets a second core; slot 2 keeps none.
    ASSERT_TRUE(M::InsertPowerCore(1, 2));
    const auto inSlot1 = M::GetPlayerUnit(1);
    const auto inSlot2 = M::GetPlayerUnit(2);

    // Both slots are in the squad, so the cores travel with their mechs and keep their sockets:
    // first and third filled, now in slot 2.
    M::SwapUnit(1, 2);
    EXPECT_EQ(M::GetPlayerUnit(2), inSlot1);
    EXPECT_EQ(M::GetPlayerUnit(1), inSlot2);
    EXPECT_EQ(*M::GetPowerCoreList(2), (M::SocketList{true, false, true}));
    EXPECT_EQ(*M::GetPowerCoreList(1), (M::SocketList{false, false, false}));

    // Slot 8 lies outside the squad, so the mech leaves its two cores behind as spares. Slot 0
    // still holds the third, which keeps the total at 3.
    M::SwapUnit(2, 8);
    EXPECT_EQ(M::GetPlayerUnit(8), inSlot1);
    EXPECT_EQ(M::GetPlayerUnit(2), nullptr);
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 2);
    EXPECT_EQ(*M::GetPowerCoreList(2), (M::SocketList{false, false, false}));
    EXPECT_EQ(M::GetTotalPowerCore(), 3);
    EXPECT_EQ(hangar.lbPowerCore->GetText(), "2");
    // The bars grow by 32 a core at a fixed height of 16: 3 cores give 96 and 2 spares give 64.
    EXPECT_EQ(hangar.imgPowerTotal->SizeDelta(), glm::vec2(96.0f, 16.0f));
    EXPECT_EQ(hangar.imgPowerCount->SizeDelta(), glm::vec2(64.0f, 16.0f));

    M::SwapUnit(8, 9);  // both in reserve
    EXPECT_EQ(M::GetPlayerUnit(9), inSlot1);
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 2);
    EXPECT_EQ(M::GetPlayerUnitCount(), 3);
}

// ---- Offer weights --------------------------------------------------------------------------

TEST_F(KVUnitManagerTest, NeedForMechsFollowsRosterAndContracts) {
    Start();
    struct Case {
        int mechs, contracts;
        float need;
    };
    for (const Case& c : std::vector<Case>{
             {12, 0, 0.0f}, {3, 0, 0.3f}, {2, 5, 1.0f}, {11, 0, 0.0f}, {5, 3, 0.45f}}) {
        // Sets the counter directly instead of filling slots, so the weight is tested from this
        // number alone. The quest list is filled with zeros because its length is what differs
        // between cases.
        M::playerUnitCount = c.mechs;
        QuestManager::completedQuest.assign(static_cast<std::size_t>(c.contracts), 0);
        EXPECT_NEAR(M::NeedMoreMech(), c.need, 1e-5f) << c.mechs << " mechs, " << c.contracts;
    }
}

TEST_F(KVUnitManagerTest, NeedForSponsorSchematicsFollowsContracts) {
    Start(0);
    struct Case {
        int owned, contracts;
        float need;
    };
    const auto sponsorMechs = M::GetTemplateUnitOfFaction(0);
    // The case with 6 owned schematics indexes this list up to 5, so a shorter list must stop the
    // test here.
    ASSERT_GE(sponsorMechs.size(), 6u);
    for (const Case& c : std::vector<Case>{
             {6, 20, 0.0f}, {1, 4, 0.7f}, {3, 1, -0.7f}, {0, 0, 0.0f}, {2, 11, 1.4f}}) {
        // Clears the previous case's schematics; without this, 6 owned from the first case would
        // carry over into the second.
        for (const auto& u : M::GetTemplateUnitList()) u->SetOwnedSchematic(false);
        for (int i = 0; i < c.owned; ++i)
            sponsorMechs[static_cast<std::size_t>(i)]->SetOwnedSchematic(true);
        QuestManager::completedQuest.assign(static_cast<std::size_t>(c.contracts), 0);
        // The result is not held between 0 and 1: three schematics after one contract give -0.7,
        // and two after eleven give 1.4.
        EXPECT_NEAR(M::NeedMoreMechSchematic(), c.need, 1e-5f) << c.owned << " owned";
    }
}

// ---- Icons ----------------------------------------------------------------------------------

TEST_F(KVUnitManagerTest, ChassisIconsAreMarkedDoneOnceAfterTheirFrames) {
    Start();
    EXPECT_FALSE(M::IsMechIconSetup());
    // 3 frames of settling, 6 per chassis, 1 to finish: about two seconds at 60 frames.
    for (int frame = 0; frame < 19 * 6; ++frame) Step();
    EXPECT_FALSE(M::IsMechIconSetup());
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_TRUE(M::IsMechIconSetup());
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Mech's icon generated!"), 1);

    // A later scene's manager does not render them again.
    engine::Object::Create("Menu").AddComponent<KVUnitManager>().isGameScene = false;
    // Three seconds is longer than a full icon pass, so a second run would have logged its line by
    // now.
    RunFor(3.0f);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Mech's icon generated!"), 1);
}

}  // namespace
}  // namespace Korvane
