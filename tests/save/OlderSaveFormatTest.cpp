// The older stored-settings format's edge cases, each read through the game scene's own start-up
// from a store its writer made (and then edited as a player could): the keys with doubled
// underscores, stale entries beyond a count, the locked-slot rules, the defaults of missing keys,
// the battle flags and the units kept from a rebuilt battle, and entries outside their lists.
#include "assets/GameSceneBuilder.h"
#include "core/HUBHangerView.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitWeapon.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "core/MechSlot.h"
#include "core/RscControl.h"
#include "encounters/ENC_Job.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"
#include "save/LegacyFormat.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {
namespace {

using engine::Settings;

// Most tests run two programs in turn: WriteStore builds a campaign, saves it in the older format
// and puts the settings file aside, then Load starts from a copy of it, applies an edit and builds
// the game scene with the older save chosen. The checks read the managers' static state, which
// belongs to the latest program. The star map cases are plain data, an edit and a check each, run
// by one parameterised test. The last test needs no scene and works on the settings keys directly.
// Scenes are stepped in frames of 0.02 s, so a run of 2 s is about 100 frames.
constexpr float kFrame = 0.02f;

class OlderSaveFormatTest : public KorvaneTest {
protected:
    // The stop condition for both writing and resuming a battle, so both programs are looked at
    // when the player can act. The started check comes first, so the phase and turn are asked
    // about only once a battle runs.
    static bool PlayersMove() {
        return MainControl::IsBattleStarted() && GameControl::GetGamePhase() == _GamePhase::Play &&
               FactionManager::IsPlayerTurn() && TurnControl::ClearToProceed();
    }
    // Load only reads this copy and never writes it, so several loads in one test all start from
    // the same contents. It has to outlast FreshProgram, which Load calls before copying from it.
    static std::filesystem::path Kept() {
        return engine::Files::SettingsFolder() / "older-save.json";
    }
    // Must be the very file that Settings::Save writes and Settings::Reload reads, since the store
    // is carried from one program to the next by copying it.
    static std::filesystem::path Store() {
        return engine::Files::SettingsFolder() / "settings.json";
    }

    // A new campaign on the star map (or in a started battle), written by the older format's
    // writer into a fresh store, which is kept aside for the cases to start from.
    void WriteStore(bool inBattle) {
        testing::FreshProgram(21, kFrame);
        // Keys left by an earlier run would end up in the kept file, and a key meant to be absent
        // could then be found.
        Settings::DeleteAll();
        // The start choices are set before Build because the scene's start-up acts on them. Load
        // sets the same two, with startNewGame off.
        MainControl::startNewGame = true;
        MainControl::loadSlotIdx = 0;
        GameSceneBuilder::Build();
        Step(kFrame);
        Dravik::animationSpeed = 2;
        if (inBattle) {
            MainControl::SetInBattle();
            MainControl::LaunchBattle(false);
            // A failed ASSERT leaves only this function, not the test that called it, so the
            // callers check HasFatalFailure after WriteStore.
            ASSERT_TRUE(RunUntil(PlayersMove, 30.0f, kFrame)) << "the battle never reached a turn";
            rebuiltUnits = FactionManager::GetAllUnit().size();
        } else {
            RunFor(2.0f, kFrame);
            ASSERT_GT(SMControl::GetLocationCount(), 0);
        }
        KVSave::_Save();
        // Read back from the store rather than from the managers, so the checks compare with what
        // the writer really put there. The default -1 marks a missing key, and the star map test
        // refuses to go on if mech0 has it.
        mech0 = Settings::GetInt("KV_Unit_0_ID", -1);
        shopAt = Settings::GetInt("KV_Shop_0_ID", -1);
        hull0 = Settings::GetInt("KV_Unit_0_Hull", -1);
        civilians = SMControl::GetCivilianList().size();
        hostiles = SMControl::GetHostileList().size();
        // The prefix already ends in an underscore and the record's writer adds its own, so
        // "KV_SMFHunter_" and "_Name" give KV_SMFHunter__Name. The two keys set by hand below have
        // no doubled underscore. Without a civilian there is no record to borrow, and no hunter
        // keys are written.
        if (!inBattle && civilians > 0) {
            // A hunter squadron, written with the writer's own record of a moving object.
            KVSave::SaveSMObject("KV_SMFHunter_", *SMControl::GetCivilianList()[0].Get());
            Settings::SetInt("KV_SMFHunter", 1);
            Settings::SetInt("KV_SMFHunter_Fac", 2);
        }
        // The copy below takes the file, not the settings in memory, so the save has to come
        // first.
        ASSERT_TRUE(Settings::Save());
        // Leaves the older save as the only campaign for the next program to find. Removing a file
        // that does not exist is not an error here.
        std::filesystem::remove(SaveLoad::GetFilePath(SaveLoad::GetFileName(0)));
        std::filesystem::copy_file(Store(), Kept(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The next program: the kept store, edited, loaded as the older save.
    void Load(const std::function<void()>& edit, bool battle) {
        // The order matters: the new program first, then the kept file over the live one, then
        // Reload to bring it into memory, and only then the edit. An edit made before Reload would
        // be lost.
        testing::FreshProgram(5, kFrame);
        std::filesystem::copy_file(Kept(), Store(),
                                   std::filesystem::copy_options::overwrite_existing);
        Settings::Reload();
        warnings.clear();
        // Added before the edit and the build, so that warnings raised while the scene loads are
        // caught for Warned. Other log levels are dropped.
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        });
        // An empty function is allowed and loads the store just as it was written.
        if (edit) edit();
        // This flag sends the start-up to the settings store, although a slot index is set as
        // well.
        KVSave::loadLegacy = true;
        MainControl::startNewGame = false;
        MainControl::loadSlotIdx = 0;
        GameSceneBuilder::Build();
        Step(kFrame);
        Dravik::animationSpeed = 2;
        // Pass true only if the edited store still holds a started battle. Otherwise PlayersMove
        // never becomes true and the wait fails after 30 s, so such loads run for a fixed 2 s
        // instead.
        if (battle)
            ASSERT_TRUE(RunUntil(PlayersMove, 30.0f, kFrame)) << "the battle was not resumed";
        else
            RunFor(2.0f, kFrame);
    }

public:
    // A warning of the last load names `part`.
    bool Warned(const std::string& part) const {
        // A substring match, so "KV_WorkItem_0" also finds a warning about KV_WorkItem_0_Type. The
        // function is public because the case checks get a plain OlderSaveFormatTest reference,
        // and C++ gives a derived class no access to protected instance members through a
        // reference to its base.
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(part) != std::string::npos; });
    }

protected:
    // Sorts a copy, so the comparison does not depend on the manager's order and the manager's own
    // list is left as it was.
    static std::vector<std::int32_t> Locked() {
        std::vector<std::int32_t> l = KVUnitManager::GetLockedSlot();
        std::sort(l.begin(), l.end());
        return l;
    }
    // The hangar's bays 3 and 4 that show as locked.
    static std::vector<std::int32_t> LockedBays() {
        std::vector<std::int32_t> bays;
        HUBHangerView* hangar = HUBHangerView::instance.Get();
        // A missing hangar gives -1, which matches neither an empty list nor any expected bay, so
        // a check for "nothing locked" cannot pass merely because there was no hangar to look at.
        if (!hangar) return {-1};
        for (std::int32_t bay : {3, 4})
            if (bay < static_cast<std::int32_t>(hangar->slotList.size()))
                if (const MechSlot* s = hangar->slotList[static_cast<std::size_t>(bay)].Get();
                    s && s->locked)
                    bays.push_back(bay);
        return bays;
    }
    static KVUnitManager::UnitPtr Mech(int slot) { return KVUnitManager::GetPlayerUnit(slot); }
    // Templates are looked up by index, so the chassis id is converted first. Mech(3) is whatever
    // stands in roster slot 3, while Chassis(3) is the template with id 3, and the two need not be
    // related.
    static KVUnitManager::UnitPtr Chassis(int id) {
        return KVUnitManager::GetTemplateUnit(KVUnitManager::ChassisIdToIndex(id));
    }

    // Counts taken while writing. They live in the fixture, so they stay valid after Load has
    // replaced the managers' state.
    std::size_t rebuiltUnits = 0, civilians = 0, hostiles = 0;
    std::vector<std::string> warnings;

public:
    // As the writer stored them: the mech of roster slot 0 and its hull, the first shop's place.
    std::int32_t mech0 = -1, hull0 = -1, shopAt = -1;
};

// The writer's keys with a doubled underscore, and the hunter's one without.
TEST_F(OlderSaveFormatTest, TheWritersKeysAsTheOlderReaderFindsThem) {
    WriteStore(false);
    if (HasFatalFailure()) return;
    // The hunter's keys exist only if the new campaign had a civilian to borrow a record from, so
    // an empty civilian list fails here too.
    for (const char* key : {"KV_Shop__Count", "KV_Shop__ItemSold", "KV_Shop__CreditsSpent",
                            "KV_SMFHunter__Name", "KV_SMFHunter__PosX", "KV_SMFHunter_Fac"})
        EXPECT_TRUE(Settings::HasKey(key)) << key;
    // The name must not be stored under both spellings, or a reader using the wrong one would
    // still find it.
    EXPECT_FALSE(Settings::HasKey("KV_SMFHunter_Name"));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only. The edit runs after the store is reloaded and before the scene is built, and
// the check runs once the scene has settled.
struct Case {
    const char* name;
    const char* what;
    std::function<void()> edit;
    std::function<void(const OlderSaveFormatTest&)> check;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// One case each, so that the loads run side by side: the store of a new campaign on the star
// map, edited, then loaded.
class OlderSaveStarMapTest : public OlderSaveFormatTest,
                             public ::testing::WithParamInterface<Case> {
public:
    // Called when the tests are registered, before any fixture or program exists. The lambdas
    // therefore capture nothing and touch the settings and managers only when they are run.
    static std::vector<Case> Cases() {
        return {
            {"HunterSquadron", "the hunter squadron under its doubled-underscore keys",
             [] {
                 Settings::SetString("KV_SMFHunter__Name", "Red Talons");
                 Settings::SetFloat("KV_SMFHunter__PosX", 1.5f);
             },
             [](const OlderSaveFormatTest&) {
                 SMFloatingObject* hunter = SMControl::hunterSquadron.Get();
                 ASSERT_NE(hunter, nullptr);
                 EXPECT_EQ(hunter->objName, "Red Talons");
                 EXPECT_FLOAT_EQ(hunter->GetPos().x, 1.5f);
                 // The 2 was stored by WriteStore, not by this edit.
                 EXPECT_EQ(SMControl::hunterFac, 2);
             }},
            {"CrewShrunkWithStaleKeys", "a crew shrunk from 7 to 5 with the stale keys left",
             [] {
                 // With the count at 5 only entries 0 to 4 belong to the crew. Entries 5 and 6
                 // stay in the store, and their names show up if the reader goes past the count.
                 Settings::SetString("KV_Crew_5_Name", "Stale Five");
                 Settings::SetString("KV_Crew_6_Name", "Stale Six");
                 Settings::SetInt("KV_Crew_Count", 5);
             },
             [](const OlderSaveFormatTest&) {
                 const auto& crew = KVCrewManager::GetCrewList();
                 EXPECT_EQ(crew.size(), 5u);
                 for (const auto& c : crew) EXPECT_EQ(c->name.find("Stale"), std::string::npos);
             }},
            {"LockedSlotsCountMissing", "locked slots: count missing",
             [] { Settings::DeleteKey("KV_LockedSlot_Count"); },
             [](const OlderSaveFormatTest&) {
                 EXPECT_TRUE(Locked().empty());
                 EXPECT_TRUE(LockedBays().empty());
             }},
            {"LockedSlotsOneIndexMissing", "locked slots: 1, its index missing",
             [] {
                 Settings::SetInt("KV_LockedSlot_Count", 1);
                 Settings::DeleteKey("KV_LockedSlot_0");
             },
             [](const OlderSaveFormatTest&) {
                 // With a count of 1 and no index, bay 3 is the default. The next case shows that
                 // a stored index of 4 is honoured instead.
                 EXPECT_EQ(Locked(), std::vector<std::int32_t>{3});
                 EXPECT_EQ(LockedBays(), std::vector<std::int32_t>{3});
             }},
            {"LockedSlotsOneWithFour", "locked slots: 1 with 4",
             [] {
                 Settings::SetInt("KV_LockedSlot_Count", 1);
                 Settings::SetInt("KV_LockedSlot_0", 4);
             },
             [](const OlderSaveFormatTest&) {
                 EXPECT_EQ(Locked(), std::vector<std::int32_t>{4});
                 EXPECT_EQ(LockedBays(), std::vector<std::int32_t>{4})
                     << "the hangar unlocks bay 3";
             }},
            {"LockedSlotsTwo", "locked slots: 2, whatever the indices",
             [] {
                 Settings::SetInt("KV_LockedSlot_Count", 2);
                 // Indices 0 and 1 are deliberately not the expected answer: a count of 2 means
                 // bays 3 and 4, and the stored numbers are not used.
                 Settings::SetInt("KV_LockedSlot_0", 0);
                 Settings::SetInt("KV_LockedSlot_1", 1);
             },
             [](const OlderSaveFormatTest&) {
                 EXPECT_EQ(Locked(), (std::vector<std::int32_t>{3, 4}));
                 EXPECT_EQ(LockedBays(), (std::vector<std::int32_t>{3, 4}));
             }},
            {"RosterSlot0IdMissing", "roster slot 0 with its id missing",
             [] { Settings::DeleteKey("KV_Unit_0_ID"); },
             [](const OlderSaveFormatTest&) { EXPECT_EQ(Mech(0), nullptr); }},
            {"RosterSlot0IdMinusOne", "roster slot 0 with id -1",
             [] { Settings::SetInt("KV_Unit_0_ID", -1); },
             [](const OlderSaveFormatTest&) { EXPECT_EQ(Mech(0), nullptr); }},
            {"MechWithoutColourConditionAndWeapon", "a mech without colour 2, condition and weapon",
             [] {
                 Settings::DeleteKey("KV_Unit_0_Color2");
                 Settings::DeleteKey("KV_Unit_0_Status");
                 Settings::DeleteKey("KV_Unit_0_WeapID");
             },
             [](const OlderSaveFormatTest& t) {
                 // The id still comes from the store, while colour 75, condition 1.0 and the
                 // default weapon are what the reader supplies for the missing keys.
                 ASSERT_NE(Mech(0), nullptr);
                 EXPECT_EQ(Mech(0)->ID, t.mech0);
                 EXPECT_EQ(Mech(0)->color2, 75);
                 EXPECT_FLOAT_EQ(Mech(0)->status, 1.0f);
                 ASSERT_NE(Mech(0)->weapon, nullptr);
                 EXPECT_TRUE(Mech(0)->weapon->isDefaultWeapon);
             }},
            {"MechWithHull99", "a mech stored with hull 99 and its own weapon",
             [] { Settings::SetInt("KV_Unit_0_Hull", 99); },
             [](const OlderSaveFormatTest& t) {
                 ASSERT_NE(Mech(0), nullptr);
                 EXPECT_EQ(Mech(0)->hull, t.hull0) << "recomputed from chassis, modules and weapon";
                 EXPECT_TRUE(Mech(0)->weapon && Mech(0)->weapon->isDefaultWeapon);
             }},
            {"JobRewardsWithoutAmounts", "job rewards without their amounts",
             [] {
                 // Gives location 1 a job with a reward type, so that only the amount is missing.
                 // The location's offer and the current job have separate keys, and both fall back
                 // to 20.
                 Settings::SetInt("KV_Enc_1_J", 0);
                 Settings::SetInt("KV_Enc_1_J_RType", 1);
                 Settings::DeleteKey("KV_Enc_1_J_RValue");
                 Settings::DeleteKey("KV_Job_RValue");
             },
             [](const OlderSaveFormatTest&) {
                 ASSERT_NE(SMControl::GetLocation(1), nullptr);
                 EXPECT_EQ(SMControl::GetLocation(1)->jobEncID, 0);
                 EXPECT_EQ(SMControl::GetLocation(1)->jobRewardType, 1);
                 EXPECT_EQ(SMControl::GetLocation(1)->jobRewardValue, 20);
                 EXPECT_EQ(ENC_Job::rewardValue, 20);
             }},
            {"WeaponsBuilt4", "weapons built 4", [] { Settings::SetInt("KV_WeaponBuilt", 4); },
             [](const OlderSaveFormatTest&) {
                 // A single stored number is expected in both counters.
                 EXPECT_EQ(KVWorkshop::weaponBuilt, 4);
                 EXPECT_EQ(KVWorkshop::mechBuilt, 4);
             }},
            {"Progress3", "progress 3", [] { Settings::SetInt("KV_Progress", 3); },
             [](const OlderSaveFormatTest&) { EXPECT_FLOAT_EQ(MainControl::GetProgress(), 3.0f); }},
            {"RosterSlot3HoldsChassis7",
             "roster slot 3 holds chassis 7 while chassis 3 is undiscovered",
             [] {
                 // The prefix KV_Unit_3_ serves two records: _ID is the mech in roster slot 3,
                 // while _Known is the discovery of chassis 3. This case and the next set them
                 // against each other to show that neither is derived from the other.
                 Settings::SetInt("KV_Unit_3_ID", 7);
                 Settings::SetInt("KV_Unit_3_Known", 0);
             },
             [](const OlderSaveFormatTest&) {
                 ASSERT_NE(Mech(3), nullptr);
                 EXPECT_EQ(Mech(3)->ID, 7);
                 EXPECT_FALSE(Chassis(3)->discovered);
             }},
            {"RosterSlot3EmptyChassis3Discovered",
             "roster slot 3 empty while chassis 3 is discovered",
             [] {
                 Settings::SetInt("KV_Unit_3_ID", -1);
                 Settings::SetInt("KV_Unit_3_Known", 1);
             },
             [](const OlderSaveFormatTest&) {
                 EXPECT_EQ(Mech(3), nullptr);
                 EXPECT_TRUE(Chassis(3)->discovered);
             }},
            {"MemberAtPosition2OfOneMemberDepartment",
             "a member at position 2 of a one-member department",
             [] {
                 Settings::SetInt("KV_Crew_Count", 2);
                 for (int i : {0, 1}) {
                     const std::string p = "KV_Crew_" + std::to_string(i);
                     Settings::SetString(p + "_Name", i == 0 ? "First" : "Second");
                     Settings::SetInt(p + "_Assignment", 1);
                 }
                 Settings::SetInt("KV_Crew_0_AssignmentIdx", 0);
                 // Leaves position 1 vacant. The load closes the gap, so the member stored at 2
                 // comes back at 1.
                 Settings::SetInt("KV_Crew_1_AssignmentIdx", 2);
             },
             [](const OlderSaveFormatTest&) {
                 const auto& crew = KVCrewManager::GetCrewList();
                 ASSERT_EQ(crew.size(), 2u);
                 EXPECT_EQ(KVCrewManager::GetCrewAssignmentIndex(crew[0]), 0) << "the officer";
                 EXPECT_EQ(KVCrewManager::GetCrewAssignmentIndex(crew[1]), 1);
             }},
            {"ShopWithThreeItems", "a shop with three items",
             [] {
                 Settings::SetInt("KV_Shop_0_type", 0);
                 Settings::SetInt("KV_Shop_0_ItemCount", 3);
                 for (int j : {0, 1, 2})
                     Settings::SetInt("KV_Shop_0_Item_" + std::to_string(j) + "_ID", j + 4);
             },
             [](const OlderSaveFormatTest& t) {
                 ASSERT_GE(t.shopAt, 0);
                 // Shop 0 need not stand at location 0: shopAt is the id of its place, which is
                 // converted to a list index before the lookup.
                 SMLocation* loc = SMControl::GetLocation(SMControl::GetLocationIndex(t.shopAt));
                 ASSERT_TRUE(loc && loc->GetShop());
                 const auto& items = loc->GetShop()->GetItemList();
                 ASSERT_EQ(items.size(), 3u);
                 for (int j : {0, 1, 2}) EXPECT_EQ(items[j]->GetID(), j + 4);
             }},
            {"EngagedDistressSignal", "an engaged distress signal",
             [] {
                 Settings::SetInt("KV_SMFDistress_Count", 1);
                 Settings::SetInt("KV_SMFDistress_0_Engaged", 1);
                 Settings::SetInt("KV_SMFDistress_0_EngCiv", 0);
                 Settings::SetInt("KV_SMFDistress_0_EngHos", 0);
             },
             [](const OlderSaveFormatTest&) {
                 ASSERT_EQ(SMControl::GetDistressList().size(), 1u);
                 SMFloatingObject* point = SMControl::GetDistressList()[0].Get();
                 ASSERT_NE(point, nullptr);
                 EXPECT_TRUE(point->engaged);
                 // The stored zeros lead to the first entry of each list. Indexing them is allowed
                 // because the test has asserted that both lists were filled when the store was
                 // written.
                 EXPECT_EQ(point->engagedHostile.Get(), SMControl::GetHostileList()[0].Get());
                 EXPECT_EQ(point->engagedCiv.Get(), SMControl::GetCivilianList()[0].Get());
             }},
            {"EngagedDistressSignalFleetOutsideItsGroup",
             "an engaged distress signal whose fleet is not in its group",
             [] {
                 Settings::SetInt("KV_SMFDistress_Count", 1);
                 Settings::SetInt("KV_SMFDistress_0_Engaged", 1);
                 Settings::SetInt("KV_SMFDistress_0_EngCiv", 0);
                 Settings::SetInt("KV_SMFDistress_0_EngHos", 999);
             },
             [](const OlderSaveFormatTest& t) {
                 ASSERT_EQ(SMControl::GetDistressList().size(), 1u);
                 // Only the hostile's number is wrong, yet the whole engagement is dropped, since
                 // it needs both sides. The signal itself stays on the map.
                 EXPECT_FALSE(SMControl::GetDistressList()[0]->engaged);
                 EXPECT_TRUE(t.Warned("KV_SMFDistress_0_EngHos"));
             }},
            {"DestroyedCivilian", "a destroyed civilian",
             [] { Settings::SetInt("KV_SMFCiv_0_Destroyed", 1); },
             [](const OlderSaveFormatTest&) {
                 SMFloatingObject* civ = SMControl::GetCivilianList()[0].Get();
                 ASSERT_NE(civ, nullptr);
                 // The one stored flag has to give all three: inactive, destroyed and not to be
                 // reset.
                 EXPECT_FALSE(civ->IsActive());
                 EXPECT_TRUE(civ->destroyed);
                 EXPECT_FALSE(civ->enableReset);
             }},
            {"OffersBeingGenerated", "offers being generated",
             [] { Settings::SetInt("KV_QGenerating", 1); },
             [](const OlderSaveFormatTest&) { EXPECT_TRUE(QuestManager::generatingQuest); }},
            {"ActiveQuestMissing", "the active quest missing",
             [] { Settings::DeleteKey("KV_QuestIndex"); },
             [](const OlderSaveFormatTest&) { EXPECT_EQ(QuestManager::GetQuestIndex(), 0); }},
            {"EntriesOutsideTheirLists", "entries outside their lists",
             [] {
                 // Several bad entries share one store, and each is expected to leave its own
                 // warning, so one bad entry must not stop the others from being read. The harm
                 // stays local: the crew member is kept and only the unknown perk is dropped.
                 Settings::SetInt("KV_AvailableQuest_Count", 1);
                 Settings::SetInt("KV_AvailableQuest_0", 4000);
                 Settings::SetInt("KV_Crew_Count", 1);
                 Settings::SetInt("KV_Crew_0_PerkCount", 1);
                 Settings::SetInt("KV_Crew_0_Perk_0_ID", 77);
                 Settings::SetInt("KV_Unit_1_ID", 5);
                 Settings::SetInt("KV_Shop__Count", -3);
                 Settings::SetInt("KV_WorkItem_Count", 1);
                 Settings::SetInt("KV_WorkItem_0_Type", 9);
                 // Text under a number's key reads as 0 and is reported.
                 Settings::SetString("KV_Credits", "lots");
             },
             [](const OlderSaveFormatTest& t) {
                 EXPECT_TRUE(QuestManager::GetAvailableQuest().empty());
                 EXPECT_TRUE(t.Warned("KV_AvailableQuest_0"));
                 ASSERT_EQ(KVCrewManager::GetCrewList().size(), 1u);
                 EXPECT_TRUE(KVCrewManager::GetCrewList()[0]->perkList.empty());
                 EXPECT_TRUE(t.Warned("KV_Crew_0_Perk_0_ID"));
                 EXPECT_EQ(Mech(1), nullptr);
                 EXPECT_TRUE(t.Warned("KV_Unit_1_ID"));
                 EXPECT_TRUE(t.Warned("KV_Shop__Count"));
                 EXPECT_TRUE(KVWorkshop::GetWorkItemList().empty());
                 EXPECT_TRUE(t.Warned("KV_WorkItem_0"));
                 EXPECT_EQ(RscControl::GetCredits(), 0);
                 EXPECT_TRUE(t.Warned("KV_Credits"));
             }},
        };
    }
};

TEST_P(OlderSaveStarMapTest, AnEdgeCaseOfTheFormatReadsAsItSays) {
    WriteStore(false);
    if (HasFatalFailure()) return;
    // Some checks use the first civilian, the first hostile or the mech in slot 0 without looking
    // first, so a campaign lacking one of them stops here with a clear failure.
    ASSERT_GT(civilians, 0u);
    ASSERT_GT(hostiles, 0u);
    ASSERT_GE(mech0, 0) << "the campaign starts with a mech in slot 0";
    const Case& c = GetParam();
    // The expectations sit in lambdas far from this test, and the trace adds the case's
    // description to their failures.
    SCOPED_TRACE(c.what);
    Load(c.edit, false);
    if (HasFatalFailure()) return;
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(StarMap, OlderSaveStarMapTest,
                         ::testing::ValuesIn(OlderSaveStarMapTest::Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Makes each case selectable by name, with a test filter ending in
                             // /WeaponsBuilt4 for instance, rather than by its position in the
                             // list.
                             return std::string(info.param.name);
                         });

// Writes one battle and loads it five times. Each load starts again from the kept file, so an edit
// does not carry over into the next.
TEST_F(OlderSaveFormatTest, TheBattleFlagsAndTheUnitsKeptFromARebuiltBattle) {
    WriteStore(true);
    if (HasFatalFailure()) return;
    // The last load keeps three units, so with at least six here it must really drop some.
    ASSERT_GE(rebuiltUnits, 6u);
    Load([] { Settings::SetInt("KV_InBattle", 0); }, false);
    EXPECT_FALSE(MainControl::IsInBattle()) << "not in battle: the hub";
    Load(
        [] {
            Settings::SetInt("KV_InBattle", 1);
            // In battle but not started is a state of its own: the in-battle flag comes back, but
            // no units do. PlayersMove cannot hold in it, hence the false below.
            Settings::SetInt("KV_BattleStarted", 0);
        },
        false);
    EXPECT_TRUE(MainControl::IsInBattle());
    EXPECT_FALSE(MainControl::IsBattleStarted()) << "resumed before the battle started";
    EXPECT_TRUE(FactionManager::GetAllUnit().empty());

    // The settings still hold the store reloaded by the previous load, whose edit left the unit
    // count alone, so this is the number the writer stored.
    const std::int32_t stored = Settings::GetInt("KVB_Unit_Count", 0);
    // The stored number is the index plus one, so 2 means index 1. A missing key gives -1, nothing
    // selected, just as a stored 0 would.
    Load([] { Settings::SetInt("KVB_SelectedUnitID", 2); }, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(static_cast<std::int32_t>(FactionManager::GetAllUnit().size()), stored);
    EXPECT_EQ(FactionManager::GetSelectedUnitIDX(), 1) << "one lower than stored";
    Load([] { Settings::DeleteKey("KVB_SelectedUnitID"); }, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(FactionManager::GetSelectedUnitIDX(), -1);

    Load(
        [] {
            Settings::SetInt("KVB_Unit_Count", 3);
            // The ids are out of order on purpose, so a list that was sorted or left in the
            // rebuilt battle's order would not match. Id 0 belongs to a real unit and does not
            // mean an empty entry.
            Settings::SetInt("KVB_Unit_0_InstanceID", 5);
            Settings::SetInt("KVB_Unit_1_InstanceID", 0);
            Settings::SetInt("KVB_Unit_2_InstanceID", 2);
        },
        true);
    if (HasFatalFailure()) return;
    std::vector<std::int32_t> ids;
    for (const Unit* u : FactionManager::GetAllUnit()) ids.push_back(u->instanceID);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 0, 2})) << "kept in the stored order";
}

TEST_F(OlderSaveFormatTest, EffectFlagsAndTheSelectedUnitReadAsTheFormatSays) {
    struct Flag {
        int stored;
        bool dispelable;
    };
    // Covers both values of the flag, since a reader or writer stuck on one of them would pass a
    // single round.
    for (const Flag f : {Flag{1, true}, Flag{0, false}}) {
        KVEffect e;
        e.dispelable = f.dispelable;
        e.focusFire = true;
        e.dmgMultiplier = 0.5f;
        e.Save("T_");
        // The raw keys are checked before the effect is read back, because a writer and reader
        // that both used a wrong key would still agree with each other. The default -1 keeps a
        // missing key from passing as the stored 0.
        EXPECT_EQ(Settings::GetInt("T_Dispel", -1), f.stored);
        EXPECT_EQ(Settings::GetInt("T_focusShot", -1), 1);
        EXPECT_FLOAT_EQ(Settings::GetFloat("T_dmgMultiplier", 0.0f), 0.5f);
        const KVEffect back = KVEffect::Load("T_");
        EXPECT_EQ(back.dispelable, f.dispelable);
        EXPECT_TRUE(back.focusFire);
        EXPECT_FLOAT_EQ(back.dmgMultiplier, 0.5f);
    }
    // The same rule as in the resumed battle, asked of the reader directly: 2 gives 1, and no key
    // gives -1.
    Settings::SetInt("KVB_SelectedUnitID", 2);
    EXPECT_EQ(LegacyFormat::ReadSelectedUnitIdx(), 1);
    Settings::DeleteKey("KVB_SelectedUnitID");
    EXPECT_EQ(LegacyFormat::ReadSelectedUnitIdx(), -1);
}

}  // namespace
}  // namespace Korvane
