// Pictures of the front end at 1280x720 under the offscreen driver: the main menu's three
// panels, the mech list with a hovered chassis, the new-game options with the extras, the
// sponsor choice with a preview, the slot screens, the options, the intro, game over, the
// credits, the about screen and the pause menu over the blurred game.
#include "assets/FrontEndAssets.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "platform/render/RenderTest.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIAbout.h"
#include "ui/frontend/UIGameOver.h"
#include "ui/frontend/UIIntroSequence.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuFactionSelect.h"
#include "ui/frontend/UIMenuLoad.h"
#include "ui/frontend/UIMenuMechList.h"
#include "ui/frontend/UIMenuNewGameOption.h"
#include "ui/frontend/UIMenuOption.h"
#include "ui/frontend/UIMenuSave.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/ScreenPoint.h"

namespace {

using namespace Korvane_UI;

class FrontEndRenderTest : public RenderTest {
protected:
    FrontEndRenderTest() : RenderTest(Steps::DrawNothing) {}
    void SetUp() override {
        RenderTest::SetUp();
        if (!haveGl) return;
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Settings::SetInt("KV_FirstLaunch", 1);
        engine::Settings::SetInt("KV_Unit_0_Known", 1);
        engine::Settings::SetInt("KV_Unit_2_Known", 1);
        engine::Settings::SetInt("KV_Unit_8_Known", 1);
        Korvane::FrontEndAssets::RegisterScenes();
        input.mouse.present = true;
        engine::EventSystem::SetSource([this] { return input; });
    }
    void TearDown() override {
        engine::EventSystem::SetSource(nullptr);
        RenderTest::TearDown();
    }
    // Steps the given time, each frame ended as a settling frame (see Steps::Settle: the mech
    // icons drawn off the screen, the interface laid out), or only the last one where no
    // picture depends on the frames between. The screen is drawn for the pictures (Shot).
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            Step(0.02f);
            if (drawEachFrame) SettleFrame();
        }
        if (!drawEachFrame) SettleFrame();
    }
    void OpenMenu() {
        ASSERT_TRUE(engine::World::LoadScene("Korvane_MenuScene"));
        for (int i = 0; i < 400 && !Korvane::KVUnitManager::IsMechIconSetup(); ++i) {
            Step(0.02f);
            SettleFrame();  // the icons are drawn by the frames, off the screen
        }
        ASSERT_TRUE(Korvane::KVUnitManager::IsMechIconSetup());
        Frames(0.6f);
    }
    void MoveTo(const engine::Object& obj) {
        input.mouse.position = Korvane::testing::ScreenCentre(obj);
        Frames(0.1f);
    }
    void Click(const UIButton& b) {
        MoveTo(*b.rootObj);
        input.mouse.held[0] = true;
        Step(0.02f);
        input.mouse.held[0] = false;
        Step(0.02f);
        Frames(0.4f);
    }
    void Shot(const std::string& name) {
        DrawFrame();
        const auto path = SaveScreenshot(name);
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
    }
    static void WriteSlot(int slot, int difficulty, bool ironMan, const char* time) {
        Korvane::KVSaveData record(true);
        record.KV_SaveValid = true;
        record.KV_SaveTime = time;
        record.KV_Difficulty = difficulty;
        record.KV_IronMan = ironMan;
        Korvane::SaveLoad::data = record;
        ASSERT_TRUE(Korvane::SaveLoad::_Save(Korvane::SaveLoad::GetFileName(slot)));
    }
    // The menu over three saved slots (0, 2 and the iron-man 3), slot 1 empty.
    void OpenMenuWithThreeSlots() {
        WriteSlot(0, 1, false, "11:42, 03/05/2025");
        WriteSlot(2, 0, false, "08:15, 01/05/2025");
        WriteSlot(3, 1, true, "10:03, 02/05/2025");
        OpenMenu();
    }
    UIMenu& Menu() { return *UIMenu::instance; }

    engine::PointerInput input;
    bool drawEachFrame = true;
};

TEST_F(FrontEndRenderTest, TheMenuScreens) {
    if (!haveGl) GTEST_SKIP();
    OpenMenuWithThreeSlots();
    Shot("menu_main");
    Click(Menu().buttonPlay);
    Shot("menu_play");
    Click(Menu().buttonPlayBack);
    Click(Menu().buttonExtra);
    Shot("menu_extra");

    Click(Menu().buttonMechList);
    UIMenuMechList& list = *UIMenuMechList::instance;
    MoveTo(*list.mechItemList[0].rootObj);
    Shot("menu_mech_list");
    MoveTo(*list.mechItemList[5].rootObj);
    Shot("menu_mech_list_unknown");
    Click(list.buttonBack);

    Click(Menu().buttonAbout);
    Shot("menu_about");
    Click(UIAbout::instance->buttonBack);

    Click(Menu().buttonCredits);
    Shot("menu_credits");
    UIEndCredit::Hide();
    Frames(0.4f);
    Click(Menu().buttonExtraBack);

    Click(Menu().buttonOption);
    Shot("menu_options");
}

TEST_F(FrontEndRenderTest, TheNewGameScreens) {
    if (!haveGl) GTEST_SKIP();
    OpenMenuWithThreeSlots();
    Click(Menu().buttonPlay);
    Click(Menu().buttonLoad);
    Shot("menu_load");
    Click(UIMenuLoad::instance->buttonBack);

    Click(Menu().buttonNewGame);
    UIMenuNewGameOption& options = *UIMenuNewGameOption::instance;
    MoveTo(*options.ironmanButton.rootObj);
    Shot("menu_new_game");
    Click(options.showExtraButton);
    Click(options.showExtraButton);
    Click(options.ironmanButton);
    Click(options.redfogButton);
    MoveTo(*options.redfogButton.rootObj);
    Shot("menu_new_game_extras");
    Click(options.nextButton);
    Shot("menu_slot_choice");
    Click(UIMenuSave::instance->saveButtonList[0]);

    UIMenuFactionSelect& sponsors = *UIMenuFactionSelect::instance;
    MoveTo(*sponsors.mechItemList1[1].rootObj);
    Frames(0.2f);
    Shot("menu_sponsor_preview");
    MoveTo(*sponsors.mechItemList3[0].rootObj);
    Frames(0.2f);
    Shot("menu_sponsor_preview_right");
    input.mouse.position = {5, 5};
    Frames(0.1f);
    Click(sponsors.facButtonList[0]);
    Frames(1.3f);
    Shot("menu_intro");
}

TEST_F(FrontEndRenderTest, TheGameScenesScreens) {
    if (!haveGl) GTEST_SKIP();
    WriteSlot(4, 1, false, "07:30, 04/05/2025");
    OpenMenu();
    Korvane::MainControl::SetIronMan(false);
    UILoadingScreen::LoadGameScene(true);
    auto prompting = [] {
        const UILoadingScreen* s = UILoadingScreen::instance.Get();
        return s && s->label && s->label->GetText() == "<I>press any key to continue</I>";
    };
    for (int i = 0; i < 1500 && !prompting(); ++i) Step(0.02f);
    engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Space, true));
    Frames(0.04f);
    engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Space, false));
    Frames(1.5f);
    ASSERT_FALSE(UILoadingScreen::IsActive());
    // From here each picture is the same whether the frames before it were drawn or not.
    drawEachFrame = false;
    UIMain::PauseGame();
    Frames(0.5f);
    Shot("game_pause_menu");
    Click(Menu().buttonSave);
    Shot("game_save");
    Click(UIMenuSave::instance->buttonBack);
    Click(Menu().buttonLoad);
    Shot("game_load");
    Click(UIMenuLoad::instance->buttonBack);
    Click(Menu().buttonOption);
    Shot("game_options");
    Click(UIMenuOption::instance->buttonBack);
    Click(Menu().buttonResume);
    Frames(0.5f);
    Korvane::MainControl::GameOver(0);
    Frames(0.6f);
    Shot("game_over");
    UIGameOver::Hide();
    Frames(0.5f);
    UIEndCredit::Show();
    Frames(3.0f);
    Shot("game_credits");
}

}  // namespace
