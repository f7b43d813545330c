// Windows over the campaign's standing panels, driven through the window's own events: nothing
// the top panel always shows is drawn over a window the player opened (the mech editor's close
// button under the objective box), the item tooltip does not stand over the equip question,
// and neither the toasts nor the low-supply warning cover the hub's tabs.
#include "platform/render/RenderTest.h"
#include "ui/hub/MechEditorFixture.h"

#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"
#include "ui/frontend/UIMenuOption.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIUnitItem.h"

#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane::testing::PushedInput;
using Korvane_UI::UIMechView;

class WindowsOverPanelsRenderTest : public MechEditorFixture<RenderTest> {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    WindowsOverPanelsRenderTest() : MechEditorFixture(Steps::Settle) {}

    void Press(const engine::Object& obj) {
        const glm::vec2 at = Korvane::testing::ScreenCentre(obj);
        PushedInput::ClickOverFrames(at, [this] { Step(kFrame); });
    }
    void Press(const Korvane_UI::UIButton& b) {
        ASSERT_TRUE(b.rootObj);
        Press(*b.rootObj);
    }

    // A 9 x 9 grid of points over an element on the screen, corners included.
    std::vector<glm::vec4> Pixels(const engine::Object& obj) {
        const engine::UiRect r = obj.GetComponent<engine::RectTransform>()->ScreenBounds();
        std::vector<glm::vec4> out;
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i)
                out.push_back(ScreenPixel(static_cast<int>(r.x + r.width * (0.04f + 0.115f * i)),
                                          static_cast<int>(r.y + r.height * (0.04f + 0.115f * j))));
        return out;
    }
    // For each of `targets`, whether `cover` is drawn over any of those points of it: the
    // picture with it and the picture without it differ there. The scene as it stands is drawn
    // last, so that the screen is left showing it.
    std::vector<bool> Covers(engine::Object& cover,
                             const std::vector<const engine::Object*>& targets) {
        const bool was = cover.ActiveSelf();
        cover.SetActive(!was);
        DrawFrame();
        std::vector<std::vector<glm::vec4>> other;
        for (const engine::Object* t : targets) other.push_back(Pixels(*t));
        cover.SetActive(was);
        DrawFrame();
        std::vector<bool> out;
        for (std::size_t t = 0; t < targets.size(); ++t) {
            const auto now = Pixels(*targets[t]);
            bool differs = false;
            for (std::size_t i = 0; i < now.size(); ++i)
                differs = differs || glm::length(other[t][i] - now[i]) > 0.02f;
            out.push_back(differs);
        }
        return out;
    }
    bool Covers(engine::Object& cover, const engine::Object& target) {
        return Covers(cover, std::vector<const engine::Object*>{&target})[0];
    }
};

TEST_F(WindowsOverPanelsRenderTest, StandingPanelsNeverCoverWhatThePlayerOpened) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    OpenScene();
    Korvane_UI::UIHUB::Show();
    RunFor(0.2f, kFrame);
    ASSERT_TRUE(PushedInput::InstallWithFrameEnd([] { SettleFrame(); }));
    Korvane_UI::UIHUB* hub = Korvane_UI::UIHUB::instance.Get();
    Korvane_UI::UITopPanel* top = Korvane_UI::UITopPanel::instance.Get();
    ASSERT_TRUE(hub && top && top->objectiveT);
    engine::Object& objectiveBox = top->objectiveT->GetObject();

    // The toasts and the low-supply warning beside the hub's tabs.
    Korvane::MainControl::DisplayMessage("Insufficient Parts");
    Korvane::MainControl::DisplayMessage("Mech's power unit is already at max level");
    RunFor(0.3f, kFrame);
    const engine::Transform* feedT =
        Korvane_UI::UIMain::instance->GetTransform().Find("MessageFeed");
    ASSERT_NE(feedT, nullptr);
    engine::Object& feed = feedT->GetObject();
    ASSERT_TRUE(top->warningObj);
    top->warningObj->SetActive(true);
    std::vector<const engine::Object*> tabs;
    for (const Korvane_UI::UIButton* tab :
         {&hub->buttonStarmap, &hub->buttonCrew, &hub->buttonHanger, &hub->buttonWorkShop,
          &hub->buttonInventory}) {
        ASSERT_TRUE(tab->rootObj);
        tabs.push_back(tab->rootObj.Get());
    }
    // One picture with and one without each cover, for all the tabs.
    const std::vector<bool> underToasts = Covers(feed, tabs);
    const std::vector<bool> underWarning = Covers(*top->warningObj, tabs);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_FALSE(underToasts[i]) << tabs[i]->Name() << " under a toast";
        EXPECT_FALSE(underWarning[i]) << tabs[i]->Name() << " under the low-supply warning";
    }
    SaveScreenshot("hub_tabs_with_toasts_and_warning");
    top->warningObj->SetActive(false);

    // The tutorial's clock page: its callout stands where the objective box does.
    Korvane_UI::UITutorial::SetShowTutorial(true);
    Korvane_UI::UITutorial::ShowTimeControl(0.0f);
    RunFor(0.5f, kFrame);
    const engine::Transform* timeSide =
        Korvane_UI::UIMain::instance->GetTransform().Find("Tutorial");
    timeSide = timeSide ? timeSide->Find("TimeSide") : nullptr;
    ASSERT_TRUE(timeSide && timeSide->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Covers(objectiveBox, timeSide->GetObject()))
        << "the objective box is drawn over the tutorial's clock callout";
    SaveScreenshot("tutorial_clock_callout");
    Korvane_UI::UITutorial::Hide();
    Korvane_UI::UITutorial::SetShowTutorial(false);
    RunFor(0.4f, kFrame);

    // The mech editor from the hangar's first bay.
    Press(hub->buttonHanger);
    KnowModules({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2);
    RunFor(0.3f, kFrame);
    Press(Korvane_UI::UIHUBHanger::instance->unitItemList[0].editButton);
    RunFor(0.4f, kFrame);
    ASSERT_TRUE(UIMechView::IsOn());
    ASSERT_TRUE(View().buttonClose.rootObj);
    EXPECT_FALSE(Covers(objectiveBox, *View().buttonClose.rootObj))
        << "the objective box is drawn over the editor's close button";
    SaveScreenshot("mech_editor_over_the_objective_box");

    // An empty module slot, an entry pressed once (its tooltip) and again (the question).
    Press(View().moduleButtonList[0]);
    Press(List().itemList[1]);
    RunFor(0.1f, kFrame);
    ASSERT_TRUE(Korvane_UI::UITooltip::instance->GetObject().ActiveSelf());
    Press(List().itemList[1]);
    RunFor(0.1f, kFrame);
    ASSERT_EQ(Question(), "Module cannot be unequipped. Proceed?");
    EXPECT_FALSE(Korvane_UI::UITooltip::instance->GetObject().ActiveSelf())
        << "the item tooltip stands over the question";
    DrawFrame();
    SaveScreenshot("mech_editor_equip_question");
    Press(Korvane_UI::UIPopUp::instance->buttonCancel);
    RunFor(0.2f, kFrame);
    ASSERT_FALSE(Korvane_UI::UIPopUp::IsOn());

    // A weapon none of which is in stock: pressed, its tooltip says why it cannot be fitted;
    // pressed again, nothing (it is drawn unavailable).
    Press(List().cancelButton);
    const std::vector<int> weapons = WeaponsFor(Mech0()->GetUnitType());
    ASSERT_GE(weapons.size(), 3u);
    KnowWeapons(weapons, 1);
    // Not entry 1: the list remembers the entry last pressed (1, in the module view), and a
    // press there counts as the second one.
    KVUnitManager::GetTemplateUnitWeapon(weapons[2])->SetStockCount(0);
    Press(View().weaponButton);
    const int none = EntryOf(KVUnitManager::GetPlayerUnitWeaponList(), weapons[2]);
    ASSERT_GE(none, 0);
    Press(List().itemList[static_cast<std::size_t>(none)]);
    RunFor(0.1f, kFrame);
    const Korvane_UI::UITooltip* tip = Korvane_UI::UITooltip::instance.Get();
    ASSERT_TRUE(tip->GetObject().ActiveSelf()) << "no feedback for a weapon out of stock";
    EXPECT_NE(Text(tip->label).find("Can't equip: out of stock"), std::string::npos)
        << Text(tip->label);
    DrawFrame();
    SaveScreenshot("mech_editor_weapon_out_of_stock");
    Press(List().itemList[static_cast<std::size_t>(none)]);
    EXPECT_FALSE(Korvane_UI::UIPopUp::IsOn());

    // The close button takes the player's click.
    Press(List().cancelButton);
    Press(View().buttonClose);
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(UIMechView::IsOn()) << "the close button did not close the editor";

    // The options window reaches into the same corner.
    Korvane_UI::UIMenuOption::Show();
    RunFor(0.4f, kFrame);
    const Korvane_UI::UIMenuOption* options = Korvane_UI::UIMenuOption::instance.Get();
    ASSERT_TRUE(options && options->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Covers(objectiveBox, options->GetObject()))
        << "the objective box is drawn over the options window";
    SaveScreenshot("options_over_the_objective_box");
}

}  // namespace
}  // namespace Korvane
