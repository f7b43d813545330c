// Floating battle texts: the three scatter draws of every record, the font size rounded half to
// even, the zoom, rise and fade, the world anchor under a moving camera, the slot pool that
// grows by one copy, the colours, and the developer key that stays off in the game.
#include "ui/battle/UITextOverlay.h"

#include "assets/BattleReportAssets.h"
#include "assets/UiKit.h"
#include "presentation/ColorManager.h"
#include "presentation/TextOverlay.h"
#include "ui/framework/UIMain.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::TextOverlay;
using Korvane_UI::UITextOverlay;

// The frame counts and rise distances in the tests below are worked out for this step of a
// fiftieth of a second.
constexpr float kFrame = 0.02f;
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Constructing a TextOverlay raises onTextOverlayE, and the screen answers by filling a slot at
// once, so slots can be read without a frame. Frames are needed only to move, fade and free the
// texts.
class UITextOverlayTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Object& camObj = engine::Object::Create("BattleCamera");
        // A main camera looking down at the origin is needed before any text is made, because
        // world points are turned into screen positions through it.
        camObj.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
        camObj.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        camera = &camObj.AddComponent<engine::Camera>();
        camera->isMain = true;
        engine::Canvas& canvas = UiKit::MakeCanvas("BattleCanvas", nullptr, -1);
        BattleReportAssets::BuildWorldOverlays(canvas.GetTransform());
        Step(kFrame);
        screen = UITextOverlay::instance.Get();
        ASSERT_NE(screen, nullptr);
    }

    int Slots() const { return static_cast<int>(screen->textOverlayList.size()); }
    // The two lists run in parallel: the same index gives the carrier, which holds position, zoom,
    // fade and the in-use state, and the visible text that belongs to it.
    engine::Text& Carrier(int i) const { return *screen->textOverlayList[i]; }
    engine::Text& Shown(int i) const { return *screen->textOverlayListBG[i]; }
    // A slot counts as taken while its carrier's text is not empty. The visible text cannot be
    // used for this, since it keeps its content after the slot is freed.
    int InUse() const {
        int n = 0;
        for (const auto& t : screen->textOverlayList) n += !t->GetText().empty();
        return n;
    }

    engine::Camera* camera = nullptr;
    UITextOverlay* screen = nullptr;
};

TEST_F(UITextOverlayTest, EveryRecordScattersWithThreeDrawsInItsRanges) {
    std::vector<glm::vec3> seen;
    // The scattered position is known only from the record passed to the event, so it is collected
    // there.
    TextOverlay::onTextOverlayE.Add([&](const TextOverlay& t) { seen.push_back(t.pos); });
    const glm::vec3 p(2.0f, 1.0f, -3.0f);
    for (int i = 0; i < 300; ++i) {
        const engine::Random::State before = engine::Random::GetState();
        TextOverlay(p, "12", 1.0f);
        const engine::Random::State after = engine::Random::GetState();
        // Rewinding to the state before the record and repeating the draws must give the same
        // position and end in the same state. A different number of draws fails the first check, a
        // different order or range the second. The generator ends where the record left it, so
        // each round uses new numbers.
        engine::Random::SetState(before);
        const float x = engine::Random::Range(-0.25f, 0.25f);
        const float y = engine::Random::Range(0.0f, 0.25f);
        const float z = engine::Random::Range(0.0f, 0.25f);
        ASSERT_EQ(engine::Random::GetState(), after) << "three draws, x then y then z";
        ASSERT_EQ(seen.back(), p + glm::vec3(x, y, z));
    }
    // The bounds start inverted so that the first offset sets both. Besides staying inside the
    // ranges, 300 offsets must come near the ends of x and z, which a scatter that is too narrow
    // would not.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& s : seen) {
        lo = glm::min(lo, s - p);
        hi = glm::max(hi, s - p);
    }
    EXPECT_GE(lo.x, -0.25f);
    EXPECT_LE(hi.x, 0.25f);
    EXPECT_LT(lo.x, -0.2f);
    EXPECT_GE(lo.y, 0.0f);
    EXPECT_LE(hi.y, 0.25f);
    EXPECT_GE(lo.z, 0.0f);
    EXPECT_LE(hi.z, 0.25f);
    EXPECT_GT(hi.z, 0.2f);
}

TEST_F(UITextOverlayTest, TheFontSizeIsTheScaledDefaultRoundedHalfToEven) {
    struct Case {
        int base;
        float scale;
        float size;
    };
    // 15 x 1.5 = 22.5 goes to the even 22, where rounding halves up would give 23, and 17 x 1.5 =
    // 25.5 goes to the even 26. 16 x 0.8 = 12.8 is no tie and goes to 13.
    for (const Case c :
         {Case{15, 1.5f, 22}, Case{17, 1.5f, 26}, Case{16, 1.0f, 16}, Case{16, 0.8f, 13}}) {
        screen->defaultFontSize = c.base;
        TextOverlay({0, 0, 0}, "7", kRed, c.scale);
        // No frame passes between the cases, so earlier texts keep their slots and the newest is
        // in the last one taken.
        const int i = InUse() - 1;
        EXPECT_FLOAT_EQ(Carrier(i).FontSize(), c.size) << c.base << " x " << c.scale;
        EXPECT_FLOAT_EQ(Shown(i).FontSize(), c.size);
    }
}

TEST_F(UITextOverlayTest, PlainTextsTakeTheDefaultColourAndColouredTheirOwn) {
    EXPECT_EQ(screen->defaultColor, UiKit::kCream);
    TextOverlay({0, 0, 0}, "Stunned", 1.0f);
    TextOverlay({0, 0, 0}, "-3", kRed, 1.0f);
    EXPECT_EQ(Shown(0).Color(), UiKit::kCream);
    EXPECT_EQ(Shown(1).Color(), kRed);
    EXPECT_EQ(Shown(1).GetText(), "-3");
    EXPECT_EQ(Carrier(1).Color(), glm::vec4(0.0f)) << "the carrier is never seen";
    // The damage colours are the palette's, and its defaults without one.
    auto& palette = engine::Object::Create("Colors").AddComponent<Korvane::ColorManager>();
    // These colours differ from the fallbacks checked further down, so a getter that ignored the
    // palette would fail here.
    palette.hullN = glm::vec4(1.0f, 0.75f, 0.55f, 1.0f);
    palette.shieldP = glm::vec4(0.85f, 0.97f, 1.0f, 1.0f);
    EXPECT_EQ(UITextOverlay::GetColorHullN(), palette.hullN);
    EXPECT_EQ(UITextOverlay::GetColorShieldP(), palette.shieldP);
    engine::Object::Destroy(&palette.GetObject());
    engine::Object::Destroy(&screen->GetObject());
    // The frame lets both removals take effect. The static getters must then answer with neither a
    // palette nor a screen.
    Step(kFrame);
    EXPECT_EQ(UITextOverlay::GetColorHullN(), kRed);
    EXPECT_EQ(UITextOverlay::GetColorHullP(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(UITextOverlay::GetColorShieldN(), glm::vec4(1.0f));
    EXPECT_EQ(UITextOverlay::GetColorShieldP(), glm::vec4(1.0f));
    TextOverlay({0, 0, 0}, "nobody listens", 1.0f);  // dropped quietly
}

TEST_F(UITextOverlayTest, ATextZoomsRisesFadesAndFreesItsSlot) {
    const glm::vec3 at(1.0f, 0.0f, 1.0f);
    TextOverlay(at, "-4", kRed, 1.0f);
    engine::Text& c = Carrier(0);
    engine::CanvasGroup& group = *c.GetObject().GetComponent<engine::CanvasGroup>();
    auto* rect = c.GetObject().GetComponent<engine::RectTransform>();
    EXPECT_TRUE(c.GetObject().ActiveSelf());
    // Frames of 1/50 s: five growing steps to 1.5 times the size (1/12 s), seven shrinking
    // ones back (1/8 s), the whole time opaque.
    float maxScale = 0.0f;
    // The peak falls in the middle of the run, so the largest scale is kept over all 12 frames;
    // the last frame alone would show only the return to 1.
    for (int f = 0; f < 12; ++f) {
        Step(kFrame);
        maxScale = std::max(maxScale, c.GetTransform().LocalScale().x);
    }
    EXPECT_NEAR(maxScale, 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(c.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f) << "opaque for the first half of its life";
    // This brings the text to 0.36 s, partway through its fade. The next run ends at 0.56 s, by
    // which time the slot must be free.
    RunFor(0.12f, kFrame);
    EXPECT_LT(group.Alpha(), 0.6f);
    EXPECT_GT(group.Alpha(), 0.0f);
    // Risen 7.5 units a second above its world point.
    const glm::vec3 pos = rect->LocalPosition();
    EXPECT_GT(pos.y, 0.0f);
    RunFor(0.2f, kFrame);
    EXPECT_EQ(c.GetText(), "");
    EXPECT_FALSE(c.GetObject().ActiveSelf());
    EXPECT_EQ(Shown(0).GetText(), "-4") << "the visible text keeps its last content";
}

TEST_F(UITextOverlayTest, ATextKeepsToItsWorldPointWhileTheCameraMoves) {
    std::vector<glm::vec3> raised;
    TextOverlay::onTextOverlayE.Add([&](const TextOverlay& t) { raised.push_back(t.pos); });
    TextOverlay({0.0f, 0.0f, 0.0f}, "Overwatch", 1.0f);
    auto* rect = Carrier(0).GetObject().GetComponent<engine::RectTransform>();
    Step(kFrame);
    camera->GetTransform().SetPosition({3.0f, 10.0f, -10.0f});
    Step(kFrame);
    // The anchor is the scattered position from the record, not the origin passed in, and it is
    // projected with the camera already moved. A text that kept its first screen position would
    // miss this x.
    const glm::vec3 expected = Korvane_UI::UIMain::GetScreenPos(raised[0], nullptr);
    EXPECT_NEAR(rect->LocalPosition().x, expected.x, 0.01f);
    // Risen in the starting call and in each of the two frames since.
    EXPECT_NEAR(rect->LocalPosition().y - expected.y, 3 * kFrame * 7.5f, 0.01f);
}

TEST_F(UITextOverlayTest, TheEleventhTextAtOnceAddsSlotTenAndFreeSlotsComeFirst) {
    ASSERT_EQ(Slots(), 10);
    EXPECT_EQ(Carrier(9).GetObject().Name(), "Text 9");
    // No frame runs inside the loop, so the first ten texts still hold their slots when the
    // eleventh arrives.
    for (int i = 0; i < 11; ++i) TextOverlay({0, 0, 0}, std::to_string(i), 1.0f);
    ASSERT_EQ(Slots(), 11);
    EXPECT_EQ(Carrier(10).GetObject().Name(), "Text 10");
    EXPECT_EQ(Shown(10).GetText(), "10");
    RunFor(0.6f, kFrame);
    EXPECT_EQ(InUse(), 0);
    for (int i = 0; i < 11; ++i) TextOverlay({0, 0, 0}, "again", 1.0f);
    EXPECT_EQ(Slots(), 11) << "free slots are reused before the pool grows";
    // All eleven slots are taken again here, so one more text has to add a slot.
    TextOverlay({0, 0, 0}, "twelfth", 1.0f);
    EXPECT_EQ(Slots(), 12);
}

TEST_F(UITextOverlayTest, TheSpaceKeyShowsNothingWithoutTheDeveloperSwitch) {
    int raised = 0;
    TextOverlay::onTextOverlayE.Add([&](const TextOverlay&) { ++raised; });
    // A text would make three scatter draws, so the unchanged state confirms that none was built,
    // not just that no event was raised.
    const engine::Random::State before = engine::Random::GetState();
    engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Space, true));
    Step(kFrame);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(engine::Random::GetState(), before) << "the battle's draws are untouched";
}

}  // namespace
}  // namespace Korvane
