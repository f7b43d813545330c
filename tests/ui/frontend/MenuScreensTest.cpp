// The main menu, the pause menu and their sub-screens as the player meets them.
#include "core/KVUnit.h"
#include "core/MainControl.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "save/SaveSlot.h"
#include "tactics/battle/Dravik.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuFactionSelect.h"
#include "ui/frontend/UIMenuLoad.h"
#include "ui/frontend/UIMenuMechList.h"
#include "ui/frontend/UIMenuNewGameOption.h"
#include "ui/frontend/UIMenuOption.h"
#include "ui/frontend/UIMenuSave.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Files.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include "ui/frontend/FrontEndFixture.h"

using namespace Korvane_UI;
using Korvane::KVSave;
using Korvane::MainControl;

namespace {

// Drives the menus as a player would, by clicks, hovers and Escape, and checks what the screens
// show and what reaches the campaign, save, settings and quality state. A test first puts its
// slots and settings in place, then builds the screens and runs frames, because the screens are
// expected to reflect what was stored before them. BuildScreens(true) gives the main menu and
// BuildScreens(false) a running game that UIMain::PauseGame can pause. Much of the checked state
// is static, so a test that loops over cases must either rebuild or bring that state back before
// the next case.
class MenuScreensTest : public FrontEndTest {
protected:
    // In the main menu, Continue and New Game sit behind this panel, so the tests open it before
    // pressing either.
    void OpenPlayPanel() { Click(UIMenu::instance->buttonPlay); }
    // Reads the static instance at each call, so after a rebuild it gives the new menu. The
    // screens must have been built first, since the pointer is dereferenced unchecked.
    UIMenu& Menu() { return *UIMenu::instance; }
};

// The state of the button and the effect of a press are checked together, so a button that looks
// grey but still loads would fail, as would one that looks live and does nothing.
TEST_F(MenuScreensTest, ContinueIsGreyedAndInertWithoutASaveInTheCurrentSlot) {
    struct Case {
        int slotWithSave;  // -1 none
        int currentSlot;
        bool interactable;
    };
    // The pair {3, 0} and {3, 3} shows that the current slot decides: a save in slot 3 leaves
    // Continue grey while the current slot is 0, and enables it once the current slot is 3.
    for (const Case c :
         {Case{-1, 0, false}, Case{0, 0, true}, Case{3, 0, false}, Case{3, 3, true}}) {
        // Each case starts from an empty data directory and empty settings. Otherwise the save
        // written to slot 0 by the second case would still be there for the third, which expects
        // slot 0 to be empty.
        Restart();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Settings::DeleteAll();
        if (c.slotWithSave >= 0) WriteSlot(c.slotWithSave, 1, false);
        engine::Settings::SetInt("KV_CurrentSaveSlot", c.currentSlot);
        BuildScreens(true);
        Step();
        ASSERT_TRUE(UIMenu::instance);
        EXPECT_EQ(Menu().buttonResume.button->Interactable(), c.interactable) << c.slotWithSave;
        OpenPlayPanel();
        EXPECT_TRUE(Active(Menu().framePlay.Get()));
        // Both values are set to something that a working Continue must change. -7 equals no slot
        // in the cases, so after an inert press the index still differs from currentSlot, while
        // for {3, 3} it goes from -7 to 3.
        KVSave::loadLegacy = true;
        MainControl::loadSlotIdx = -7;
        Click(Menu().buttonResume);
        EXPECT_EQ(!KVSave::loadLegacy, c.interactable) << "Continue clears the older-format choice";
        EXPECT_EQ(MainControl::loadSlotIdx == c.currentSlot, c.interactable)
            << "Continue loads the current slot";
    }
}

// Runs the same clicks in both kinds of campaign, so every expectation on the save button and its
// screen is simply the negation of ironMan.
TEST_F(MenuScreensTest, ThePausedGameStandsStillAndSaveIsInertInIronMan) {
    for (const bool ironMan : {false, true}) {
        Restart();
        BuildScreens(false);
        Step();
        // Set before the pause, because the save button's state is read from the menu that the
        // pause brings up.
        MainControl::SetIronMan(ironMan);
        UIMain::PauseGame();
        RunFor(0.3f);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(UIMenu::IsShowing());
        EXPECT_EQ(Menu().buttonSave.button->Interactable(), !ironMan);
        EXPECT_TRUE(Active(Menu().buttonSave.rootObj.Get())) << "shown in both campaigns";
        Click(Menu().buttonSave);
        EXPECT_EQ(UIMenu::InSubScreen(), !ironMan) << "the save screen opens only outside iron-man";
        EXPECT_EQ(Active(UIMenuSave::instance->thisObj.Get()), !ironMan);
        // In iron-man the save screen never opened, so there is nothing to go back from and the
        // pause menu is still in front for the Resume click.
        if (!ironMan) Click(UIMenuSave::instance->buttonBack);
        RunFor(0.3f);
        Click(Menu().buttonResume);
        RunFor(0.3f);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(UIMenu::IsShowing());
    }
}

// One Escape must undo one level only: the first closes the sub-screen with time still at 0, the
// second leaves the pause menu and sets time back to 1.
TEST_F(MenuScreensTest, EscapeWithASubScreenOpenClosesOnlyTheSubScreen) {
    BuildScreens(false);
    Step();
    struct Case {
        const char* name;
        std::function<void()> open;
        // Asks the sub-screen's own canvas group, apart from UIMenu::InSubScreen, so the menu's
        // record and the screen itself must agree both before and after Escape.
        std::function<bool()> subScreenUp;
    };
    const std::vector<Case> cases = {
        {"load", [this] { Click(Menu().buttonLoad); },
         [] { return UIMenuLoad::instance->canvasGroup->Interactable(); }},
        {"save", [this] { Click(Menu().buttonSave); },
         [] { return UIMenuSave::instance->canvasGroup->Interactable(); }},
        {"options", [this] { Click(Menu().buttonOption); },
         [] { return UIMenuOption::instance->canvasGroup->Interactable(); }},
    };
    // The three cases share one set of screens. This works because each ends with the game
    // resumed, which is the state the next PauseGame starts from.
    for (const Case& c : cases) {
        UIMain::PauseGame();
        RunFor(0.3f);
        c.open();
        RunFor(0.3f);
        // These two must stop the test: with no sub-screen open, the first Escape would resume the
        // game and the expectations below would describe a different path.
        ASSERT_TRUE(UIMenu::InSubScreen()) << c.name;
        ASSERT_TRUE(c.subScreenUp()) << c.name;
        Key(engine::KeyCode::Escape);
        RunFor(0.3f);
        EXPECT_FALSE(c.subScreenUp()) << c.name;
        EXPECT_FALSE(UIMenu::InSubScreen()) << c.name;
        EXPECT_TRUE(UIMenu::IsShowing()) << c.name << ": the pause menu stays";
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(Menu().canvasGroup->Alpha(), 1.0f) << c.name;
        // Escape again, with no sub-screen, resumes.
        Key(engine::KeyCode::Escape);
        RunFor(0.3f);
        EXPECT_FALSE(UIMenu::IsShowing()) << c.name;
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << c.name;
    }
}

// Follows the extras through three stages: hidden until a second press, reset when the options are
// shown again, and offered without asking after the scene is built anew.
TEST_F(MenuScreensTest, TheExtrasNeedTwoPressesAndAreOffAtEveryReturn) {
    BuildScreens(true);
    Step();
    OpenPlayPanel();
    Click(Menu().buttonNewGame);
    RunFor(0.3f);
    UIMenuNewGameOption& s = *UIMenuNewGameOption::instance;
    // Two of the extra rows stand for the group, and both must be active. The prompt object is
    // checked separately because it is up exactly when the rows are not.
    auto extrasShown = [&s] {
        return Active(s.doubleAmmoButton.rootObj.Get()) &&
               Active(s.massDestructionButton.rootObj.Get());
    };
    EXPECT_FALSE(extrasShown());
    EXPECT_TRUE(Active(s.extraObject.Get()));
    Click(s.showExtraButton);
    EXPECT_EQ(Text(s.showExtraButton), "Continue Anyway");
    EXPECT_FALSE(extrasShown()) << "the first press only asks";
    EXPECT_FALSE(UIMenuNewGameOption::extra);
    Click(s.showExtraButton);
    EXPECT_TRUE(extrasShown());
    EXPECT_FALSE(Active(s.extraObject.Get()));
    EXPECT_TRUE(UIMenuNewGameOption::extra);

    // One press each from the starting values. Difficulty moves to 0, shown as Easy, and the later
    // check on diff relies on this press having happened.
    Click(s.difficultyButton);
    Click(s.ironmanButton);
    Click(s.redfogButton);
    Click(s.longVoyageButton);
    EXPECT_EQ(Text(s.difficultyButton), "Easy");
    EXPECT_EQ(Text(s.redfogButton), "On");
    EXPECT_TRUE(s.redfogButton.imgHighlight->IsEnabled());
    // Hovering an option explains it beside its row.
    MoveTo(*s.highStakeButton.rootObj);
    EXPECT_EQ(s.labelTooltip->GetText(), "Units destroyed during battle cannot be salvaged");
    // The button's own position is relative to its row, so the tooltip is compared with the height
    // of the button's parent, which is the row.
    EXPECT_FLOAT_EQ(s.tooltipT->LocalPosition().y,
                    s.highStakeButton.rootT->Parent()->LocalPosition().y);

    Click(s.backButton);
    RunFor(0.3f);
    EXPECT_TRUE(UIMenu::instance->canvasGroup->Interactable()) << "Back returns to the menu";
    // Showing the screen again is what must clear the extras. The reference s still holds, because
    // Back only hid the screen and the same instance comes back.
    UIMenuNewGameOption::Show();
    RunFor(0.3f);
    EXPECT_FALSE(s.redfog);
    EXPECT_FALSE(s.longVoyage);
    EXPECT_EQ(Text(s.redfogButton), "Off");
    EXPECT_FALSE(s.redfogButton.imgHighlight->IsEnabled());
    EXPECT_EQ(s.diff, 0) << "difficulty and iron-man stay";
    EXPECT_TRUE(s.ironman);

    // A later stay in the menu scene offers the seven rows at once.
    engine::World::Clear();
    // The world was cleared, so s must not be used from here on. Dropping the old instance lets
    // the rebuilt screen take its place, and the test reads it through a new reference.
    UIMenuNewGameOption::instance = nullptr;
    BuildScreens(true);
    Step();
    UIMenuNewGameOption::Show();
    RunFor(0.3f);
    UIMenuNewGameOption& again = *UIMenuNewGameOption::instance;
    // The static extra flag was set by the second press and outlives the cleared objects, so the
    // new screen starts with the prompt gone and the rows shown.
    EXPECT_FALSE(Active(again.extraObject.Get()));
    EXPECT_TRUE(Active(again.doubleAmmoButton.rootObj.Get()));
}

// Covers the four states a slot can show: slot 0 never written, slot 1 normal, slot 2 iron-man and
// slot 3 unreadable. The damaged slot must look just like the missing one, in text and in colour.
TEST_F(MenuScreensTest, SlotTextsForMissingNormalAndIronManSlots) {
    WriteSlot(1, 0, false);
    WriteSlot(2, 1, true);
    // Slot 3: a damaged file.
    ASSERT_TRUE(
        engine::Files::WriteAll(Korvane::SaveLoad::GetFilePath(Korvane::SaveLoad::GetFileName(3)),
                                engine::Bytes{1, 2, 3, 4}));
    BuildScreens(true);
    Step();
    UIMenuLoad::Show();
    RunFor(0.3f);
    const auto& list = UIMenuLoad::instance->loadButtonList;
    ASSERT_EQ(list.size(), 7u);
    // The colours are compared exactly, so they are built by the same division by 255 instead of
    // being written as rounded decimals.
    const glm::vec4 amber{1.0f, 200.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    const glm::vec4 grey{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    struct Case {
        int slot;
        std::string summary;
        std::string mark;
        glm::vec4 colour;
    };
    for (const Case& c : {Case{0, "- empty", "", grey},
                          Case{1, "- <B>Easy</B>, <I>09:30, 02/11/2024</I>", "", amber},
                          Case{2, "- <B>Normal</B>, <I>09:30, 02/11/2024</I>", "Ironman", amber},
                          Case{3, "- empty", "", grey}}) {
        // On the load screen the button index is the slot number, 0 to 6.
        const UIButton& b = list[static_cast<std::size_t>(c.slot)];
        EXPECT_EQ(b.labelAlt->GetText(), c.summary) << c.slot;
        EXPECT_EQ(b.labelAlt2->GetText(), c.mark) << c.slot;
        EXPECT_EQ(b.labelAlt->Color(), c.colour) << c.slot;
    }
    UIMenuSave::Show();
    RunFor(0.3f);
    // The save screen has one button fewer because it leaves out slot 0, so button n stands for
    // slot n + 1.
    ASSERT_EQ(UIMenuSave::instance->saveButtonList.size(), 6u);
    EXPECT_EQ(UIMenuSave::instance->saveButtonList[1].labelAlt2->GetText(), "Ironman")
        << "the save screen's second button is slot 2";
}

TEST_F(MenuScreensTest, LoadingAsksUnlessIronManAndAnEmptySlotDoesNothing) {
    // Written once for all the cases. The Restart in the loop leaves the save files alone, so slot
    // 2 is still filled when the second case loads it.
    WriteSlot(2, 1, false);
    struct Case {
        int button;
        bool ironMan;
        bool loads;
    };
    // Slot 2 in iron-man loads on the click, slot 2 in a normal campaign only after the popup is
    // confirmed, and the empty slot 4 neither loads nor asks.
    for (const Case c : {Case{2, true, true}, Case{2, false, false}, Case{4, true, false}}) {
        Restart();
        BuildScreens(false);
        Step();
        MainControl::SetIronMan(c.ironMan);
        // -7 matches no button, so an index equal to the button afterwards can only come from this
        // click and not from the case before.
        MainControl::loadSlotIdx = -7;
        UIMain::PauseGame();
        RunFor(0.3f);
        Click(Menu().buttonLoad);
        RunFor(0.3f);
        Click(UIMenuLoad::instance->loadButtonList[static_cast<std::size_t>(c.button)]);
        EXPECT_EQ(MainControl::loadSlotIdx == c.button, c.loads)
            << c.button << (c.ironMan ? " iron-man" : " normal")
            << ": a normal campaign waits for the confirmation";
        EXPECT_EQ(UIPopUp::IsOn(), !c.ironMan && c.button == 2) << "asked only over a save";
        // Only the normal campaign over slot 2 gets further. For the other cases the click itself
        // was the whole story.
        if (!UIPopUp::IsOn()) continue;
        EXPECT_EQ(UIPopUp::instance->labelMsg->GetText(),
                  "Any unsaved progress will be lost\nAre you sure?");
        Click(UIPopUp::instance->buttonConfirm);
        EXPECT_EQ(MainControl::loadSlotIdx, c.button);
    }
}

TEST_F(MenuScreensTest, SavingAsksOnlyOverASaveAndARefusalKeepsThePauseMenu) {
    WriteSlot(3, 1, false);
    BuildScreens(false);
    Step();
    UIMain::PauseGame();
    RunFor(0.3f);
    Click(Menu().buttonSave);
    RunFor(0.3f);
    // A missing file gives the default time instead of an error, so the same comparison works for
    // empty slots. An unchanged write time is taken as proof that nothing was saved.
    const auto modified = [](int slot) {
        const auto p = Korvane::SaveLoad::GetFilePath(Korvane::SaveLoad::GetFileName(slot));
        return std::filesystem::exists(p) ? std::filesystem::last_write_time(p)
                                          : std::filesystem::file_time_type{};
    };
    const auto before = modified(3);
    Click(UIMenuSave::instance->saveButtonList[2]);  // slot 3 holds a save: it asks first
    EXPECT_EQ(modified(3), before);
    // currentIdx holds the slot number, not the button index: button 2 gives 3, and button 4
    // further down gives 5.
    EXPECT_EQ(UIMenuSave::instance->currentIdx, 3);
    ASSERT_TRUE(UIPopUp::IsOn());
    EXPECT_EQ(UIPopUp::instance->labelMsg->GetText(),
              "Existing save will be overwritten\nAre you sure?");
    Click(UIPopUp::instance->buttonCancel);
    Step();
    EXPECT_FALSE(UIPopUp::IsOn());
    EXPECT_EQ(modified(3), before) << "cancelled: nothing written";
    // An empty slot is saved into at once. After game over the save facade refuses: the pause
    // menu stays up with time stopped, and the slot stays empty.
    MainControl::gameOver = true;
    Click(UIMenuSave::instance->saveButtonList[4]);
    RunFor(0.3f);
    EXPECT_EQ(UIMenuSave::instance->currentIdx, 5);
    EXPECT_FALSE(KVSave::IsSaveExist(5));
    EXPECT_TRUE(UIMenu::IsShowing());
    // A refused save still closes the save screen, and the player lands back on the pause menu,
    // not in the running game. That is why Save has to be clicked again below.
    EXPECT_FALSE(UIMenu::InSubScreen());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(UIMenu::instance->canvasGroup->Alpha(), 1.0f);
    // Allowed, it writes the slot and the menu is gone at once, time running again.
    MainControl::gameOver = false;
    Click(Menu().buttonSave);
    RunFor(0.3f);
    Click(UIMenuSave::instance->saveButtonList[4]);
    // No frames are run between the click and these checks, so the file, the hidden menu and the
    // restored time scale must all be done within the click itself.
    EXPECT_TRUE(KVSave::IsSaveExist(5));
    EXPECT_FALSE(UIMenu::IsShowing());
    EXPECT_FALSE(Active(UIMenu::instance->thisObj.Get()));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(MenuScreensTest, ASaveOverASlotShowsTheNextTimeTheSaveScreenOpens) {
    using Korvane::SaveLoad;
    // Fills every manual slot so that each has something to decode, and makes only slot 3 iron-man
    // so that its mark can be seen to vanish after the overwrite.
    for (int slot = Korvane::SaveSlot::kFirstManual; slot <= Korvane::SaveSlot::kLastManual; ++slot)
        WriteSlot(slot, 1, slot == 3);
    BuildScreens(false);
    Step();
    UIMain::PauseGame();
    RunFor(0.3f);
    Click(Menu().buttonSave);
    RunFor(0.3f);
    // The reference is kept while the screen closes and opens again, so the later checks need the
    // screen to refresh these same buttons and not replace the list.
    const UIButton& third = UIMenuSave::instance->saveButtonList[2];
    EXPECT_EQ(third.labelAlt2->GetText(), "Ironman");
    // A copy of the text, since the label behind it is rewritten when the screen opens again.
    const std::string before = third.labelAlt->GetText();
    Click(third);
    ASSERT_TRUE(UIPopUp::IsOn());
    Click(UIPopUp::instance->buttonConfirm);
    RunFor(0.3f);
    // The mark can only disappear if the campaign now in slot 3 is not iron-man, so the test stops
    // here if that does not hold.
    ASSERT_FALSE(KVSave::IsIronman(3)) << "the running campaign was saved over slot 3";

    UIMain::PauseGame();
    RunFor(0.3f);
    // Taken just before the click, so the difference counts only the decodes made by opening the
    // screen: as many as there are manual slots, with none skipped and none repeated for the total
    // to fit.
    const std::int64_t decodes = SaveLoad::slotDecodes;
    Click(Menu().buttonSave);
    RunFor(0.3f);
    EXPECT_EQ(SaveLoad::slotDecodes - decodes, Korvane::SaveSlot::kManualCount);
    EXPECT_EQ(third.labelAlt2->GetText(), "") << "never the old slot's mark";
    EXPECT_EQ(third.labelAlt->GetText(), "- " + KVSave::GetSavebaseInfo(3));
    EXPECT_NE(third.labelAlt->GetText(), before);
}

TEST_F(MenuScreensTest, OptionCyclesAndTheirTexts) {
    BuildScreens(true);
    Step();
    UIMenuOption& o = *UIMenuOption::instance;
    // These hold before the screen has ever been shown: the first-launch values are applied by
    // building it and running one frame.
    EXPECT_EQ(engine::QualitySettings::TextureLimit(), 3) << "first launch";
    EXPECT_EQ(engine::QualitySettings::AntiAliasing(), 8);
    EXPECT_EQ(Text(o.buttonTexture), "Very Low") << "the scene's text for the first-launch limit";
    UIMenuOption::Show();
    RunFor(0.3f);
    struct Step {
        UIButton* button;
        int value;
        std::string text;
    };
    auto texture = [] { return engine::QualitySettings::TextureLimit(); };
    auto aa = [] { return engine::QualitySettings::AntiAliasing(); };
    // Starting at 3, the presses give 2, 1, 0 and then 2 again. The first-launch value 3 is not
    // part of the cycle, and a lower limit means finer textures.
    for (const auto& [expect, text] : std::vector<std::pair<int, std::string>>{
             {2, "Low"}, {1, "Medium"}, {0, "High"}, {2, "Low"}}) {
        Click(o.buttonTexture);
        EXPECT_EQ(texture(), expect);
        EXPECT_EQ(Text(o.buttonTexture), text);
    }
    // Puts the cycle at its off position, so the four presses run 2, 4, 8 and back to 0. From the
    // first-launch value of 8 the first press would not give 2.
    engine::QualitySettings::SetAntiAliasing(0);
    for (const auto& [expect, text] :
         std::vector<std::pair<int, std::string>>{{2, "2x"}, {4, "4x"}, {8, "8x"}, {0, "off"}}) {
        Click(o.buttonAA);
        EXPECT_EQ(aa(), expect);
        EXPECT_EQ(Text(o.buttonAA), text);
    }
    Click(o.buttonReset);
    EXPECT_EQ(aa(), 4);
    EXPECT_EQ(texture(), 2);
    EXPECT_EQ(Text(o.buttonAA), "4x");
    EXPECT_EQ(Text(o.buttonTexture), "Low");
    // Shadows start on, so the first press turns them off. The option uses the values 0 and 2 and
    // steps over 1.
    for (const auto& [expect, text] :
         std::vector<std::pair<int, std::string>>{{0, "Off"}, {2, "On"}}) {
        Click(o.buttonShadow);
        EXPECT_EQ(UIMenuOption::GetShadow(), expect);
        EXPECT_EQ(Text(o.buttonShadow), text);
    }
    for (const auto& [expect, text] :
         std::vector<std::pair<int, std::string>>{{1, "x2"}, {2, "Skip Animation"}, {0, "x1"}}) {
        Click(o.buttonAniSpeed);
        EXPECT_EQ(Korvane::Dravik::animationSpeed, expect);
        EXPECT_EQ(Text(o.buttonAniSpeed), text);
    }
    Click(o.buttonConfirmOrder);
    EXPECT_EQ(Text(o.buttonConfirmOrder), "Off") << "the battle's order confirmation stays on";
    EXPECT_EQ(Text(o.buttonResolution), "- Locked -");
    EXPECT_FALSE(o.buttonResolution.button->Interactable());
    // The starting value is not assumed. Only the flip is checked.
    const bool rolling = UI::enableRollingText;
    Click(o.buttonRollingText);
    EXPECT_EQ(UI::enableRollingText, !rolling);
    Click(o.buttonBack);
    // Read after leaving the screen. The first two are the values Reset chose, and AniSpd is 0
    // because its cycle ended at x1. The default of -1 would give away a key that was never
    // stored.
    EXPECT_EQ(engine::Settings::GetInt("AAFilter", -1), 4);
    EXPECT_EQ(engine::Settings::GetInt("TextureDetail", -1), 2);
    EXPECT_EQ(engine::Settings::GetInt("AniSpd", -1), 0);
    EXPECT_EQ(engine::Settings::GetInt("ConfirmOrder", -1), 1);
}

// The option screen is built but never shown, so stored values must take effect without the player
// opening it.
TEST_F(MenuScreensTest, StoredOptionsApplyOnTheFirstFrameAndDamagedOnesReadAsDefaults) {
    engine::Object& sun = engine::Object::Create("Sun");
    // The shadow option acts on a light in the world, so one must exist before the screens are
    // built. The cases below hold a reference to it and need it to live through the whole loop.
    auto& light = sun.AddComponent<engine::Light>();
    struct Case {
        const char* key;
        int stored;
        std::function<bool()> applied;
        std::string text;
        // A pointer to member, because the screen is destroyed and rebuilt for each case. It is
        // resolved against whichever instance is current.
        UIButton UIMenuOption::*button;
    };
    // A stored 5 is no step of the anti-aliasing cycle and reads as 8, and a stored 9 for shadows
    // reads as on. The remaining rows are valid values that must be applied as they are.
    const std::vector<Case> cases = {
        {"AAFilter", 5, [] { return engine::QualitySettings::AntiAliasing() == 8; }, "8x",
         &UIMenuOption::buttonAA},
        {"AAFilter", 2, [] { return engine::QualitySettings::AntiAliasing() == 2; }, "2x",
         &UIMenuOption::buttonAA},
        {"TextureDetail", 1, [] { return engine::QualitySettings::TextureLimit() == 1; }, "Medium",
         &UIMenuOption::buttonTexture},
        {"Shadow", 0, [&light] { return light.shadows == engine::Light::Shadows::None; }, "Off",
         &UIMenuOption::buttonShadow},
        {"Shadow", 9, [&light] { return light.shadows == engine::Light::Shadows::Soft; }, "On",
         &UIMenuOption::buttonShadow},
        {"AniSpd", 2, [] { return Korvane::Dravik::animationSpeed == 2; }, "Skip Animation",
         &UIMenuOption::buttonAniSpeed},
    };
    for (const Case& c : cases) {
        engine::Settings::DeleteAll();
        engine::Settings::SetInt(c.key, c.stored);
        // Only the option screen is destroyed, at once, so that the next build starts it afresh
        // while the light stays in the world.
        if (UIMenuOption::instance)
            engine::Object::DestroyNow(&UIMenuOption::instance->GetObject());
        // 0 is neither of the expected levels, 8 and 2, so a pass shows that the setting was
        // applied in this case and not left over from an earlier one.
        engine::QualitySettings::SetAntiAliasing(0);
        BuildScreens(true);
        Step();
        EXPECT_TRUE(c.applied()) << c.key << " " << c.stored;
        EXPECT_EQ(Text((*UIMenuOption::instance).*(c.button)), c.text) << c.key << " " << c.stored;
    }
}

TEST_F(MenuScreensTest, TheMechListWaitsForTheIconsAndNamesOnlyDiscoveredChassis) {
    // Only chassis 0 is known, so item 0 is hovered as the discovered one and item 4 as the
    // unknown one.
    engine::Settings::SetInt("KV_Unit_0_Known", 1);
    BuildMenu();
    Click(Menu().buttonExtra);
    EXPECT_FALSE(Menu().buttonMechList.button->Interactable()) << "icons are still being made";
    Click(Menu().buttonMechList);
    EXPECT_FALSE(UIMenu::InSubScreen()) << "a press does nothing meanwhile";
    ASSERT_TRUE(RunUntil([] { return Korvane::KVUnitManager::IsMechIconSetup(); }, 10.0f));
    // The button may take up to two frames after the icons are ready before it answers.
    Step();
    Step();
    EXPECT_TRUE(Menu().buttonMechList.button->Interactable());
    Click(Menu().buttonMechList);
    RunFor(0.3f);
    UIMenuMechList& list = *UIMenuMechList::instance;
    ASSERT_EQ(list.mechItemList.size(), 19u);
    EXPECT_EQ(list.mechItemList[7].rootObj->Name(), "Item7");
    const auto templates = Korvane::KVUnitManager::GetTemplateUnitList();
    // Items follow the order of the template list, so index i means the same chassis in both. The
    // sprite depends only on the discovered flag.
    for (std::size_t i = 0; i < 19; ++i)
        EXPECT_EQ(list.mechItemList[i].imgIcon->GetSprite(),
                  templates[i]->discovered ? templates[i]->icon : templates[i]->unknownIcon)
            << i;
    MoveTo(*list.mechItemList[0].rootObj);
    EXPECT_TRUE(Active(list.tooltipObj.Get()));
    EXPECT_EQ(list.lbMechName->GetText(), templates[0]->name);
    EXPECT_EQ(list.lbMechUndiscovered->GetText(), "");
    // Moves straight from a known chassis to an unknown one, so the name and description of the
    // first must be cleared and not merely covered.
    MoveTo(*list.mechItemList[4].rootObj);
    EXPECT_EQ(list.lbMechUndiscovered->GetText(), "Unknown Mech");
    EXPECT_EQ(list.lbMechName->GetText(), "");
    EXPECT_EQ(list.lbMechDesp->GetText(), "");
    Click(list.buttonBack);
    RunFor(0.3f);
    EXPECT_FALSE(UIMenu::InSubScreen());
    EXPECT_FALSE(Active(list.thisObj.Get()));
}

TEST_F(MenuScreensTest, ASponsorWritesEveryChoiceToTheCampaignController) {
    BuildMenu();
    // The sponsor screen's pictures are compared with the template icons below, so the icons must
    // be finished first.
    ASSERT_TRUE(RunUntil([] { return Korvane::KVUnitManager::IsMechIconSetup(); }, 10.0f));
    OpenPlayPanel();
    Click(Menu().buttonNewGame);
    RunFor(0.3f);
    UIMenuNewGameOption& s = *UIMenuNewGameOption::instance;
    Click(s.showExtraButton);
    Click(s.showExtraButton);
    // One press takes the difficulty from Normal to Easy, the 0 expected from MainControl at the
    // end.
    Click(s.difficultyButton);
    Click(s.doubleAmmoButton);
    Click(s.massDestructionButton);
    Click(s.nextButton);
    RunFor(0.3f);
    EXPECT_EQ(engine::Settings::GetInt("KV_CurrentSaveSlot", -1), 0)
        << "a normal campaign takes slot 0 at Next";
    UIMenuFactionSelect& f = *UIMenuFactionSelect::instance;
    ASSERT_TRUE(f.canvasGroup->Interactable());
    EXPECT_EQ(f.mechItemList2[1].imgIcon->GetSprite(),
              Korvane::KVUnitManager::GetTemplateUnit(16)->icon);
    MoveTo(*f.mechItemList2[1].rootObj);
    EXPECT_EQ(UIMenuFactionSelect::GetMechText(16).find("<B><size="), 0u);
    // The sponsor click is the last step, and the choices are read from MainControl only after it.
    // Button 2 gives player faction 2, and red fog, never pressed, must arrive as false.
    Click(f.facButtonList[2]);
    EXPECT_EQ(MainControl::GetDifficulty(), 0);
    EXPECT_FALSE(MainControl::IronMan());
    EXPECT_TRUE(MainControl::DoubleAmmo());
    EXPECT_TRUE(MainControl::MassDestruction());
    EXPECT_FALSE(MainControl::RedFog());
    EXPECT_EQ(MainControl::GetPlayerFaction(), 2);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Intro has been skipped"), 1);
}

}  // namespace
