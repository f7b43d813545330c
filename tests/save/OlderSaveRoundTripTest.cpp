// A campaign kept in the older stored-settings format comes back through the main menu's
// older-save button into the running game, battle included, and the first automatic save moves
// it into the automatic slot.
#include "assets/FrontEndAssets.h"
#include "assets/GameSceneBuilder.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "save/KVSave.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIMenu.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"
#include "support/PushedInput.h"
#include "support/RoundTrip.h"
#include "support/ScreenPoint.h"

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using engine::Settings;
using testing::PushedInput;

constexpr float kFrame = 0.02f;

class OlderSaveRoundTripTest : public KorvaneTest {
protected:
    static bool PlayersMove() {
        return MainControl::IsBattleStarted() && GameControl::GetGamePhase() == _GamePhase::Play &&
               FactionManager::IsPlayerTurn() && TurnControl::ClearToProceed();
    }
    void Click(const Korvane_UI::UIButton& b) {
        ASSERT_TRUE(b.rootObj && b.rootObj->ActiveInHierarchy());
        PushedInput::Click(testing::ScreenCentre(*b.rootObj));
        RunFor(0.2f, kFrame);
    }
};

// What the older format does not keep: the fields of the record that come back as a new
// program has them, each with its reason.
std::set<std::string> FormatLosses() {
    return {
        "KV_SaveTime",  // the record's own
        // Not in the format: the iron-man and double-ammunition flags are read as off, the
        // member waiting for a perk, the names in use and the cached perk choices stay as the
        // new program has them.
        "KV_IronMan",
        "doubleAmmo",
        "CM_CrewTrained",
        // The battle's selection is kept as the faction manager's index, not the record's
        // instance id.
        "B_SelectedUnitID",
        // The resumed battle starts its turn anew, as one resumed from a slot does (checked
        // on its own below).
        "B_TurnCounter",
    };
}

bool Lost(const std::string& line) {
    // "saved path=value" or "now   path=value".
    const std::size_t from = line.find_first_not_of(' ', line.find(' '));
    const std::string path = line.substr(from, line.find('=') - from);
    for (const std::string& f : FormatLosses())
        if (path == f) return true;
    for (const char* prefix : {"CM_UsedMName", "CM_UsedFName", "UM_TUnit_DiscoveredList"})
        if (path.rfind(prefix, 0) == 0) return true;
    // Also not in the format: perk choices on offer, a point of interest found by the radar
    // and an effect's tactical-awareness and fail-safe marks.
    for (const char* part : {".cachedPerkList", ".visible", ".tacticalAwareness", ".failSafe"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(OlderSaveRoundTripTest, ACampaignInABattleComesBackThroughTheMenuAndMovesIntoSlot0) {
    // A seeded campaign in a battle, written in the older format into a fresh store.
    testing::FreshProgram(21, kFrame);
    Settings::DeleteAll();
    MainControl::startNewGame = true;
    MainControl::loadSlotIdx = 0;
    GameSceneBuilder::Build();
    Step(kFrame);
    Dravik::animationSpeed = 2;
    RscControl::ResetValue(321, 54, 76);
    KVUnitManager::GetTemplateUnit(KVUnitManager::ChassisIdToIndex(7))->discovered = true;
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    ASSERT_TRUE(RunUntil(PlayersMove, 30.0f, kFrame)) << "the battle never reached a turn";
    Settings::SetInt("RollingTxt", 1);
    KVSave::_Save();
    const KVSaveData written(true);
    ASSERT_TRUE(written.B_Started);
    ASSERT_FALSE(written.B_UnitList.empty());
    EXPECT_EQ(Settings::GetInt("KV_GameExist", 0), 1);
    // The battle's launch saved the campaign into slot 0; the next program finds only the
    // older save.
    std::filesystem::remove(SaveLoad::GetFilePath(SaveLoad::GetFileName(0)));

    // The program ends; the next one offers the older save on the main menu.
    testing::FreshProgram(5, kFrame);
    if (!PushedInput::Install()) GTEST_SKIP() << "no window";
    FrontEndAssets::RegisterScenes();
    Settings::SetInt("KV_FirstLaunch", 1);
    ASSERT_TRUE(engine::World::LoadScene("Korvane_MenuScene"));
    ASSERT_TRUE(
        RunUntil([] { return Korvane_UI::UIMenu::instance && KVUnitManager::IsMechIconSetup(); },
                 20.0f, kFrame));
    RunFor(0.5f, kFrame);
    Korvane_UI::UIMenu& menu = *Korvane_UI::UIMenu::instance;
    Click(menu.buttonPlay);
    if (HasFatalFailure()) return;
    RunFor(0.3f, kFrame);
    Click(menu.buttonLoadLegacy);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(KVSave::loadLegacy);
    ASSERT_TRUE(RunUntil(
        [] {
            return engine::World::CurrentSceneName() == "Korvane_GameScene" &&
                   MainControl::GetInstance().Get() != nullptr;
        },
        30.0f, kFrame))
        << "the game scene did not load";
    Dravik::animationSpeed = 2;
    // The loading screen asks for a key once the scene stands.
    ASSERT_TRUE(RunUntil(
        [] {
            Korvane_UI::UILoadingScreen* s = Korvane_UI::UILoadingScreen::instance.Get();
            if (s && s->label && s->label->GetText() == "<I>press any key to continue</I>") {
                PushedInput::Key(SDLK_SPACE, true);
                PushedInput::Key(SDLK_SPACE, false);
            }
            return PlayersMove();
        },
        40.0f, kFrame))
        << "the stored battle was not resumed";

    // Manager by manager, the campaign is the one written, but for the format's losses.
    const KVSaveData loaded(true);
    std::vector<std::string> diff;
    for (const std::string& line : testing::Differences(written, loaded))
        if (!Lost(line)) diff.push_back(line);
    std::ostringstream shown;
    for (const std::string& line : diff) shown << line << "\n";
    EXPECT_TRUE(diff.empty()) << shown.str();
    EXPECT_EQ(RscControl::GetCredits(), 321);
    EXPECT_EQ(loaded.B_TurnCounter, written.B_TurnCounter + 1);
    EXPECT_TRUE(KVUnitManager::GetTemplateUnit(KVUnitManager::ChassisIdToIndex(7))->discovered);

    // The first automatic save moves the campaign into slot 0 and wipes the older save; the
    // options and the discovery stay.
    KVSave::Save();
    EXPECT_TRUE(KVSave::IsSaveExist(0));
    EXPECT_FALSE(Settings::HasKey("KV_GameExist"));
    EXPECT_FALSE(KVSave::IsLegacySaveExist());
    EXPECT_FALSE(Settings::HasKey("KV_Credits"));
    EXPECT_EQ(Settings::GetInt("KV_FirstLaunch", 0), 1);
    EXPECT_EQ(Settings::GetInt("RollingTxt", 0), 1);
    EXPECT_EQ(Settings::GetInt("KV_Unit_7_Known", 0), 1);
    // Later load steps, with the choice still made, read the slot.
    EXPECT_TRUE(KVSave::Load(0));
    EXPECT_EQ(RscControl::GetCredits(), 321);
}

}  // namespace
}  // namespace Korvane
