#include "ScreenFixture.h"

#include "ui/framework/UIFade.h"
#include "ui/framework/UIUtility.h"

#include "platform/Time.h"

engine::Ref<TestScreen> TestScreen::instance;
KORVANE_REGISTER_RESET(TestScreen) {
    TestScreen::instance = nullptr;
}

namespace {

using Korvane_UI::UIFade;
using Korvane_UI::UIUtility;

constexpr float kFrame = 0.05f;

TEST_F(ScreenTest, ACreatedScreenIsTransparentAndCentredAndKeepsItsFlags) {
    engine::RectTransform& r = Panel("Screen", nullptr, {100, 100}, {400, 300});
    auto& group = r.GetObject().AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    auto& s = r.GetObject().AddComponent<TestScreen>();
    Step(kFrame);
    EXPECT_EQ(s.canvasGroup.Get(), &group);
    EXPECT_EQ(Alpha(s), 0.0f);
    EXPECT_EQ(r.AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_FALSE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
    EXPECT_TRUE(Active(s));

    // A screen without an alpha group gets one.
    TestScreen& other = MakeScreen("Other");
    Step(kFrame);
    EXPECT_NE(other.canvasGroup.Get(), nullptr);
}

// The fades as a table: what is asked, when, at which game speed, and how the screen ends.
TEST_F(ScreenTest, FadesEndInTheStateOfTheLastRequestInRealTime) {
    struct Case {
        const char* what;
        float timeScale;
        bool startOpen;
        // Requests at frames: 'S' _Show(), 'H' _Hide(0.25), 'Z' _Hide(0), 's' _Show(true),
        // 'h' _Hide(true, 1).
        std::vector<std::pair<int, char>> requests;
        bool endActive;
        float endAlpha;
    };
    const std::vector<Case> cases = {
        {"show while paused", 0.0f, false, {{0, 'S'}}, true, 1.0f},
        {"hide while paused", 0.0f, true, {{0, 'H'}}, false, 0.0f},
        {"hide superseded by a show", 1.0f, true, {{0, 'H'}, {2, 'S'}}, true, 1.0f},
        {"show superseded by a hide", 1.0f, false, {{0, 'S'}, {2, 'H'}}, false, 0.0f},
        {"instant hide during a show", 1.0f, false, {{0, 'S'}, {2, 'h'}}, false, 0.0f},
        {"instant show during a hide", 1.0f, true, {{0, 'H'}, {2, 's'}}, true, 1.0f},
        {"hide of no length", 1.0f, true, {{0, 'Z'}}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestScreen& s = MakeScreen();
        Step(kFrame);
        if (c.startOpen) s._Show(true);
        engine::Time::SetTimeScale(c.timeScale);
        for (int frame = 0; frame < 20; ++frame) {
            for (const auto& [at, what] : c.requests) {
                if (at != frame) continue;
                if (what == 'S') s._Show();
                if (what == 'H') s._Hide(0.25f);
                if (what == 'Z') s._Hide(0.0f);
                if (what == 's') s._Show(true);
                if (what == 'h') s._Hide(true, 1.0f);
            }
            Step(kFrame);
        }
        EXPECT_EQ(Active(s), c.endActive);
        EXPECT_EQ(Alpha(s), c.endAlpha);
        engine::Time::SetTimeScale(1.0f);
        engine::Object::DestroyNow(&s.GetObject());
    }
}

TEST_F(ScreenTest, AShowFadesInOverAQuarterSecondTakingInputAtOnce) {
    TestScreen& s = MakeScreen("Screen", true);
    Step(kFrame);
    ASSERT_FALSE(Active(s));
    s._Show();
    EXPECT_TRUE(Active(s));
    EXPECT_EQ(Alpha(s), 0.0f);
    EXPECT_TRUE(s.canvasGroup->Interactable());
    EXPECT_TRUE(s.canvasGroup->BlocksRaycasts());
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Step(kFrame);
        seen.push_back(Alpha(s));
    }
    // Linear in real time: 0.05 s of 0.25 s per frame, exactly 1 on the frame it arrives.
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f);

    // Shown again while open: back to 0 and faded in again.
    s._Show();
    EXPECT_EQ(Alpha(s), 0.0f);
}

TEST_F(ScreenTest, AHideOfNoLengthHoldsOneFrameAndClosesOnTheNext) {
    TestScreen& s = MakeScreen();
    Step(kFrame);
    s._Show(true);
    s._Hide(0.0f);
    EXPECT_FALSE(s.canvasGroup->Interactable());
    EXPECT_FALSE(s.canvasGroup->BlocksRaycasts());
    EXPECT_EQ(Alpha(s), 1.0f);
    EXPECT_TRUE(Active(s));
    // Also with a frame of no real length, which must not make 0 times infinity.
    Step(0.0f);
    EXPECT_EQ(Alpha(s), 0.0f);
    EXPECT_FALSE(Active(s));
}

TEST_F(ScreenTest, ClassWideShowAndHideDoNothingOnceTheScreenIsGone) {
    TestScreen& s = MakeScreen();
    Step(kFrame);
    engine::Object::Destroy(&s.GetObject());
    Step(kFrame);
    EXPECT_FALSE(TestScreen::instance);
    TestScreen::Show();
    TestScreen::Hide();
    Step(kFrame);
}

TEST_F(ScreenTest, AScreenDestroyedWhileItsFadeRunsEndsTheFadeQuietly) {
    TestScreen& s = MakeScreen();
    Step(kFrame);
    s._Show();
    Step(kFrame);
    engine::Object::DestroyNow(&s.GetObject());
    for (int i = 0; i < 10; ++i) Step(kFrame);
    EXPECT_FALSE(TestScreen::instance);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, ""), 0);
}

TEST_F(ScreenTest, TheHostIsMadeOnFirstUseInEachScene) {
    EXPECT_FALSE(UIUtility::instance);
    TestScreen& s = MakeScreen();
    Step(kFrame);
    s._Show();
    ASSERT_TRUE(UIUtility::instance);
    EXPECT_EQ(UIUtility::instance->GetObject().Name(), "UI_Utility");
    // The scene ends, and its host with it.
    engine::Object::DestroyNow(&UIUtility::instance->GetObject());
    EXPECT_FALSE(UIUtility::instance);
    TestScreen& next = MakeScreen();
    Step(kFrame);
    next._Hide(0.25f);
    EXPECT_TRUE(UIUtility::instance);
}

// The fade overlay: a scene that starts with it raised starts black and uncovers itself.
TEST_F(ScreenTest, TheFadeOverlayKeepsItsStatusAcrossScenesAndAllowsOneOverlay) {
    auto overlay = [this](const std::string& parentName) -> engine::Object& {
        engine::RectTransform& parent = Element(parentName, nullptr, {0, 0}, {1280, 720});
        engine::RectTransform& r = Panel("Fade", &parent.GetTransform(), {0, 0}, {1280, 720});
        r.GetObject().AddComponent<UIFade>();
        return parent.GetObject();
    };
    engine::Object& first = overlay("FadeRoot");
    Step(kFrame);
    EXPECT_FALSE(UIFade::instance->GetObject().ActiveSelf());
    UIFade::Show1();
    EXPECT_TRUE(UIFade::status);
    RunFor(0.5f, kFrame);
    EXPECT_EQ(UIFade::instance->canvasGroup->Alpha(), 1.0f);

    // The next scene starts black, stays so for 0.1 s of game time, then uncovers.
    engine::Object::DestroyNow(&first);
    EXPECT_FALSE(UIFade::instance);
    overlay("FadeRoot");
    const engine::Ref<engine::Object> second(&overlay("SecondRoot"));
    Step(kFrame);
    EXPECT_FALSE(second);  // a second overlay removes its own parent
    Step(kFrame);
    ASSERT_TRUE(UIFade::instance);
    EXPECT_EQ(UIFade::instance->canvasGroup->Alpha(), 1.0f);
    RunFor(0.5f, kFrame);
    EXPECT_FALSE(UIFade::status);
    EXPECT_FALSE(UIFade::instance->GetObject().ActiveSelf());
}

}  // namespace
