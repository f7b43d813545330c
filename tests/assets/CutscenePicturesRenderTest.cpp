// The cutscene stage makes a picture only when a cutscene first needs it, and then lets go of
// everything it drew with: its multisampled target is megabytes that a campaign or a battle
// never draws into again. A scene where no cutscene shows never builds it at all.
#include "assets/CutscenePictures.h"
#include "platform/render/RenderTest.h"

#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/GlDevice.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Korvane;
using Korvane_UI::UICutscene;

class CutscenePicturesRenderTest : public RenderTest {};

TEST_F(CutscenePicturesRenderTest, TheStageHoldsNoTargetOnceItsPicturesAreMade) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::GlDevice* device = engine::GlDevice::Current();
    ASSERT_NE(device, nullptr);
    std::vector<engine::Ref<engine::Image>> images;
    for (int i = 0; i < CutscenePictures::kCount; ++i) {
        engine::Object& o = engine::Object::Create("Picture" + std::to_string(i));
        o.AddComponent<engine::RectTransform>();
        images.emplace_back(&o.AddComponent<engine::Image>());
    }
    for (int i = 0; i < CutscenePictures::kCount; ++i) {
        CutscenePictures::Request(i, images[static_cast<std::size_t>(i)]);
        CutscenePictures::Request(i, images[static_cast<std::size_t>(i)]);  // asked twice
        EXPECT_FALSE(CutscenePictures::Ready(images[static_cast<std::size_t>(i)].Get()));
    }
    Step();
    ASSERT_FALSE(CutscenePictures::Done());
    EXPECT_EQ(device->TargetsHeld(), 1u) << "the stage draws into its target";

    // One picture a frame, each asked for once.
    int frames = 1;
    for (; frames < 30 && !CutscenePictures::Done(); ++frames) Step();
    ASSERT_TRUE(CutscenePictures::Done());
    EXPECT_EQ(frames, CutscenePictures::kCount + 1);
    for (const engine::Ref<engine::Image>& img : images) {
        EXPECT_NE(img->GetSprite(), nullptr) << "each cutscene has its picture";
        EXPECT_TRUE(CutscenePictures::Ready(img.Get()));
    }
    // What the screen shows does not change as the stage goes; its target goes all the same.
    Step();
    engine::Graphics::RenderChangedFrame();
    EXPECT_EQ(device->TargetsHeld(), 0u);

    // A picture made is not made again.
    const engine::Sprite* made = images[3]->GetSprite().get();
    CutscenePictures::Request(3, images[3]);
    EXPECT_TRUE(CutscenePictures::Done());
    EXPECT_EQ(images[3]->GetSprite().get(), made);
}

// The game scene of a new campaign, played up to its settled star map with every frame's
// off-screen cameras drawn (where the stage would draw), the opening briefing put away.
class CutsceneOnDemandTest : public RenderTest {
protected:
    static constexpr float kFrame = 0.02f;
    CutsceneOnDemandTest() : RenderTest(Steps::Settle) {}
    void SetUp() override {
        RenderTest::SetUp();
        if (!haveGl) return;
        engine::Time::SetFixedDeltaTime(kFrame);
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        for (int i = 0; i < 250 && SMControl::GetLocationCount() == 0; ++i) Frame();
        for (int i = 0; i < 150 && !Korvane_UI::UIEncounter::IsShowing(); ++i) Frame();
        if (Korvane_UI::UIEncounter::IsShowing()) Korvane_UI::UIEncounter::Hide();
        Korvane_UI::UIHUB::Hide();
        for (int i = 0; i < 20; ++i) Frame();
    }
    void Frame() {
        Step(kFrame);
        stageStood_ = stageStood_ || !CutscenePictures::Done();
    }
    void Key() {
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::G, true));
        Frame();
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::G, false));
        Frame();
    }
    static engine::Image& Picture(std::size_t idx) { return *UICutscene::instance->imageList[idx]; }
    static bool Seen(const engine::Image& img) {
        return img.GetObject().ActiveInHierarchy() && img.Color().a > 0.0f &&
               UICutscene::instance->canvasGroup->Alpha() > 0.0f;
    }
    // Steps until `done`, checking on each frame that a picture the player can see has its
    // sprite. The number of frames it took, or -1.
    int RunWatching(const std::function<bool()>& done) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return i;
            Frame();
            for (std::size_t p = 0; p < UICutscene::instance->imageList.size(); ++p)
                if (Seen(Picture(p))) {
                    EXPECT_NE(Picture(p).GetSprite(), nullptr) << p;
                }
        }
        return -1;
    }
    bool stageStood_ = false;
};

TEST_F(CutsceneOnDemandTest, AScenePlayedWithoutACutsceneNeverBuildsThePictureStage) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    ASSERT_GT(SMControl::GetLocationCount(), 0);
    ASSERT_TRUE(UICutscene::instance);
    EXPECT_FALSE(stageStood_) << "no cutscene showed, yet the stage was built";
    for (const auto& img : UICutscene::instance->imageList) EXPECT_EQ(img->GetSprite(), nullptr);
}

TEST_F(CutsceneOnDemandTest, ACutsceneShowsItsPictureFromTheFirstFrameItCanBeSeen) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    ASSERT_FALSE(stageStood_);
    const auto typedOut = [] { return UICutscene::instance->labelContinue->ActiveSelf(); };
    UICutscene::Show(3);
    EXPECT_TRUE(UICutscene::IsShowing()) << "the cutscene stands at once";
    EXPECT_EQ(UICutscene::instance->canvasGroup->Alpha(), 0.0f);
    EXPECT_GE(RunWatching([] { return UICutscene::instance->canvasGroup->Alpha() >= 1.0f; }), 0);
    EXPECT_TRUE(stageStood_);
    EXPECT_TRUE(CutscenePictures::Done()) << "the stage went with its one picture";
    EXPECT_EQ(UICutscene::GetShownIdx(), 3);
    EXPECT_GE(RunWatching(typedOut), 0);

    // The queued cutscene's picture is made during the cross-fade, before it fades in.
    UICutscene::Queue(6);
    Key();
    EXPECT_GE(
        RunWatching([] { return UICutscene::GetShownIdx() == 6 && Picture(6).Color().a >= 1.0f; }),
        0);
    EXPECT_NE(Picture(6).GetSprite(), nullptr);
    EXPECT_GE(RunWatching(typedOut), 0);
    Key();
    EXPECT_GE(RunWatching([] { return !UICutscene::IsShowing(); }), 0);

    // Only the two shown were made; shown again, a picture made opens at once, with no stage.
    for (std::size_t i = 0; i < UICutscene::instance->imageList.size(); ++i)
        EXPECT_EQ(Picture(i).GetSprite() != nullptr, i == 3 || i == 6) << i;
    const engine::Sprite* made = Picture(3).GetSprite().get();
    for (int i = 0; i < 20; ++i) Frame();
    UICutscene::Show(3);
    EXPECT_TRUE(CutscenePictures::Done());
    Frame();
    EXPECT_GT(UICutscene::instance->canvasGroup->Alpha(), 0.0f) << "its fade-in waits for nothing";
    EXPECT_EQ(Picture(3).GetSprite().get(), made);
}

}  // namespace
