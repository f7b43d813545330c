#include "UiTestScene.h"
#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/sdl/App.h"
#include "platform/sdl/SdlInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/KorvaneTest.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes each pointer event it hears with the pointer's id, as "down@-1".
class PointerLog : public Component, public PointerReceiver {
public:
    explicit PointerLog(std::vector<std::string>& log)
        : PointerReceiver(PointerEvent::Down | PointerEvent::Up | PointerEvent::Click |
                          PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag),
          log_(log) {}
    void OnPointerDown(PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Add("beginDrag", d); }
    void OnDrag(PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Add("endDrag", d); }

private:
    void Add(const char* what, const PointerEventData& d) {
        log_.push_back(std::string(what) + "@" + std::to_string(d.pointerId));
    }
    std::vector<std::string>& log_;
};

// The interface as the running game has it: its pointer comes from the engine's Input, fed
// with device events the way the backends queue them.
class UiInputTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        Object& root = Object::Create("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        button = &Place("Button", {100, 100}, {200, 50}).GetObject().AddComponent<Button>();
        button->Clicked().Add([this] { ++clicks; });
    }

    // An element with an image, placed by its lower left corner in pixels.
    RectTransform& Place(const std::string& name, glm::vec2 pos, glm::vec2 size) {
        RectTransform& r = PlaceElement(name, canvas->GetTransform(), pos, size);
        r.GetObject().AddComponent<Image>();
        return r;
    }

    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) Input::Queue(e);
        Step();
    }

    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    const glm::vec2 onButton{150, 120};
    const glm::vec2 elsewhere{600, 500};
};

}  // namespace

TEST_F(UiInputTest, MouseClicksReachTheButtonAndTheQueryAnswersWhereThePointerIs) {
    std::vector<std::string> log;
    button->GetObject().AddComponent<PointerLog>(log);
    Frame({InputEvent::MouseMove(elsewhere)});
    EXPECT_FALSE(Input::IsPointerOverUI());
    Frame({InputEvent::MouseMove(onButton)});
    EXPECT_TRUE(Input::IsPointerOverUI());
    Frame({InputEvent::MouseButton(0, true, onButton)});
    EXPECT_TRUE(Input::IsPointerOverUI(0)) << "the mouse's made-up touch is over the button too";
    Frame({InputEvent::MouseButton(0, false, onButton)});
    EXPECT_EQ(clicks, 1);
    // A quick tap, pressed and let go within one frame, is still a click.
    Frame(
        {InputEvent::MouseButton(0, true, onButton), InputEvent::MouseButton(0, false, onButton)});
    Frame();
    EXPECT_EQ(clicks, 2);
    // A press that leaves the button before its release clicks nothing.
    Frame({InputEvent::MouseButton(0, true, onButton)});
    Frame({InputEvent::MouseButton(0, false, elsewhere)});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(Input::IsPointerOverUI());
    EXPECT_EQ(log, (std::vector<std::string>{"down@-1", "up@-1", "click@-1", "down@-1", "up@-1",
                                             "click@-1", "down@-1", "up@-1"}));
}

TEST_F(UiInputTest, AnAlphaGroupWithoutPointerHitsHidesTheButtonFromPointerAndQuery) {
    auto& group = button->GetObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Frame({InputEvent::MouseMove(onButton)});
    EXPECT_FALSE(Input::IsPointerOverUI());
    Frame({InputEvent::MouseButton(0, true, onButton)});
    Frame({InputEvent::MouseButton(0, false, onButton)});
    EXPECT_EQ(clicks, 0);
    group.SetBlocksRaycasts(true);
    EXPECT_TRUE(Input::IsPointerOverUI());
}

TEST_F(UiInputTest, AMouseDragReachesTheInterfaceOnceNotAgainAsATouch) {
    std::vector<std::string> log;
    Place("Handle", {400, 400}, {100, 100}).GetObject().AddComponent<PointerLog>(log);
    Frame({InputEvent::MouseMove({420, 420})});
    Frame({InputEvent::MouseButton(0, true, {420, 420})});
    for (float x : {440.0f, 470.0f, 520.0f, 560.0f}) {
        Frame({InputEvent::MouseMove({x, 430})});
        ASSERT_EQ(Input::TouchCount(), 1) << "the drag is also a touch for the touch readers";
        EXPECT_TRUE(Input::GetTouch(0).fromMouse);
    }
    Frame({InputEvent::MouseButton(0, false, {560, 430})});
    Frame();
    const std::vector<std::string> want = {"down@-1", "beginDrag@-1", "drag@-1", "drag@-1",
                                           "drag@-1", "drag@-1",      "up@-1",   "endDrag@-1"};
    EXPECT_EQ(log, want);
}

TEST_F(UiInputTest, ARealFingerClicksOnceEvenWithTheMouseEventsMadeFromIt) {
    std::vector<std::string> log;
    button->GetObject().AddComponent<PointerLog>(log);
    // SDL sends a made-up mouse press and release with every finger; the interface takes the
    // finger only.
    Frame({InputEvent::TouchDown(71, onButton), InputEvent::MouseButton(0, true, onButton)});
    EXPECT_TRUE(Input::IsPointerOverUI(0)) << "the finger over the button";
    EXPECT_FALSE(Input::IsPointerOverUI(1)) << "no such finger";
    Frame({InputEvent::TouchUp(71, onButton), InputEvent::MouseButton(0, false, onButton)});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"down@0", "up@0", "click@0"}));
    // A finger elsewhere is not over the interface; a tap within one frame still clicks.
    Frame({InputEvent::TouchDown(72, elsewhere)});
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    Frame({InputEvent::TouchUp(72, elsewhere)});
    Frame({InputEvent::TouchDown(73, onButton), InputEvent::TouchUp(73, onButton)});
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputTest, OnlyTheFirstFingerWorksTheInterface) {
    std::vector<std::string> log;
    button->GetObject().AddComponent<PointerLog>(log);
    Frame({InputEvent::TouchDown(1, elsewhere)});
    Frame({InputEvent::TouchDown(2, onButton)});
    Frame({InputEvent::TouchUp(2, onButton)});
    EXPECT_EQ(clicks, 0) << "a second finger while the first is down";
    Frame({InputEvent::TouchUp(1, elsewhere)});
    Frame({InputEvent::TouchDown(3, onButton)});
    Frame({InputEvent::TouchUp(3, onButton)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"down@0", "up@0", "click@0"}));
}

TEST_F(UiInputTest, TypedTextAndEditingKeysFromInputEditATextField) {
    RectTransform& r = Place("Name", {100, 300}, {300, 40});
    auto& field = r.GetObject().AddComponent<InputField>();
    Object& label = Object::Create("Text", &r.GetTransform());
    label.AddComponent<RectTransform>();
    field.SetTextComponent(&label.AddComponent<Text>());
    field.SetText("Atlas");
    std::vector<std::string> ended;
    field.EditingEnded().Add([&](const std::string& s) { ended.push_back(s); });
    Frame({InputEvent::MouseButton(0, true, {150, 320})});
    Frame({InputEvent::MouseButton(0, false, {150, 320})});
    ASSERT_TRUE(field.IsFocused());
    Frame({InputEvent::Typed(" Mk")});
    Frame({InputEvent::Key(KeyCode::Backspace, true)});
    Frame({InputEvent::Key(KeyCode::Backspace, false), InputEvent::Key(KeyCode::Home, true)});
    Frame({InputEvent::Key(KeyCode::Home, false), InputEvent::Typed("II")});
    EXPECT_EQ(field.GetText(), "IIAtlas M");
    Frame({InputEvent::Key(KeyCode::KeypadEnter, true)});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"IIAtlas M"}));
}

// The SDL backend drops the system's key repeats (a held game key fires once), so a text field
// repeats its held editing keys itself: held for a second, Backspace takes several characters.
TEST_F(UiInputTest, HeldEditingKeysRepeatInAFocusedFieldWhileGameKeysFireOnce) {
    RectTransform& r = Place("Name", {100, 300}, {300, 40});
    auto& field = r.GetObject().AddComponent<InputField>();
    Object& label = Object::Create("Text", &r.GetTransform());
    label.AddComponent<RectTransform>();
    field.SetTextComponent(&label.AddComponent<Text>());
    Frame({InputEvent::MouseButton(0, true, {150, 320})});
    Frame({InputEvent::MouseButton(0, false, {150, 320})});
    ASSERT_TRUE(field.IsFocused());

    struct Case {
        KeyCode key;
        float held;         // seconds
        std::string text;   // before
        int caret;          // before, in characters (the end when -1)
        std::string after;  // text after the release
        int caretAfter;
    };
    // At 60 frames a second: the press, then a repeat every 0.05 s after the first 0.5 s.
    const Case cases[] = {
        {KeyCode::Backspace, 0.1f, "Ironclad Mk II", -1, "Ironclad Mk I", 13},
        {KeyCode::Backspace, 1.0f, "Ironclad Mk II", -1, "Iro", 3},
        {KeyCode::LeftArrow, 1.0f, "Ironclad Mk II", -1, "Ironclad Mk II", 3},
        {KeyCode::Delete, 1.0f, "Ironclad Mk II", 0, " II", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(static_cast<int>(c.key)));
        field.SetText(c.text);
        Frame({InputEvent::Key(KeyCode::End, true)});
        Frame({InputEvent::Key(KeyCode::End, false)});
        for (int i = 0; c.caret >= 0 && i < static_cast<int>(c.text.size()) - c.caret; ++i) {
            Frame({InputEvent::Key(KeyCode::LeftArrow, true)});
            Frame({InputEvent::Key(KeyCode::LeftArrow, false)});
        }
        Frame({InputEvent::Key(c.key, true)});
        // The press frame counts as the first 1/60 s of holding.
        const int frames = static_cast<int>(c.held * 60.0f + 0.5f) - 1;
        for (int i = 0; i < frames; ++i) Frame();
        Frame({InputEvent::Key(c.key, false)});
        RunFor(0.6f);  // let go: nothing more happens
        EXPECT_EQ(field.GetText(), c.after);
        EXPECT_EQ(field.CaretPosition(), c.caretAfter);
    }

    // A game key held as long fires once; the system's repeats never reach Input.
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_SPACE;
    down.key.keysym.sym = SDLK_SPACE;
    int fired = 0;
    SdlInput::Handle(down);
    Step();
    fired += Input::GetKeyDown(KeyCode::Space);
    down.key.repeat = 1;
    for (int i = 0; i < 30; ++i) {
        SdlInput::Handle(down);
        Step();
        fired += Input::GetKeyDown(KeyCode::Space);
    }
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(UiInputTest, WindowPointsAreScaledToDrawablePixels) {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!App::Open({"Korvane tests", 1280, 720})) GTEST_SKIP() << "no window";
    int ww = 0, wh = 0;
    SDL_GetWindowSize(App::Window(), &ww, &wh);
    // A high-density display: twice as many drawable pixels as window points each way.
    Screen::SetDrawableSize(2 * ww, 2 * wh);
    button->GetObject().GetComponent<RectTransform>()->SetAnchoredPosition({200, 200});
    Step();
    // Window point (150, wh - 125), y down, is drawable pixel (300, 250), y up: on the button
    // (pixels 200 to 400 across, 200 to 250 up), which the unscaled point would miss.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 150;
    e.motion.y = wh - 124;
    SdlInput::Handle(e);
    Step();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(300, 248));
    EXPECT_TRUE(Input::IsPointerOverUI());
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.x = 150;
        b.button.y = wh - 124;
        SdlInput::Handle(b);
        Step();
    }
    EXPECT_EQ(clicks, 1);
}
