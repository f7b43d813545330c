/*
 * Puts buttons, clones, the tooltip, stat bars and drag and drop through injected pointer input
 * and checks what the player would hear and see. WidgetTest supplies an AudioManager with named
 * clips and a button element with the child names the wrappers look for; TooltipTest and DragTest
 * add the interface root and a set of drop zones. Sounds are read back as clip names from the
 * audio history, and delegates write their calls into a list, so both order and number are
 * compared. Several widgets finish their work some frames later, so the number of steps between
 * checks is part of what is tested.
 */
#include "ScreenFixture.h"

#include "assets/InterfaceRoot.h"
#include "presentation/AudioManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIDragNDrop.h"
#include "ui/framework/UIDropZone.h"
#include "ui/framework/UIItemCallback.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UIStatsItem.h"
#include "ui/framework/UITooltip.h"
#include "ui/framework/UIUtility.h"

#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace Korvane_UI;

engine::AudioClipPtr Clip(const std::string& name) {
    // The tests compare clips by name only, so one short constant sound serves for all of them.
    return engine::AudioClip::FromSamples(name, std::vector<float>(10, 0.5f), 1, 100);
}

class WidgetTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Object& audio = engine::Object::Create("AudioManager");
        auto& am = audio.AddComponent<Korvane::AudioManager>();
        am.hoverButton = Clip("hover");
        am.pressButton = Clip("press");
        am.warning = Clip("warning");
        // Gives the manager its first frame; the history is cleared after it, so nothing played
        // during the set-up counts in a test.
        Step();
        engine::Audio::ClearHistory();
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : engine::Audio::History()) out.push_back(p.clip);
        return out;
    }
    // A button element with a label and the marks a button may have.
    engine::Object& ButtonElement(const std::string& name, glm::vec2 pos) {
        engine::RectTransform& r = Panel(name, nullptr, pos, {160, 40});
        r.GetObject().AddComponent<engine::Button>();
        // UIButton finds its parts by these child names. There is deliberately no "Image" child,
        // so a wrapper of this element has no icon.
        for (const char* child : {"Text", "HoverHighlight", "DisableHighlight", "Highlight"}) {
            engine::RectTransform& c = Element(child, &r.GetTransform(), {0, 0}, {160, 40});
            // The children cover the whole button. As raycast targets they would take the pointer
            // in place of the panel that carries the button.
            if (std::string(child) == "Text")
                c.GetObject().AddComponent<engine::Text>().SetRaycastTarget(false);
            else
                c.GetObject().AddComponent<engine::Image>().SetRaycastTarget(false);
        }
        return r.GetObject();
    }
    void Click(glm::vec2 at) {
        // The first call brings the pointer over the element with the button up, so the enter
        // comes in a frame before the press.
        Mouse(at, false);
        Mouse(at, true);
        Mouse(at, false);
    }
};

TEST_F(WidgetTest, SoundsFollowTheInteractableFlagWhileDelegatesAlwaysRun) {
    struct Case {
        const char* what;
        bool isButton;
        bool interactable;
        std::vector<std::string> sounds;
    };
    // Cues need both a Button component that the wrapper knows and its interactable flag. The
    // delegates depend on neither, so a screen that must ignore a disabled button has to check
    // that itself.
    const std::vector<Case> cases = {
        {"enabled button", true, true, {"hover", "press"}},
        {"disabled button", true, false, {}},
        {"plain element", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& obj = ButtonElement("Button", {100, 100});
        obj.GetComponent<engine::Button>()->SetInteractable(c.interactable);
        std::vector<std::string> calls;
        // The list is captured by reference and outlives the object, which is destroyed at the end
        // of each pass; the word is captured by value because the outer lambda's parameter is gone
        // by the time the delegate runs.
        auto note = [&calls](const char* what) {
            return [&calls, what](engine::Object*) { calls.push_back(what); };
        };
        auto noteId = [&calls](const char* what) {
            return [&calls, what](engine::Object*, int) { calls.push_back(what); };
        };
        UIObject plain(&obj);
        UIButton button(&obj);
        // Both wrappers refer to the same object, but only the chosen one sets callbacks, so the
        // pointer events reach a single set of delegates.
        UIObject& wrapper = c.isButton ? static_cast<UIObject&>(button) : plain;
        wrapper.SetCallback(note("enter"), note("exit"), noteId("down"), noteId("up"));
        Click({150, 120});
        // Moving far off the button brings the exit. Neither it nor the release has a cue, so the
        // expected sounds stop at "press".
        Mouse({900, 600}, false);
        EXPECT_EQ(Played(), c.sounds);
        EXPECT_EQ(calls, (std::vector<std::string>{"enter", "down", "up", "exit"}));
        engine::Audio::ClearHistory();
        // Destroyed at once and not at the end of the frame, since the next case puts its button
        // in the same place and the old one could take its clicks.
        engine::Object::DestroyNow(&obj);
    }
}

TEST_F(WidgetTest, AReceiverIsReusedAndCustomSoundsSetBeforeItsCreationStay) {
    engine::Object& obj = ButtonElement("Button", {100, 100});
    // While the object is inactive its receiver is not created yet, so the cues below are set
    // before the point where the default ones would be filled in.
    obj.SetActive(false);
    UIButton button(&obj);
    int first = 0, second = 0;
    button.SetCallback(
        nullptr, nullptr, [&](engine::Object*, int) { ++first; }, nullptr);
    button.SetSound(Clip("custom"), Clip("customPress"));
    button.SetCallback(
        nullptr, nullptr, [&](engine::Object*, int) { ++second; }, nullptr);
    // The second SetCallback found the receiver of the first and replaced its delegates. With two
    // receivers each click would run both and count first up as well.
    EXPECT_EQ(obj.GetComponents<UIItemCallback>().size(), 1u);
    obj.SetActive(true);  // the receiver is created now, and keeps the custom cues
    Click({150, 120});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"custom", "customPress"}));
}

TEST_F(WidgetTest, ShowingAButtonClearsItsHoverAndDisabledMarks) {
    engine::Object& obj = ButtonElement("Button", {100, 100});
    UIButton button(&obj);
    ASSERT_TRUE(button.imgHoverHighlight && button.imgDisHighlight && button.imgHighlight);
    EXPECT_TRUE(button.label);
    EXPECT_FALSE(button.imgIcon);  // no "Image" child
    button.SetActive(false);
    // Hiding leaves the marks as they are; the clean-up belongs to showing. A button hidden under
    // the pointer would otherwise come back still looking hovered.
    EXPECT_TRUE(button.imgHoverHighlight->IsEnabled());
    button.SetActive(true);
    EXPECT_FALSE(button.imgHoverHighlight->IsEnabled());
    EXPECT_FALSE(button.imgDisHighlight->IsEnabled());
    // The plain highlight is not cleared with the other two, so a mark set by the screen, such as
    // a selected entry, survives hiding and showing.
    EXPECT_TRUE(button.imgHighlight->IsEnabled());
}

// A refused button looks refused: its label is dimmed over whatever colour the screen gave it,
// and shows that colour again when the button takes presses again.
TEST_F(WidgetTest, ARefusedButtonDimsItsLabelAndKeepsItsColour) {
    engine::Object& obj = ButtonElement("Button", {100, 100});
    UIButton button(&obj);
    ASSERT_TRUE(button.button && button.label);
    const glm::vec4 gold{1.0f, 0.8f, 0.3f, 1.0f};
    button.label->SetColor(gold);
    button.SetInteractable(false);
    EXPECT_FALSE(button.button->Interactable());
    // The dimming is a tint multiplied with the colour, not a change of the colour itself. Gold
    // has red 1.0, so the red seen on screen falls below 0.6 while Color still returns gold.
    EXPECT_LT(button.label->Tint().r * gold.r, 0.6f);
    EXPECT_EQ(button.label->Color(), gold);
    button.SetInteractable(true);
    EXPECT_TRUE(button.button->Interactable());
    // A tint of all ones leaves the colour unchanged, so nothing has to be remembered and
    // restored.
    EXPECT_EQ(button.label->Tint(), glm::vec4(1.0f));
    EXPECT_EQ(button.label->Color(), gold);
}

TEST_F(WidgetTest, ClonesAreWholeCopiesOfTheTemplateAsItStands) {
    engine::Object& tpl = ButtonElement("Row", {100, 100});
    // A scale other than one tells the two ways of cloning apart: UIButton::Clone keeps it, while
    // UIUtility::Clone below sets it back to one.
    tpl.GetTransform().SetLocalScale({2, 2, 1});
    // Changed at run time: a new child and a new label text.
    Element("Badge", &tpl.GetTransform(), {0, 0}, {10, 10})
        .GetObject()
        .AddComponent<engine::Image>();
    // The wrapper is a temporary, but the text it changes belongs to the template's own component,
    // so the clone must show it.
    UIButton(&tpl).label->SetText("changed");

    UIButton kept = UIButton::Clone(tpl, "Row2", {0, -50, 0});
    EXPECT_EQ(kept.rootObj->Name(), "Row2");
    EXPECT_EQ(kept.rootObj->GetTransform().LocalScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(kept.rootT->Parent(), tpl.GetTransform().Parent());
    EXPECT_EQ(kept.label->GetText(), "changed");
    // The copy has a label of its own; if it pointed at the template's, a text set on one row
    // would appear on the other.
    EXPECT_NE(kept.label.Get(), UIButton(&tpl).label.Get());
    EXPECT_NE(kept.rootObj->GetTransform().Find("Badge"), nullptr);
    // The vector passed to Clone is an offset from the template's place, not a position, so rows
    // can be laid out by adding a step for each.
    EXPECT_NEAR(kept.rectT->LocalPosition().y - UIButton(&tpl).rectT->LocalPosition().y, -50.0f,
                1e-4f);

    engine::Object& reset = UIUtility::Clone(tpl, "", {0, 0, 0});
    EXPECT_EQ(reset.Name(), "Row");
    EXPECT_EQ(reset.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(UIObject::Clone(tpl, "", {}).rootObj->Name(), "Row");
}

class TooltipTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Builds the real interface root, so the tooltip and the stat bar template are tested with
        // the sizes and children the game gives them.
        made = Korvane::InterfaceRoot::Build(nullptr, false);
        Step();
    }
    engine::RectTransform& TipRect() const { return *made.tooltip->rectT; }
    Korvane::InterfaceRoot::Made made;
};

TEST_F(TooltipTest, TheTooltipShowsOnTheThirdFrameSizedToItsText) {
    ASSERT_TRUE(UITooltip::instance);
    EXPECT_FALSE(made.tooltip->GetObject().ActiveSelf());
    struct Case {
        std::string text;
        bool tall;
    };
    const std::vector<Case> cases = {{"One line", false},
                                     {"Line one\nline two\nline three\nline four", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Corner 3 of the tooltip is to lie at the point (400, 300) plus the offset (0, 0.5), with
        // a width of 350.
        UITooltip::Show(c.text, {400, 300, 0}, 3, {0, 0.5f, 0}, nullptr, 350);
        EXPECT_TRUE(made.tooltip->GetObject().ActiveSelf());
        // The object is active from the start, since its text must be laid out before its height
        // is known, but it stays transparent until then. In the second pass the tooltip was
        // already visible, and Show hides it again in the same way.
        EXPECT_EQ(made.tooltip->canvasGroup->Alpha(), 0.0f);
        Step();
        EXPECT_EQ(made.tooltip->canvasGroup->Alpha(), 0.0f);
        Step();
        EXPECT_EQ(made.tooltip->canvasGroup->Alpha(), 1.0f);
        const float label = made.tooltip->labelRectT->Size().y;
        EXPECT_EQ(label > 60.0f, c.tall);
        // The height follows the label, with a margin of 20 for a low text and 25 for a tall one;
        // the width stays as asked for.
        EXPECT_FLOAT_EQ(TipRect().Size().y, label + (c.tall ? 25.0f : 20.0f));
        EXPECT_FLOAT_EQ(TipRect().Size().x, 350.0f);
        // Corner 3: the tooltip's bottom right corner half a unit above the point.
        const glm::vec3 corner = TipRect().WorldCorner(3);
        EXPECT_NEAR(corner.x, 400.0f, 1e-3f);
        EXPECT_NEAR(corner.y, 300.5f, 1e-3f);
    }
    // A click on its close button closes it at once.
    const engine::UiRect close = made.tooltip->GetTransform()
                                     .Find("ButtonClose")
                                     ->GetObject()
                                     .GetComponent<engine::RectTransform>()
                                     ->ScreenBounds();
    // The button is clicked at the centre of its bounds on the screen, so this also proves that
    // nothing in the tooltip covers it.
    Click({close.x + close.width / 2, close.y + close.height / 2});
    EXPECT_FALSE(made.tooltip->GetObject().ActiveSelf());
    EXPECT_EQ(made.tooltip->canvasGroup->Alpha(), 0.0f);
    UITooltip::Show("Again", {400, 300, 0}, 0, {}, nullptr, 200);
    // Hide comes in the same frame as Show, before the tooltip has become visible.
    UITooltip::Hide();
    EXPECT_FALSE(made.tooltip->GetObject().ActiveSelf());
}

TEST_F(TooltipTest, StatBarsShowValuesAndPreviewGainsAndLosses) {
    engine::Object& bar = UI::Clone(*made.statBar, "Hull", {});
    bar.SetActive(true);
    UIStatsItem stat(&bar);
    ASSERT_TRUE(stat.slider1 && stat.slider2 && stat.label);
    const glm::vec4 main = stat.defaultColor;

    // Zero is shown as a dash, not as the digit, and leaves the bar empty.
    stat.ShowValue(0);
    EXPECT_EQ(stat.label->GetText(), "-");
    EXPECT_EQ(stat.slider1->Value(), 0.0f);

    struct Case {
        float shown;
        int preview;
        std::string label;
        float bar1, bar2;
        bool previewShown;
        glm::vec4 previewColour;
    };
    // A bar's value is the number divided by 100. The first bar shows the smaller of the two
    // values and the second the larger: going from 60 to 80 gives 0.6 and 0.8, going from 60 to 35
    // gives 0.35 and 0.6, so the coloured piece between them is the gain or the loss. With equal
    // values there is no preview.
    const std::vector<Case> cases = {
        {60, 80, "<color=#40ff40ff>80</color>", 0.6f, 0.8f, true, stat.colorPositive},
        {60, 35, "<color=#ff4040ff>35</color>", 0.35f, 0.6f, true, stat.colorNegative},
        {60, 60, "60", 0.6f, 0.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview);
        stat.ShowValue(c.shown);
        stat.ShowDifference(c.preview);
        EXPECT_EQ(stat.label->GetText(), c.label);
        EXPECT_NEAR(stat.slider1->Value(), c.bar1, 1e-5f);
        EXPECT_EQ(stat.slider2->GetObject().ActiveSelf(), c.previewShown);
        EXPECT_EQ(stat.HasDifference(c.preview), c.previewShown);
        // Without a preview the second bar is hidden and its value means nothing, so the case ends
        // here.
        if (!c.previewShown) continue;
        EXPECT_NEAR(stat.slider2->Value(), c.bar2, 1e-5f);
        EXPECT_EQ(stat.imgSlider2->Color(), c.previewColour);
        stat.ClearDifference();
        EXPECT_FALSE(stat.slider2->GetObject().ActiveSelf());
        // Clearing must bring back the colour from before the preview as well as the plain number,
        // or the bar would keep the look of a change that was not made.
        EXPECT_EQ(stat.imgSlider1->Color(), main);
        EXPECT_EQ(stat.label->GetText(), "60");
    }
}

// A list with two cards and a zone that takes them, a zone that refuses, on a drag layer.
class DragTest : public WidgetTest {
protected:
    engine::RectTransform& Zone(const std::string& name, glm::vec2 pos) {
        engine::RectTransform& z = Panel(name, &lists->GetTransform(), pos, {500, 80});
        auto& layout = z.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetSpacing(10);
        // The layout places the children but leaves their widths alone, so each card keeps its 60
        // units.
        layout.SetChildControlWidth(false);
        layout.SetChildForceExpandWidth(false);
        engine::RectTransform& mark = Panel("HoverHighlight", &z.GetTransform(), {0, 0}, {500, 80});
        // The mark spans the whole zone, so it must neither catch the pointer nor take a slot in
        // the row. It still counts as a child, which matters for the drop index.
        mark.GetObject().GetComponent<engine::Image>()->SetRaycastTarget(false);
        mark.GetObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        // The place holder does take part in the layout: moved among the cards, it opens a gap
        // where the drop would land.
        Panel("HoverDummy", &z.GetTransform(), {0, 0}, {60, 60});
        return z;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        // The interface scale of a 1280 x 720 screen, and the drag layer where the game puts it.
        canvas->SetScaleFactor(1.0f / UIMain::GetScaleFactor());
        lists = &Element("Lists", nullptr, {0, 0}, {1600, 900});
        layer = &Element("DragLayer", nullptr, {800, 500}, {0, 0});
        source = &Zone("Source", {100, 500});
        target = &Zone("Target", {100, 300});
        refusing = &Zone("Refusing", {100, 100});
        // With the mark, the place holder and these two cards the target has four children, hence
        // the index 4 for a drop at its end.
        for (const char* name : {"A", "B"}) {
            engine::RectTransform& card = Panel(name, &target->GetTransform(), {0, 0}, {60, 60});
            (void)card;
        }
        cardT = &Panel("Card", &source->GetTransform(), {0, 0}, {60, 60});
        UIObject card(cardT->GetObjectRef().Get());
        card.SetDragNDrop([this](engine::Object*, int) { log.push_back("begin"); }, nullptr,
                          [this](engine::Object*, engine::PointerEventData*, int idx) {
                              log.push_back("end " + std::to_string(idx));
                          },
                          &layer->GetTransform());
        // The wrapper is a local and goes away with this function, so the tests keep the
        // component's own pointer to watch the card's visibility.
        cardGroup = card.canvasG.Get();
        UIObject(&target->GetObject())
            .SetDropZone(
                [this](engine::Object* z, engine::PointerEventData*, int idx) {
                    log.push_back("drop " + z->Name() + " " + std::to_string(idx));
                },
                nullptr);
        UIObject(&refusing->GetObject())
            .SetDropZone(
                [this](engine::Object* z, engine::PointerEventData*, int idx) {
                    log.push_back("drop " + z->Name() + " " + std::to_string(idx));
                },
                [](engine::Object*) { return false; });
        // The first frames let the layout place the cards and the zones hide their marks before a
        // test reads any bounds.
        Step();
        Step();
    }
    glm::vec2 Centre(const engine::RectTransform& r) const {
        const engine::UiRect b = r.ScreenBounds();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Inside the zone, right of every child.
    glm::vec2 RightEnd(const engine::RectTransform& r) const {
        // The point lies 10 units inside the right edge, far from the 60 unit children that line
        // up from the other side.
        const engine::UiRect b = r.ScreenBounds();
        return {b.x + b.width - 10, b.y + b.height / 2};
    }
    void DragTo(glm::vec2 to) {
        // The start is taken before the press, because the card moves with the pointer once the
        // drag begins.
        const glm::vec2 from = Centre(*cardT);
        Mouse(from, false);
        Mouse(from, true);
        // Eight small moves with the button held make a drag that passes over what lies between,
        // and the last one, 8/8, ends on the goal. The button stays down, so the test chooses
        // where to let go.
        for (int i = 1; i <= 8; ++i) Mouse(from + (to - from) * (i / 8.0f), true);
    }
    engine::RectTransform* lists = nullptr;
    engine::RectTransform* layer = nullptr;
    engine::RectTransform* source = nullptr;
    engine::RectTransform* target = nullptr;
    engine::RectTransform* refusing = nullptr;
    engine::RectTransform* cardT = nullptr;
    engine::CanvasGroup* cardGroup = nullptr;
    std::vector<std::string> log;
};

TEST_F(DragTest, DropsLandWhereThePlaceHolderStandsAndTheCardReturnsTwoFramesLater) {
    UIDropZone* zone = target->GetObject().GetComponent<UIDropZone>();
    engine::Object* highlight = &target->GetTransform().Find("HoverHighlight")->GetObject();
    engine::Transform* dummy = target->GetTransform().Find("HoverDummy");
    EXPECT_FALSE(highlight->ActiveSelf());
    // Over the zone, right of every child.
    DragTo(RightEnd(*target));
    // During the drag the card hangs under the layer, outside its list's layout and drawn above
    // the zones.
    EXPECT_EQ(cardT->GetTransform().Parent(), &layer->GetTransform());
    // The card lies under the pointer all the time. If it blocked raycasts, the zone below would
    // not notice it.
    EXPECT_FALSE(cardGroup->BlocksRaycasts());
    EXPECT_TRUE(highlight->ActiveSelf());
    EXPECT_TRUE(dummy->GetObject().ActiveSelf());
    // The next index equals the number of children, that is after the last one, and the place
    // holder itself moves to the last position, index 3 of 4.
    EXPECT_EQ(zone->nextDropIdx, target->GetTransform().ChildCount());
    EXPECT_EQ(dummy->SiblingIndex(), target->GetTransform().ChildCount() - 1);
    Mouse(RightEnd(*target), false);
    // The drop is reported before the end, so the end delegate can rely on what the drop has
    // already changed.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drop Target 4", "end 0"}));
    // The card goes back to its old parent even after an accepted drop. Moving the item for real
    // is the work of the drop delegate, which here only writes to the log.
    EXPECT_EQ(cardT->GetTransform().Parent(), &source->GetTransform());
    EXPECT_FALSE(highlight->ActiveSelf());
    // The returned card stays transparent until the second step, so it is not seen out of place
    // before its list is laid out again.
    EXPECT_EQ(cardGroup->Alpha(), 0.0f);
    Step();
    EXPECT_EQ(cardGroup->Alpha(), 0.0f);
    Step();
    EXPECT_EQ(cardGroup->Alpha(), 1.0f);
}

TEST_F(DragTest, ARefusingZoneShowsNothingButStillHearsTheDrop) {
    DragTo(Centre(*refusing));
    EXPECT_FALSE(refusing->GetTransform().Find("HoverHighlight")->GetObject().ActiveSelf());
    // A zone whose check returns false is not entered on the card as its zone, so no mark and no
    // gap appear there.
    EXPECT_FALSE(cardT->GetObject().GetComponent<UIDragNDrop>()->dropZone);
    Mouse(Centre(*refusing), false);
    // The drop delegate runs all the same, so a zone that refuses a card while hovering has to
    // refuse it again in its drop delegate.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drop Refusing 0", "end 0"}));
}

TEST_F(DragTest, LeavingAZoneOrDroppingOutsideCallsOnlyTheEnd) {
    DragTo(RightEnd(*target));
    // Several frames at a point outside the zones give the target time to see the pointer leave
    // and take its mark and place holder away.
    for (int i = 0; i < 4; ++i) Mouse({1100, 650}, true);
    EXPECT_FALSE(target->GetTransform().Find("HoverHighlight")->GetObject().ActiveSelf());
    EXPECT_FALSE(target->GetTransform().Find("HoverDummy")->GetObject().ActiveSelf());
    EXPECT_FALSE(cardT->GetObject().GetComponent<UIDragNDrop>()->dropZone);
    Mouse({1100, 650}, false);
    // The zone was forgotten on leaving, so the release has nobody to report a drop to; the end
    // still comes, and a screen can rely on it to close each drag.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end 0"}));
    EXPECT_EQ(cardT->GetTransform().Parent(), &source->GetTransform());
}

}  // namespace
