// The mech editor over the 3D hangar as the player sees it: a module's gains previewed on the
// stat bars, the weapon list with an entry that cannot be fitted and its tooltip, and the
// paint colour picker beside the preview.
#include "platform/render/RenderTest.h"
#include "ui/hub/MechEditorFixture.h"

#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIUnitItem.h"

#include <filesystem>

namespace Korvane {
namespace {

using Korvane_UI::UIMechView;

class MechEditorRenderTest : public MechEditorFixture<RenderTest> {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    MechEditorRenderTest() : MechEditorFixture(Steps::Settle) {}
    void Shot(const std::string& name) {
        RunFor(0.1f, kFrame);  // the tooltip shows on its third frame
        DrawFrame();
        EXPECT_TRUE(std::filesystem::exists(SaveScreenshot(name))) << name;
    }
};

// One scene for the three pictures: building it is most of the cost.
TEST_F(MechEditorRenderTest, PreviewUnavailableWeaponAndColourPicker) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    OpenScene();
    Korvane_UI::UIHUB::Show();
    RunFor(0.2f, kFrame);
    Click(Korvane_UI::UIHUB::instance->buttonHanger);
    KnowModules({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2);
    const std::vector<int> weapons = WeaponsFor(Mech0()->GetUnitType());
    ASSERT_GE(weapons.size(), 3u);
    KnowWeapons(weapons, 1);
    // The third weapon is out of stock: drawn grey, its tooltip says why.
    KVUnitManager::GetTemplateUnitWeapon(weapons[2])->SetStockCount(0);
    RunFor(0.3f, kFrame);
    Click(Korvane_UI::UIHUBHanger::instance->unitItemList[0].editButton);
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(UIMechView::IsOn());

    Click(View().moduleButtonList[0]);
    Click(List().itemList[1]);
    Shot("mech_editor_preview");

    Click(List().cancelButton);
    Click(View().weaponButton);
    const auto known = KVUnitManager::GetPlayerUnitWeaponList();
    const int out = EntryOf(known, weapons[2]);
    ASSERT_GE(out, 0);
    Click(List().itemList[static_cast<std::size_t>(out)]);
    Shot("mech_editor_weapons");

    Click(List().cancelButton);
    Click(View().butPaintJob);
    Click(View().butPaintJob);
    Click(View().butColor1);
    Click(Picker().itemList[3 * 25 + 7]);
    Shot("mech_editor_colours");
}

}  // namespace
}  // namespace Korvane
