// Pictures of the story windows at 1280x720 under the offscreen driver, over the game scene:
// the encounter window with a portrait on each side, a choice it cannot take and the rewards;
// a cutscene with its rendered picture; the dialogue sequence with its columns filled.
#include "platform/render/RenderTest.h"

#include "assets/CutscenePictures.h"
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_POI_AbandonedBase.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIDialogueSequence.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/geometric.hpp>

namespace Korvane {
namespace {

using Korvane_UI::UICutscene;
using Korvane_UI::UIEncounter;

constexpr float kFrame = 0.02f;
constexpr float kLong = 0.1f;

class EncounterRenderTest : public RenderTest {
protected:
    EncounterRenderTest() : RenderTest(Steps::DrawNothing) {}
    void SetUp() override {
        RenderTest::SetUp();
        if (!haveGl) return;
        engine::Time::SetFixedDeltaTime(kFrame);
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        // The scene's first frames drawn, as the game draws them; the rest needs no drawing.
        for (int i = 0; i < 10; ++i) Frame();
        // Every frame is drawn here, so the waits take long frames.
        RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, kLong);
        // The new campaign's opening briefing is put away.
        RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kLong);
        if (UIEncounter::IsShowing()) UIEncounter::Hide();
        Korvane_UI::UIHUB::Hide();
        RunFor(0.3f, kLong);
    }
    void Frame() {
        Step(kFrame);
        DrawFrame();
    }
    // A cutscene opened: drawn frames while its picture is made (the game draws every frame).
    void OpenCutscene(std::int32_t idx) {
        UICutscene::Show(idx);
        for (int i = 0; i < 10 && !CutscenePictures::Done(); ++i) Frame();
    }
    void Key() {
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::G, true));
        Step(kFrame);
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::G, false));
        Step(kFrame);
    }
    void Shot(const std::string& name) {
        DrawFrame();
        const auto path = SaveScreenshot(name);
        EXPECT_TRUE(engine::PngFile::Read(path)) << name;
    }
    // The largest colour difference between a pixel and the middle of the picture's area.
    float Spread(int x0, int y0, int x1, int y1) {
        const glm::vec4 ref = ScreenPixel((x0 + x1) / 2, (y0 + y1) / 2);
        float best = 0;
        for (int y = y0; y < y1; y += 16)
            for (int x = x0; x < x1; x += 16)
                best = std::max(best, glm::length(glm::vec3(ScreenPixel(x, y)) - glm::vec3(ref)));
        return best;
    }
};

TEST_F(EncounterRenderTest, TheEncounterWindowWithBothPortraitsADisabledChoiceAndRewards) {
    if (!haveGl) GTEST_SKIP();
    engine::Random::InitState(77);
    RscControl::ResetValue(60, 80, 25);
    // A module and a weapon, whose icons need no rendering (mech icons are drawn over many frames).
    RewardGenerator::Generate(2, true, 0.0f, 1.0f, 1.0f, false, 0);
    for (const std::int32_t side : {0, 1}) {
        auto node = std::make_shared<ENode>(
            side == 0 ? "The freighter's captain opens a channel. \"You're not pirates, then. "
                        "Good. We've been drifting for two days with a dead reactor, and our "
                        "cargo won't keep.\"\n\nShe offers part of the hold to anyone who tows "
                        "them to the nearest station."
                      : "The wreck gives up what it still holds: a sealed crate of mech parts "
                        "and a set of schematics nobody came back for.",
            side == 0 ? PortraitDB::GetHammerTech() : PortraitDB::GetBandit(), side, false, false);
        node->AddChoice(EChoice::Cond("Buy the whole cargo", 1, 400));
        node->AddChoice(EChoice::Cond("Repair their reactor", 2, 20));
        node->AddChoice(EChoice("Tow them to the station"));
        node->AddChoice(EChoice("Wish them luck and leave"));
        node->showReward = side == 1;
        UIEncounter::Show(node);
        RunFor(0.4f, kLong);
        Shot(side == 0 ? "encounter_window_left" : "encounter_window_rewards");
        EXPECT_FALSE(UIEncounter::instance->buttonChoiceList[0].button->Interactable());
        EXPECT_EQ(UIEncounter::instance->rewardObj->ActiveSelf(), side == 1);
        // The page is readable: its text stands out from the panel.
        EXPECT_GT(Spread(400, 420, 880, 620), 0.3f);
        UIEncounter::Hide();
        RunFor(0.3f, kLong);
    }
}

// The longest page of the registry's pirate and site encounters, as the director opens it: the
// abandoned base with its two paragraphs and three approaches, one tagged.
TEST_F(EncounterRenderTest, TheAbandonedBaseWithItsThreeApproaches) {
    if (!haveGl) GTEST_SKIP();
    engine::Random::InitState(3);
    EncManager::OnNormalEncounter(ENC_POI_AbandonedBase::ID);
    RunUntil([] { return UIEncounter::IsShowing(); }, 2.0f, kLong);
    ASSERT_TRUE(UIEncounter::IsShowing());
    RunFor(3.0f, kLong);  // typed out
    Shot("encounter_abandoned_base");
    EXPECT_GT(Spread(400, 420, 880, 620), 0.3f);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(UIEncounter::instance->buttonChoiceList[i].rootObj->ActiveSelf()) << i;
    EXPECT_FALSE(UIEncounter::instance->buttonChoiceList[3].rootObj->ActiveSelf());
}

TEST_F(EncounterRenderTest, ACutsceneWithItsRenderedPicture) {
    if (!haveGl) GTEST_SKIP();
    ASSERT_TRUE(CutscenePictures::Done());
    OpenCutscene(2);
    RunUntil([] { return UICutscene::instance->labelContinue->ActiveSelf(); }, 3.0f, kLong);
    Shot("cutscene_colony");
    EXPECT_GT(Spread(0, 400, 1280, 720), 0.3f) << "the picture shows something";
    Key();
    OpenCutscene(4);
    RunUntil([] { return UICutscene::instance->labelContinue->ActiveSelf(); }, 3.0f, kLong);
    Shot("cutscene_revelation");
    EXPECT_GT(Spread(0, 400, 1280, 720), 0.3f);
    // The two pictures shown were made, and only they.
    const auto& images = UICutscene::instance->imageList;
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i]->GetSprite() != nullptr, i == 2 || i == 4) << i;
    EXPECT_TRUE(CutscenePictures::Done());
}

TEST_F(EncounterRenderTest, TheDialogueSequenceWithItsColumns) {
    if (!haveGl) GTEST_SKIP();
    Korvane_UI::UIDialogueSequence& d = *Korvane_UI::UIDialogueSequence::instance;
    d.GetObject().SetActive(true);
    d.SetupIntroSequence1();
    d.StartRoutine(d.DisplayingText());
    RunUntil([&d] { return d.displayCount1 + d.displayCount2 == 9; }, 20.0f, 0.25f);
    Shot("dialogue_sequence");
    EXPECT_EQ(d.displayCount1 + d.displayCount2, 9);
}

}  // namespace
}  // namespace Korvane
