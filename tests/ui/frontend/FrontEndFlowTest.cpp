// The player's way through the front end across real scene loads: a new iron-man campaign from
// the main menu into the game scene, a normal campaign's pause menu with options, a manual save
// and its load, the intro, the credits and the way back from a campaign that could not be read.
#include "assets/FrontEndAssets.h"
#include "core/MainControl.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "save/SaveSlot.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/framework/UI.h"
#include "ui/frontend/UIIntroSequence.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuFactionSelect.h"
#include "ui/frontend/UIMenuLoad.h"
#include "ui/frontend/UIMenuNewGameOption.h"
#include "ui/frontend/UIMenuOption.h"
#include "ui/frontend/UIMenuSave.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/CanvasGroup.h"

#include "ui/frontend/FrontEndFixture.h"

using namespace Korvane_UI;
using Korvane::KVSave;
using Korvane::MainControl;

namespace {

// Loads registered scenes by name and lets simulated time run in frames of 0.02 s, so fades,
// loading screens and icon making take their real course. The helpers wait for a state with a time
// limit instead of counting frames, then add a short pause for the screens to settle.
class FrontEndFlowTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // Equal to the frame length the waits use, so each frame holds one fixed step.
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Settings::SetInt("KV_FirstLaunch", 1);  // the first-launch note has been read
        // LoadScene finds a scene by its name, so the scenes must be registered before the first
        // load.
        Korvane::FrontEndAssets::RegisterScenes();
    }
    // Loads the menu scene and waits until its menu stands and the chassis icons exist.
    void OpenMenu() {
        ASSERT_TRUE(engine::World::LoadScene("Korvane_MenuScene"));
        // Both conditions are needed: the menu can stand while the icons are still being made over
        // several frames.
        ASSERT_TRUE(
            RunUntil([] { return UIMenu::instance && Korvane::KVUnitManager::IsMechIconSetup(); },
                     20.0f, 0.02f));
        RunFor(0.5f, 0.02f);
    }
    bool InScene(const std::string& name) const {
        // The name alone is not enough, since the new scene can already be current while the
        // loading screen still covers it and takes the input.
        return engine::World::CurrentSceneName() == name && !UILoadingScreen::IsActive();
    }
    static bool Prompting() {
        UILoadingScreen* s = UILoadingScreen::instance.Get();
        // The pointers are tested first because there may be no loading screen at the moment of
        // asking.
        return s && s->label && s->label->GetText() == "<I>press any key to continue</I>";
    }
    // Waits until the scene is up and the loading screen gone, pressing a key at its prompt.
    void WaitForScene(const std::string& name) {
        // A load may or may not stop at the prompt, so the first wait ends with either.
        ASSERT_TRUE(RunUntil([this, name] { return Prompting() || InScene(name); }, 30.0f, 0.02f))
            << name;
        // The key is sent only at the prompt; in a scene that is already open it would go to
        // whatever screen stands there.
        if (Prompting()) Key(engine::KeyCode::Space);
        ASSERT_TRUE(RunUntil([this, name] { return InScene(name); }, 2.0f, 0.02f)) << name;
        RunFor(0.5f, 0.02f);
    }
    // Each scene has a menu of its own, so the instance is looked up on every call. A reference
    // kept across a load would point at the destroyed one.
    UIMenu& Menu() { return *UIMenu::instance; }
    // From the menu's Play to a new campaign's game scene, not in iron-man mode.
    void EnterANewCampaign() {
        OpenMenu();
        Click(Menu().buttonPlay);
        // Sets the mode directly instead of clicking through the option and faction screens, which
        // the first test covers.
        MainControl::SetIronMan(false);
        UILoadingScreen::LoadGameScene(true);
        WaitForScene("Korvane_GameScene");
    }
};

TEST_F(FrontEndFlowTest, ANewIronManCampaignOverAnExistingSlotReachesTheGameScene) {
    // Slot 2 is filled beforehand, so that choosing it has to ask before it overwrites.
    WriteSlot(2, 0, false);
    OpenMenu();
    Click(Menu().buttonPlay);
    Click(Menu().buttonNewGame);
    // The screens change with a fade and take no clicks until it is over, so each change is
    // followed by such a pause.
    RunFor(0.4f, 0.02f);
    UIMenuNewGameOption& options = *UIMenuNewGameOption::instance;
    Click(options.ironmanButton);
    EXPECT_EQ(Text(options.ironmanButton), "On");
    Click(options.nextButton);
    RunFor(0.4f, 0.02f);
    ASSERT_TRUE(UIMenuSave::instance->canvasGroup->Interactable()) << "iron-man picks its slot";
    // The save list leaves out the automatic slot, so index 1 is slot 2.
    Click(UIMenuSave::instance->saveButtonList[1]);  // slot 2 holds a save
    ASSERT_TRUE(UIPopUp::IsOn());
    Click(UIPopUp::instance->buttonConfirm);
    RunFor(0.4f, 0.02f);
    // The slot is stored in the settings as soon as the overwrite is confirmed, before any
    // campaign exists.
    EXPECT_EQ(engine::Settings::GetInt("KV_CurrentSaveSlot", -1), 2);
    ASSERT_TRUE(UIMenuFactionSelect::instance->canvasGroup->Interactable());
    Click(UIMenuFactionSelect::instance->facButtonList[1]);
    EXPECT_EQ(MainControl::GetPlayerFaction(), 1);
    EXPECT_TRUE(MainControl::IronMan());

    // The intro: with rolling text off the story is there at once and the hint a second later.
    UIIntroSequence& intro = *UIIntroSequence::instance;
    ASSERT_TRUE(intro.GetObject().ActiveSelf());
    Step(0.02f);
    EXPECT_EQ(UI::ResolveChunks(intro.label->GetText()), UIIntroSequence::kIntroText);
    EXPECT_FALSE(intro.labelContinue->GetObject().ActiveSelf());
    // A little more than the one second after which the hint appears.
    RunFor(1.1f, 0.02f);
    EXPECT_TRUE(intro.labelContinue->GetObject().ActiveSelf());
    // The intro waits for a key; showing the whole story does not start the load by itself.
    EXPECT_EQ(engine::World::CurrentSceneName(), "Korvane_MenuScene");
    Key(engine::KeyCode::Return);
    WaitForScene("Korvane_GameScene");
    // The mode, the faction and the slot were chosen in the menu scene and must outlive its
    // destruction.
    EXPECT_TRUE(MainControl::IronMan());
    EXPECT_EQ(MainControl::GetPlayerFaction(), 1);
    EXPECT_EQ(KVSave::GetCurrentSlotID(), 2);
    ASSERT_TRUE(UIMenu::instance);
    EXPECT_FALSE(UIMenu::instance->isMainMenu) << "the game scene's menu is the pause menu";
}

TEST_F(FrontEndFlowTest, APauseMenuWithOptionsAManualSaveAndItsLoad) {
    EnterANewCampaign();

    Key(engine::KeyCode::Escape);
    RunFor(0.4f, 0.02f);
    ASSERT_TRUE(UIMenu::IsShowing());
    // The pause stops game time altogether, so what the menu does from here on must not depend on
    // it.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Click(Menu().buttonOption);
    RunFor(0.4f, 0.02f);
    UIMenuOption& o = *UIMenuOption::instance;
    Click(o.buttonAA);  // 8 → off
    Click(o.buttonAniSpeed);
    Click(o.buttonBack);
    RunFor(0.4f, 0.02f);
    // The options are read from the stored settings and not from the screen, since they have to
    // last beyond it.
    EXPECT_EQ(engine::Settings::GetInt("AAFilter", -1), 0);
    EXPECT_EQ(engine::Settings::GetInt("AniSpd", -1), 1);
    EXPECT_TRUE(UIMenu::IsShowing());

    Click(Menu().buttonSave);
    RunFor(0.4f, 0.02f);
    Click(UIMenuSave::instance->saveButtonList[3]);  // slot 4, empty: saved at once
    EXPECT_TRUE(KVSave::IsSaveExist(4));
    // A successful save closes the pause menu and lets time run again, without a click on a resume
    // button.
    EXPECT_FALSE(UIMenu::IsShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    Key(engine::KeyCode::Escape);
    RunFor(0.4f, 0.02f);
    Click(Menu().buttonLoad);
    RunFor(0.4f, 0.02f);
    EXPECT_EQ(UIMenuLoad::instance->loadButtonList[4].labelAlt2->GetText(), "");
    // The load list begins with the automatic slot, so here the index equals the slot number,
    // while the save list is one behind.
    Click(UIMenuLoad::instance->loadButtonList[4]);
    // Loading would discard the running campaign, so it asks first, even though the save into the
    // empty slot did not.
    ASSERT_TRUE(UIPopUp::IsOn());
    Click(UIPopUp::instance->buttonConfirm);
    WaitForScene("Korvane_GameScene");
    EXPECT_EQ(MainControl::loadSlotIdx, 4);
    EXPECT_FALSE(MainControl::IsNewGame());
    EXPECT_EQ(engine::QualitySettings::AntiAliasing(), 0) << "the stored options apply again";
}

// The pause menu opened over the contract board lies over it: the save screen's slot takes the
// click, not the board under it, and the slot is written.
TEST_F(FrontEndFlowTest, ThePauseMenuOverTheContractBoardTakesTheSaveClick) {
    EnterANewCampaign();
    UIContract::Show();
    RunFor(0.6f, 0.02f);
    // Makes sure the board is really up; without it the click below would prove nothing about
    // which screen lies on top.
    ASSERT_TRUE(UIContract::instance->thisObj->ActiveInHierarchy());

    Key(engine::KeyCode::Escape);
    RunFor(0.4f, 0.02f);
    ASSERT_TRUE(UIMenu::IsShowing());
    Click(Menu().buttonSave);
    RunFor(0.4f, 0.02f);
    Click(UIMenuSave::instance->saveButtonList[0]);  // slot 1, empty: saved at once
    // The file is the proof that the click reached the slot. A board that took it would leave the
    // slot empty and the menu open.
    EXPECT_TRUE(KVSave::IsSaveExist(1));
    EXPECT_FALSE(UIMenu::IsShowing());
}

TEST_F(FrontEndFlowTest, TheSlotScreensOfTheGameSceneReadEachSlotFileOnce) {
    using Korvane::SaveLoad;
    using Korvane::SaveSlot;
    // Every slot holds a campaign; slot 3 an iron-man one.
    for (int slot = SaveSlot::kAuto; slot <= SaveSlot::kLastManual; ++slot)
        WriteSlot(slot, 1, slot == 3);
    EnterANewCampaign();
    Key(engine::KeyCode::Escape);
    RunFor(0.4f, 0.02f);
    ASSERT_TRUE(UIMenu::IsShowing());

    // The counter runs on for the whole program, and entering the campaign may already have read
    // slots, so only the difference from here counts.
    std::int64_t before = SaveLoad::slotDecodes;
    Click(Menu().buttonSave);
    RunFor(0.4f, 0.02f);
    EXPECT_EQ(SaveLoad::slotDecodes - before, SaveSlot::kManualCount)
        << "opening the save screen decodes each manual slot once";
    const auto& saves = UIMenuSave::instance->saveButtonList;
    ASSERT_EQ(saves.size(), static_cast<std::size_t>(SaveSlot::kManualCount));
    // Index 2 is slot 3, the only one written as iron-man.
    EXPECT_EQ(saves[2].labelAlt2->GetText(), "Ironman");
    // The line is put together from the saved record: difficulty 1 gives "Normal", and the time is
    // shown as it was stored.
    EXPECT_EQ(saves[2].labelAlt->GetText(), "- <B>Normal</B>, <I>09:30, 02/11/2024</I>");

    Click(UIMenuSave::instance->buttonBack);
    RunFor(0.4f, 0.02f);

    // The load screen lists the automatic slot too: one decode for each of the seven.
    before = SaveLoad::slotDecodes;
    Click(Menu().buttonLoad);
    RunFor(0.4f, 0.02f);
    EXPECT_EQ(SaveLoad::slotDecodes - before, SaveSlot::kCount)
        << "opening the load screen decodes each slot once";
}

TEST_F(FrontEndFlowTest, ACampaignThatCannotBeReadReturnsToTheMenuWithAPopUp) {
    struct Case {
        const char* name;
        std::function<void(FrontEndFlowTest&)> start;
    };
    const std::vector<Case> cases = {
        {"damaged slot",
         [](FrontEndFlowTest&) {
             // The file exists, so the slot counts as used, but its few bytes do not make a
             // campaign. The failure therefore shows only when the game scene tries to read it.
             ASSERT_TRUE(engine::Files::WriteAll(
                 Korvane::SaveLoad::GetFilePath(Korvane::SaveLoad::GetFileName(1)),
                 engine::Bytes{0, 1, 0, 0, 0, 255, 255}));
             MainControl::loadSlotIdx = 1;
             UILoadingScreen::LoadGameScene(false);
         }},
        {"older-format save",
         [](FrontEndFlowTest&) {
             // As the older-format button does; its reader finds no campaign there.
             KVSave::loadLegacy = true;
             UILoadingScreen::LoadGameScene(false);
         }},
    };
    // This setting is what makes the menu offer the older-format button, checked in the second
    // case.
    engine::Settings::SetInt("KV_GameExist", 1);
    for (const Case& c : cases) {
        OpenMenu();
        Click(Menu().buttonPlay);
        // The name is a plain character pointer, so one side is made a string to compare the text
        // and not the addresses.
        if (c.name == std::string("older-format save")) {
            EXPECT_TRUE(Active(Menu().buttonLoadLegacy.rootObj.Get()))
                << "offered while an older-format save exists";
        }
        c.start(*this);
        // The test starts in the menu scene and must end there. Seeing the game scene in between
        // shows that the load was really tried and sent back.
        ASSERT_TRUE(RunUntil(
            [] { return engine::World::CurrentSceneName() == "Korvane_GameScene"; }, 20.0f, 0.02f))
            << c.name;
        WaitForScene("Korvane_MenuScene");
        ASSERT_TRUE(UIPopUp::IsOn()) << c.name;
        EXPECT_NE(UIPopUp::instance->labelMsg->GetText().find("could not be loaded"),
                  std::string::npos)
            << c.name;
        // The message is closed before the next case, whose clicks it would otherwise block.
        Click(UIPopUp::instance->buttonContinue);
        Step();
        EXPECT_FALSE(UIPopUp::IsOn()) << c.name;
    }
}

TEST_F(FrontEndFlowTest, AKeyWhileTheIntroTypesCompletesTheTextOnly) {
    OpenMenu();
    UI::enableRollingText = true;
    UIIntroSequence::Show();
    RunFor(0.1f, 0.02f);
    UIIntroSequence& intro = *UIIntroSequence::instance;
    const std::size_t typed = intro.label->GetText().size();
    // A key skips only when two characters are shown, so the roll must be past that point and yet
    // short of the end for the next key to have something to complete.
    EXPECT_GT(typed, 2u);
    EXPECT_LT(typed, UIIntroSequence::kIntroText.size());
    Key(engine::KeyCode::Return);
    EXPECT_EQ(UI::ResolveChunks(intro.label->GetText()), UIIntroSequence::kIntroText);
    // The key that completes the text must not count as the one that leaves the intro as well; the
    // hint gets its own second afterwards.
    EXPECT_FALSE(intro.labelContinue->GetObject().ActiveSelf());
    RunFor(1.2f, 0.02f);
    EXPECT_TRUE(intro.labelContinue->GetObject().ActiveSelf());
    EXPECT_EQ(engine::World::CurrentSceneName(), "Korvane_MenuScene") << "no game yet";
}

TEST_F(FrontEndFlowTest, TheMenuCreditsLeaveAtOnceAndTheGameCreditsLoadTheMenuOnce) {
    OpenMenu();
    Click(Menu().buttonExtra);
    Click(Menu().buttonCredits);
    RunFor(0.4f, 0.02f);
    UIEndCredit& menuCredits = *UIEndCredit::instance;
    // Opened from the menu the credits can be left at once, while in the game scene they first
    // hold the player for 2.5 s.
    EXPECT_TRUE(menuCredits.readyToSkip);
    Key(engine::KeyCode::Return);
    RunFor(0.4f, 0.02f);
    EXPECT_FALSE(menuCredits.thisObj->ActiveSelf()) << "back to the main menu underneath";

    UILoadingScreen::LoadGameScene(true);
    WaitForScene("Korvane_GameScene");
    UIEndCredit::Show();
    RunFor(1.0f, 0.02f);
    Key(engine::KeyCode::Return);
    // The key is pressed after about one second and must be ignored, so that a player still
    // clicking through the campaign's end does not miss the credits.
    EXPECT_FALSE(UIEndCredit::instance->readyToSkip) << "not before 2.5 s";
    // Brings the time since Show to about three seconds, past the limit of 2.5.
    RunFor(2.0f, 0.02f);
    ASSERT_TRUE(UIEndCredit::instance->readyToSkip);
    const int before = CountLog(engine::LogLevel::Info, "LoadNextScene");
    for (int i = 0; i < 4; ++i) Key(engine::KeyCode::Return);
    RunFor(0.5f, 0.02f);
    // One load writes two lines, so four keys that each started a load would give eight. A
    // difference of 2 shows that the later presses were ignored.
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "LoadNextScene") - before, 2)
        << "one return to the menu, logged before and after";
    WaitForScene("Korvane_MenuScene");
}

}  // namespace
