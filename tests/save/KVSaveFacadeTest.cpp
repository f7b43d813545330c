// The save facade: which slot each save goes to, manual saves and their refusals, the wipes,
// the stored options and the battle rebuild settings kept beside a slot.
#include "presentation/UIText.h"
#include "save/KVSave.h"
#include "save/TutorialProgress.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RosterFixture.h"
#include "core/RscControl.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicPlayer.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/TurnControl.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Files.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace Korvane {
namespace {

using engine::LogLevel;
using engine::Settings;

class KVSaveFacadeTest : public RosterTest {};

// ---- Slots ----------------------------------------------------------------------------------

TEST_F(KVSaveFacadeTest, EachSaveGoesToItsSlotAndKeepsTheCurrentSlotAsTheTableSays) {
    Start(0);
    // The rows run in order and build on each other. The automatic save after the manual one has
    // an empty setUp and relies on the slot and mode left by the row before it, and the row where
    // the lock has cleared relies on still being in battle outside Iron Man mode. Moving or
    // removing a row can therefore change what later rows test.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<bool()> save;  // false when the save was refused
        int slotWritten;             // -1: none
        int currentSlot;
    };
    // The automatic rows flush before they return, so that the file is there when the slots are
    // checked. Their comma expressions then yield true, as these rows expect no refusal.
    const Case cases[] = {
        {"automatic save", [] { MainControl::SetIronMan(false); },
         [] { return KVSave::Save(), SaveLoad::Flush(), true; }, 0, 0},
        {"iron-man automatic save",
         [] {
             MainControl::SetIronMan(true);
             KVSave::NewCurrentSlotID(4);
         },
         [] { return KVSave::Save(), SaveLoad::Flush(), true; }, 4, 4},
        {"manual save to 3 keeps the current slot",
         [] {
             // The current slot goes back to 0 here, so after the manual save to slot 3 a current
             // slot of 3 would mean that the manual save had moved it.
             MainControl::SetIronMan(false);
             KVSave::NewCurrentSlotID(0);
         },
         [] { return KVSave::SaveManual(3); }, 3, 0},
        {"automatic save after the manual one", [] {},
         [] { return KVSave::Save(), SaveLoad::Flush(), true; }, 0, 0},
        {"iron-man manual save is refused",
         [] {
             MainControl::SetIronMan(true);
             KVSave::NewCurrentSlotID(4);
         },
         [] { return KVSave::SaveManual(2); }, -1, 4},
        {"manual save while an action holds the lock",
         [] {
             MainControl::SetIronMan(false);
             KVSave::NewCurrentSlotID(0);
             // The lock is tried inside a battle. The next row clears the lock alone and stays in
             // battle, so the save it is granted shows that the lock, and not the battle, caused
             // the refusal.
             MainControl::SetInBattle();
             TurnControl::actionInProgress = 1;
         },
         [] { return KVSave::SaveManual(5); }, -1, 0},
        {"manual save once the lock cleared", [] { TurnControl::actionInProgress = 0; },
         [] { return KVSave::SaveManual(5); }, 5, 0},
        {"manual save after game over",
         [] {
             // Leaves the battle first, and the lock is already clear, so the finished campaign is
             // the one reason left to refuse.
             MainControl::ClearInBattle();
             MainControl::gameOver = true;
         },
         [] { return KVSave::SaveManual(6); }, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        // Removes the files of slots 0 to 6 before each save. Otherwise slot 3, written by an
        // earlier row, would still exist and fail the check in the rows after it.
        for (int s = 0; s <= 6; ++s)
            std::filesystem::remove(SaveLoad::GetFilePath(SaveLoad::GetFileName(s)));
        const int refusalsBefore = Cues("invalid");
        const bool saved = c.save();
        EXPECT_EQ(saved, c.slotWritten >= 0);
        // Checks the neighbours as well as the target, so a save that also wrote a second slot
        // fails. With slotWritten at -1 no slot matches, and none may exist.
        for (int s = 0; s <= 6; ++s) EXPECT_EQ(KVSave::IsSaveExist(s), s == c.slotWritten) << s;
        EXPECT_EQ(Settings::GetInt("KV_CurrentSaveSlot", -1), c.currentSlot);
        EXPECT_EQ(KVSave::GetCurrentSlotID(), c.currentSlot);
        // A refusal is shown with the invalid-action cue, never passed over in silence.
        EXPECT_EQ(Cues("invalid") - refusalsBefore, saved || c.slotWritten >= 0 ? 0 : 1);
    }
    // The messages gather over the whole table, so the counts below are totals. Three rows are
    // refused, each for a different reason, and each reason must appear once.
    const auto shown = [&](const std::string& text) {
        return std::count(messages.begin(), messages.end(), text);
    };
    EXPECT_EQ(shown("Saving..."), 2);
    EXPECT_EQ(shown("Manual saves are not available in Iron Man mode"), 1);
    EXPECT_EQ(shown("Cannot save while an action is in progress"), 1);
    EXPECT_EQ(shown("The campaign is over and cannot be saved"), 1);
}

TEST_F(KVSaveFacadeTest, TheAutomaticSaveLogsItsSlotDrawDayAndTime) {
    Start(0);
    TimeControl::SetDay(3);
    TimeControl::SetHour(14);
    TimeControl::SetMin(5);
    KVSave::Save();
    SaveLoad::Flush();
    bool found = false;
    for (const auto& [level, line] : LogLines()) {
        // Looks for the line by level and by its beginning; rfind with position 0 matches at the
        // start only. Whatever stands between the slot and the day is not compared.
        if (level != LogLevel::Warning || line.rfind("Auto Save...   slot-0   ", 0) != 0) continue;
        found = true;
        // Hour and minute are written without padding, so five past two in the afternoon reads
        // 14:5 and not 14:05.
        EXPECT_NE(line.find("      Day-3  time-14:5"), std::string::npos) << line;
    }
    EXPECT_TRUE(found);
}

TEST_F(KVSaveFacadeTest, ADamagedSlotLoadsNothingAndTheLoadSaysSo) {
    Start(0);
    // The supplies of 13 serve as the marker that the failed load must leave alone.
    RscControl::ResetValue(11, 12, 13);
    ASSERT_TRUE(
        engine::Files::WriteAll(SaveLoad::GetFilePath("Save2"), engine::Bytes{0, 1, 0, 0, 0, 9}));
    EXPECT_FALSE(KVSave::Load(2));
    EXPECT_EQ(CountLog(LogLevel::Info, "load failed"), 1);
    EXPECT_EQ(RscControl::GetSupplies(), 13);
    EXPECT_EQ(SaveLoad::RestoreSource(), nullptr) << "no restore step reads the empty record";
    // The older format is chosen but its reader has nothing: the same path.
    Settings::SetInt("KV_GameExist", 1);
    KVSave::loadLegacy = true;
    EXPECT_FALSE(KVSave::Load(0));
}

TEST_F(KVSaveFacadeTest, ALoadedRecordStaysTheRestoreSourceThroughSavesUntilTheLastStep) {
    Start(0);
    RscControl::ResetValue(50, 60, 70);
    KVSave::Save();
    SaveLoad::Flush();
    // Changes the live resources after the save, so 50, 60 and 70 can come back only from slot 0.
    RscControl::ResetValue(1, 2, 3);
    ASSERT_TRUE(KVSave::Load(0));
    ASSERT_NE(SaveLoad::RestoreSource(), nullptr);
    // A save during start-up (the first encounter closing, say) builds a record of its own...
    KVSave::Save();
    SaveLoad::Flush();
    // The load has put 70 supplies back into play, so the record gathered by this second save
    // holds 70. It replaces SaveLoad::data, while the restore source is kept separately and still
    // answers with the loaded record.
    EXPECT_EQ(SaveLoad::data->RSC_Supplies, 70);
    EXPECT_EQ(SaveLoad::RestoreSource()->RSC_Credits, 50);
    // ...and the restore source goes once the managers and the star map took their parts.
    KVSave::LoadCrew();
    KVSave::LoadUnitManager();
    KVSave::LoadWorkshop();
    KVSave::LoadSMFObj(nullptr);
    KVSave::LoadShop();
    EXPECT_NE(SaveLoad::RestoreSource(), nullptr);
    // This step has to come last: it releases the restore source, so a restore step called after
    // it would find no record to read.
    KVSave::LoadSMPlayer();
    EXPECT_EQ(SaveLoad::RestoreSource(), nullptr);
}

// ---- Wipes ----------------------------------------------------------------------------------

TEST_F(KVSaveFacadeTest, TheWipesKeepOptionsDiscoveryAndRebuildSettingsAndTheManualSlots) {
    Start(0);
    // Slot 3 is the witness that both wipes leave manual saves alone.
    KVSave::SaveManual(3);
    Chassis(7)->discovered = true;
    // Stores the discovery in the settings, where it is checked below under KV_Unit_7_Known.
    KVSave::SaveMechProgress();
    Korvane_UI::UIText::enableRollingText = true;
    Settings::SetInt("KVB_EnvID", 4);
    Settings::SetString("KVB_RandSeedUnit", "{\"s0\":1,\"s1\":2,\"s2\":3,\"s3\":4}");
    // A key that belongs to none of the kept groups, so its disappearance shows that a wipe really
    // ran.
    Settings::SetInt("SomethingElse", 9);
    // The first pass lets the save itself do the wiping, with the older-format flag set, and slot
    // 0 must exist afterwards. The second pass also calls ClearAllProgress, which must remove slot
    // 0. The kept settings and slot 3 have to survive both.
    for (const bool ending : {false, true}) {
        SCOPED_TRACE(ending ? "the ending" : "the first save after an older-format save");
        Settings::SetInt("KV_GameExist", 1);
        KVSave::Save();
        SaveLoad::Flush();
        if (ending) KVSave::ClearAllProgress();
        SaveLoad::Flush();
        EXPECT_FALSE(KVSave::IsLegacySaveExist());
        EXPECT_FALSE(Settings::HasKey("SomethingElse"));
        EXPECT_EQ(Settings::GetInt("KV_Unit_7_Known", 0), 1);
        EXPECT_EQ(Settings::GetInt("RollingTxt", 0), 1);
        EXPECT_EQ(Settings::GetInt("KV_FirstLaunch", 0), 1);
        EXPECT_EQ(Settings::GetInt("KVB_EnvID", 0), 4);
        EXPECT_EQ(Settings::GetString("KVB_RandSeedUnit", ""),
                  "{\"s0\":1,\"s1\":2,\"s2\":3,\"s3\":4}");
        EXPECT_EQ(KVSave::IsSaveExist(0), !ending);
        EXPECT_TRUE(KVSave::IsSaveExist(3));
    }
    // After the ending a new run reads the discovery back.
    Chassis(7)->discovered = false;
    KVSave::LoadMechProgress();
    EXPECT_TRUE(Chassis(7)->discovered);
}

// ---- Options --------------------------------------------------------------------------------

TEST_F(KVSaveFacadeTest, AFirstRunReadsEveryOptionsDefault) {
    EXPECT_FLOAT_EQ(KVSave::LoadMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(KVSave::LoadUIVolume(), 0.5f);
    EXPECT_FLOAT_EQ(KVSave::LoadSFXVolume(), 0.5f);
    EXPECT_EQ(KVSave::LoadTextureDetail(), 3);
    EXPECT_EQ(KVSave::LoadAAFilter(), 8);
    EXPECT_EQ(KVSave::LoadShadow(), 2);
    EXPECT_TRUE(KVSave::LoadSMParticleSystem());
    // This loader returns nothing useful here and writes to Dravik::animationSpeed instead.
    // Starting from 2 shows that the default of 0 is really written; the rolling text below is
    // tested the same way.
    Dravik::animationSpeed = 2;
    KVSave::LoadAnimationSpeed();
    EXPECT_EQ(Dravik::animationSpeed, 0);
    Korvane_UI::UIText::enableRollingText = true;
    KVSave::LoadRollingText();
    EXPECT_FALSE(Korvane_UI::UIText::enableRollingText);
    EXPECT_TRUE(KVSave::LoadTutorial());
    // A missing key is normal on a first run and gives the default quietly. The warning is for a
    // stored value that cannot be used.
    EXPECT_EQ(CountLog(LogLevel::Warning, "stored option"), 0);
    // The interface sound service takes its volume from the same reader.
    Settings::SetFloat("UIVolume", 0.25f);
    // Removes an existing AudioManager first, so the volume is read by the one created next. The
    // stored 0.25 differs from the default of 0.5, which shows that the setting was used.
    if (AudioManager* old = AudioManager::Instance()) engine::Object::DestroyNow(&old->GetObject());
    engine::Object::Create("Audio").AddComponent<AudioManager>();
    EXPECT_FLOAT_EQ(AudioManager::GetUIVolume(), 0.25f);
}

TEST_F(KVSaveFacadeTest, EachStoredOptionReadsBackOrFallsBackToItsDefaultWithOneWarning) {
    enum Kind { Int, Real, Text };
    // One stored value and what its reader must return. The kind matters as much as the number: an
    // integer 1 under MusicVolume is refused although 1.0 is in range, and gives 0.5 with a
    // warning.
    struct Case {
        const char* key;
        Kind kind;
        double value;  // for Text: ignored
        double expected;
        bool warns;
    };
    // Brings all the readers to one signature by returning a double. Two of them store their
    // result in a static, which the comma expression then reads. An unknown key gives -99, so a
    // misspelt key in the table is caught by the check in the loop.
    const auto reader = [](const std::string& key) -> double {
        if (key == "MusicVolume") return KVSave::LoadMusicVolume();
        if (key == "UIVolume") return KVSave::LoadUIVolume();
        if (key == "SFXVolume") return KVSave::LoadSFXVolume();
        if (key == "TextureDetail") return KVSave::LoadTextureDetail();
        if (key == "AAFilter") return KVSave::LoadAAFilter();
        if (key == "Shadow") return KVSave::LoadShadow();
        if (key == "SMParticle") return KVSave::LoadSMParticleSystem();
        if (key == "AniSpd") return KVSave::LoadAnimationSpeed(), Dravik::animationSpeed;
        if (key == "RollingTxt")
            return KVSave::LoadRollingText(), Korvane_UI::UIText::enableRollingText;
        if (key == "Tutorial") return KVSave::LoadTutorial();
        return -99;
    };
    // The rows below mark the limits. Volumes accept 0 and 1 themselves, while AAFilter takes
    // particular values, so 4 passes and 3 falls back to 8. The switches differ: SMParticle reads
    // 7 as on, but Tutorial reads 2 as off, both without a warning.
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    const Case cases[] = {
        {"MusicVolume",   Real, 0.2,  0.2, false}, {"MusicVolume",   Real, 1.5,  0.5, true},
        {"MusicVolume",   Real, -0.1, 0.5, true},  {"MusicVolume",   Int,  1,    0.5, true},
        {"UIVolume",      Real, 1.0,  1.0, false}, {"UIVolume",      Text, 0,    0.5, true},
        {"SFXVolume",     Real, 0.0,  0.0, false}, {"SFXVolume",     Real, inf,  0.5, true},
        {"TextureDetail", Int,  1,    1,   false}, {"TextureDetail", Int,  4,    3,   true},
        {"TextureDetail", Int,  -1,   3,   true},  {"TextureDetail", Real, 1.0,  3,   true},
        {"AAFilter",      Int,  4,    4,   false}, {"AAFilter",      Int,  0,    0,   false},
        {"AAFilter",      Int,  3,    8,   true},  {"AAFilter",      Text, 0,    8,   true},
        {"Shadow",        Int,  0,    0,   false}, {"Shadow",        Int,  3,    2,   true},
        {"Shadow",        Real, 1.0,  2,   true},
        {"SMParticle",    Int,  0,    0,   false}, {"SMParticle",    Int,  7,    1,   false},
        {"SMParticle",    Real, 0.0,  1,   true},
        {"AniSpd",        Int,  2,    2,   false}, {"AniSpd",        Int,  5,    0,   true},
        {"AniSpd",        Text, 0,    0,   true},
        {"RollingTxt",    Int,  1,    1,   false}, {"RollingTxt",    Real, 1.0,  0,   true},
        {"Tutorial",      Int,  1,    1,   false}, {"Tutorial",      Int,  2,    0,   false},
        {"Tutorial",      Int,  0,    0,   false}, {"Tutorial",      Text, 0,    1,   true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value) + " kind " +
                     std::to_string(c.kind));
        // Each row starts with no settings at all, so a value stored by an earlier row cannot
        // affect it.
        Settings::DeleteAll();
        EXPECT_NE(reader(c.key), -99);
        // The log keeps growing over the rows, so the difference is compared. The count is taken
        // after the read without a key, which leaves the stored value as the one source of a new
        // warning.
        const int warningsBefore = CountLog(LogLevel::Warning, "stored option");
        if (c.kind == Int) Settings::SetInt(c.key, static_cast<int>(c.value));
        if (c.kind == Real) Settings::SetFloat(c.key, static_cast<float>(c.value));
        if (c.kind == Text) Settings::SetString(c.key, "loud");
        // A tolerance is needed because 0.2 is stored as a float, which is not exactly the double
        // 0.2 in the table.
        EXPECT_NEAR(reader(c.key), c.expected, 1e-6);
        EXPECT_EQ(CountLog(LogLevel::Warning, "stored option") - warningsBefore, c.warns ? 1 : 0);
    }
}

TEST_F(KVSaveFacadeTest, SavedOptionsWriteTheConfirmationAsOnAndReadBack) {
    Dravik::animationSpeed = 1;
    Korvane_UI::UIText::enableRollingText = true;
    TutorialProgress::SetShowTutorial(false);
    KVSave::SaveOption();
    // Nothing in this test sets the confirmation, yet it must be written as 1. The fallback passed
    // to each GetInt here differs from the expected value, so a key that was never written fails
    // the check.
    EXPECT_EQ(Settings::GetInt("ConfirmOrder", 0), 1);
    EXPECT_EQ(Settings::GetInt("AniSpd", 0), 1);
    EXPECT_EQ(Settings::GetInt("Tutorial", 1), 0);
    EXPECT_TRUE(Settings::HasKey("Tut_Collectible"));
    // Flips both live values after saving, so the loaders have to bring them back from the
    // settings.
    Dravik::animationSpeed = 0;
    Korvane_UI::UIText::enableRollingText = false;
    KVSave::LoadAnimationSpeed();
    KVSave::LoadRollingText();
    EXPECT_EQ(Dravik::animationSpeed, 1);
    EXPECT_TRUE(Korvane_UI::UIText::enableRollingText);
    EXPECT_FALSE(KVSave::LoadTutorial());
}

// ---- Battles and items ----------------------------------------------------------------------

TEST_F(KVSaveFacadeTest, ABattleSavedInASlotIsRebuiltFromItsOwnSettingsAfterOtherBattles) {
    Start(0);
    MainControl::SetInBattle();
    MainControl::SetBattleStarted();
    // The battle count tells one battle's rebuild settings from another's: slot 3 is saved at
    // battle 5, and the battle generated later is number 6.
    MainControl::SetTotalBattleCount(5);
    // Covers an integer, a float, a string and an indexed list with its count, so that each kind
    // of rebuild setting is carried beside the slot.
    Settings::SetInt("KVB_EnvID", 2);
    Settings::SetFloat("KVB_Gen_difMul", 1.25f);
    Settings::SetInt("KVB_Gen_UnitTypeOdds_Count", 2);
    Settings::SetFloat("KVB_Gen_UnitTypeOdds_1", 0.75f);
    Settings::SetString("KVB_RandSeedGrid", "{\"s0\":5,\"s1\":6,\"s2\":7,\"s3\":8}");
    ASSERT_TRUE(KVSave::SaveManual(3));
    // Another battle is generated later, in the same campaign.
    MainControl::SetTotalBattleCount(6);
    // Overwrites the same shared keys, as generating another battle would. From here on the values
    // of battle 5 exist only beside slot 3.
    Settings::SetInt("KVB_EnvID", 9);
    Settings::SetFloat("KVB_Gen_UnitTypeOdds_1", 0.1f);
    Settings::SetString("KVB_RandSeedGrid", "{\"s0\":1,\"s1\":1,\"s2\":1,\"s3\":1}");
    KVSave::Save();  // slot 0 now holds the other battle
    SaveLoad::Flush();

    ASSERT_TRUE(KVSave::Load(3));
    EXPECT_EQ(Settings::GetInt("KVB_EnvID", 0), 2);
    EXPECT_FLOAT_EQ(Settings::GetFloat("KVB_Gen_difMul", 0.0f), 1.25f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("KVB_Gen_UnitTypeOdds_1", 0.0f), 0.75f);
    EXPECT_EQ(Settings::GetString("KVB_RandSeedGrid", ""), "{\"s0\":5,\"s1\":6,\"s2\":7,\"s3\":8}");
    ASSERT_TRUE(KVSave::Load(0));
    // Slot 3 has just put 2 into the settings, so the 9 must come from what was kept beside slot
    // 0.
    EXPECT_EQ(Settings::GetInt("KVB_EnvID", 0), 9);

    // Without its own keys the battle is not rebuilt at all, from no other battle's keys.
    ASSERT_TRUE(engine::Files::WriteAll(engine::Files::DataPath("Save3.battle"),
                                        std::string("{\"battles\": [{\"battle\": 4}]}")));
    // The record in slot 3 belongs to battle 5, but the file now lists battle 4 alone. The load
    // must fail and leave the 9 in the settings, instead of rebuilding from settings that belong
    // to another battle.
    EXPECT_FALSE(KVSave::Load(3));
    EXPECT_EQ(Settings::GetInt("KVB_EnvID", 0), 9);
    EXPECT_EQ(CountLog(LogLevel::Warning, "rebuild settings are missing"), 1);
}

TEST_F(KVSaveFacadeTest, NoWeaponIsLostWhenAMechCarriesABoughtCopyOfItsOwnWeaponType) {
    Start(0);
    const auto mech = KVUnitManager::GetPlayerUnit(0);
    ASSERT_TRUE(mech);
    const auto builtIn = KVUnit::GetDefaultWeaponType(mech->ID);
    ASSERT_TRUE(builtIn);
    // Finds the catalogue entry of the weapon type this mech has built in, so the bought copies
    // share the type of its own weapon.
    const auto weapon = KVUnitManager::GetTemplateUnitWeapon(static_cast<int>(*builtIn));
    ASSERT_TRUE(weapon);
    KVUnitManager::GainNewUnitWeapon(weapon->ID);
    KVUnitManager::GainNewUnitWeapon(weapon->ID);
    // Takes one of the copies out of stock for the mech. The count checked below is the rule the
    // test rests on: total equals stock plus fitted copies.
    ASSERT_TRUE(weapon->Equip(1));
    mech->weapon = weapon;
    mech->OnEquipModule();
    const int total = weapon->TotalCount();
    ASSERT_EQ(weapon->StockCount() + 1, total);

    // Gathers a fresh record from the live managers straight into SaveLoad::data, without writing
    // a file.
    SaveLoad::data.emplace(true);
    const KVSaveData record = *SaveLoad::data;
    // Empties the mech's place and the weapon's stock, so both have to be rebuilt from the record.
    KVUnitManager::GetPlayerUnitList()[0] = nullptr;
    weapon->SetStockCount(0);
    record.LoadUnitManager();
    const auto restored = KVUnitManager::GetPlayerUnit(0);
    ASSERT_TRUE(restored && restored->weapon);
    int fitted = 0;
    // Counts by pointer, so a mech carrying its own built-in weapon of the same type is not taken
    // for one carrying the catalogue's copy.
    for (const auto& m : KVUnitManager::GetPlayerUnitList())
        if (m && m->weapon == weapon) ++fitted;
    // A bought copy may end up fitted or in stock, but not vanish. If the mech comes back with its
    // built-in weapon, fitted is 0 and the stock alone must equal the total.
    EXPECT_EQ(weapon->StockCount() + fitted, total) << "stock plus fitted copies";
    EXPECT_TRUE(restored->weapon->isDefaultWeapon);
}

}  // namespace
}  // namespace Korvane
