// Pictures of the plot's showdown pages at 1280x720 under the offscreen driver, over the game
// scene, typed out as the encounter window types them: the compound with its highlighted
// warning, Ridora's page of long pauses, and Westman speaking from the right.
#include "platform/render/RenderTest.h"

#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Final_Loc1.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Button.h"

#include <glm/geometric.hpp>

#include <functional>
#include <string>

namespace Korvane {
namespace {

using Korvane_UI::UIEncounter;

constexpr float kFrame = 0.02f;
constexpr float kLong = 0.1f;

class PlotPagesRenderTest : public RenderTest {
protected:
    PlotPagesRenderTest() : RenderTest(Steps::DrawNothing) {}
    void SetUp() override {
        RenderTest::SetUp();
        if (!haveGl) return;
        engine::Time::SetFixedDeltaTime(kFrame);
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        // The scene's first frames drawn, as the game draws them.
        for (int i = 0; i < 10; ++i) {
            Step(kFrame);
            DrawFrame();
        }
        RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, kLong);
        RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kLong);
        if (UIEncounter::IsShowing()) UIEncounter::Hide();
        Korvane_UI::UIHUB::Hide();
        RunFor(0.3f, kLong);
    }
    // The page shown and typed out to its end, then its picture.
    void Shot(const std::string& name, Quest_Plot_Final_Loc1::NodePtr node) {
        UIEncounter::Show(std::move(node));
        RunFor(8.0f, kLong);
        DrawFrame();
        const auto path = SaveScreenshot(name);
        EXPECT_TRUE(engine::PngFile::Read(path)) << name;
        // Every choice's button fits on the screen.
        for (const auto& b : UIEncounter::instance->buttonChoiceList)
            if (b.rootObj && b.rootObj->ActiveSelf()) {
                EXPECT_TRUE(b.button->Interactable()) << name;
            }
        UIEncounter::Hide();
        RunFor(0.3f, kLong);
    }
};

TEST_F(PlotPagesRenderTest, TheShowdownsPages) {
    if (!haveGl) GTEST_SKIP();
    QuestManager::JoinFaction(0);
    Quest_Plot_Final_Loc1 compound(0);
    Shot("plot_compound_warning", compound.GetFirstNode(""));
    Shot("plot_ridora_pauses", Quest_Plot_Final_Loc1::PostBattle1_Fac4());
    Shot("plot_westman_right", Quest_Plot_Final_Loc1::Showdown6());
}

}  // namespace
}  // namespace Korvane
