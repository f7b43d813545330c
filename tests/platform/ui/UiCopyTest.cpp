/*
 * Checks that Object::Instantiate gives a copied piece of interface its own parts. References
 * between components inside the copied tree must lead to the copy's components, while handlers and
 * hover state stay with the template. Each test builds a template, copies it, then changes or
 * clicks the copy and makes sure that the template did not react. Step runs between the changes
 * and the checks that depend on layout or hover.
 */
#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class UiCopyTest : public UiTest {};

}  // namespace

TEST_F(UiCopyTest, ACopiedRowHasItsOwnButtonTextAndFill) {
    // A list row template: a button with a label and a bar, as list screens clone them.
    RectTransform& row = Panel("Item", nullptr, {100, 100}, {200, 50});
    auto& button = row.GetObject().AddComponent<Button>();
    RectTransform& labelRect = Element("Label", &row.GetTransform(), {0, 0}, {200, 20});
    auto& label = labelRect.GetObject().AddComponent<Text>();
    label.SetText("<b>Kestrel</b>");
    // The graphic sits on a child of the button, which makes it a reference within the tree that
    // the copy has to redirect to its own label.
    button.SetTargetGraphic(&label);
    RectTransform& bar = Element("Bar", &row.GetTransform(), {0, 30}, {200, 10});
    RectTransform& fill = Element("Fill", &bar.GetTransform(), {0, 0}, {200, 10});
    fill.GetObject().AddComponent<Image>();
    auto& slider = bar.GetObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetValue(0.25f);
    int sourceClicks = 0, sliderEvents = 0;
    button.Clicked().Add([&] { ++sourceClicks; });
    // Added after the value was set, so the count starts at zero and any event seen later would
    // come from the copy.
    slider.ValueChanged().Add([&](float) { ++sliderEvents; });
    // The point lies in the row, which covers x 100 to 300 and y 100 to 150, so the button is in
    // its hovered state when it is copied.
    Mouse({150, 120}, false);  // the pointer rests over the template

    Object& copy = Object::Instantiate(row.GetObject(), &canvasObject->GetTransform());
    copy.SetName("Item2");
    // Moved before the next Step, because at the template's position the copy would lie under the
    // resting pointer and could be tinted for that reason.
    copy.GetComponent<RectTransform>()->SetAnchoredPosition({100, 300});
    Step();

    auto* b = copy.GetComponent<Button>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Clicked().Empty()) << "the template's handlers stay with the template";
    Text* copyLabel = copy.GetTransform().Find("Label")->GetObject().GetComponent<Text>();
    EXPECT_EQ(copyLabel->GetText(), "<b>Kestrel</b>");
    // Pointing at the template's label instead would tint the wrong row when the copy is hovered.
    EXPECT_EQ(b->TargetGraphic(), copyLabel);
    EXPECT_EQ(copyLabel->Tint(), glm::vec4(1.0f)) << "the pointer is not over the copy";
    auto* s = copy.GetTransform().Find("Bar")->GetObject().GetComponent<Slider>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Value(), 0.25f);
    EXPECT_EQ(
        s->FillRect(),
        copy.GetTransform().Find("Bar")->Find("Fill")->GetObject().GetComponent<RectTransform>());
    EXPECT_TRUE(s->ValueChanged().Empty());

    int copyClicks = 0;
    b->Clicked().Add([&] { ++copyClicks; });
    // Inside the copy, which now covers y 300 to 350, and well outside the template.
    Mouse({150, 320}, true);
    Mouse({150, 320}, false);
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(sourceClicks, 0);
    // A handler carried over with the copy would count this change, and a shared fill or value
    // would show in the template's slider.
    s->SetValue(0.5f);
    EXPECT_EQ(sliderEvents, 0);
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
}

TEST_F(UiCopyTest, ACopiedListLaysOutItsOwnRows) {
    RectTransform& list = Element("List", nullptr, {0, 0}, {300, 400});
    list.GetObject().AddComponent<VerticalLayoutGroup>();
    RectTransform& first = Panel("Item", &list.GetTransform(), {0, 0}, {300, 40});
    Step();
    for (int i = 2; i <= 4; ++i)
        Object::Instantiate(first.GetObject(), &list.GetTransform())
            .SetName("Item" + std::to_string(i));
    Step();
    // Gives a row's height relative to its anchor. Values fall going down the list, so last minus
    // first is negative, and more so the wider the rows are spread.
    const auto rowY = [](const Object& parent, int i) {
        return parent.GetTransform()
            .Child(i)
            ->GetObject()
            .GetComponent<RectTransform>()
            ->AnchoredPosition()
            .y;
    };
    EXPECT_NE(rowY(list.GetObject(), 0), rowY(list.GetObject(), 3)) << "the rows are stacked";
    Object& copy = Object::Instantiate(list.GetObject(), &canvasObject->GetTransform());
    // Only the copy gets the new spacing. If its group still held the template's rows, the next
    // Step would move those, and the comparison with the recorded positions would fail.
    copy.GetComponent<VerticalLayoutGroup>()->SetSpacing(25.0f);
    std::vector<float> before;
    for (int i = 0; i < 4; ++i) before.push_back(rowY(list.GetObject(), i));
    Step();
    // Checked first because Child(3) is used without a test of its own.
    ASSERT_EQ(copy.GetTransform().ChildCount(), 4);
    EXPECT_EQ(copy.GetTransform().Child(3)->GetObject().Name(), "Item4");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rowY(list.GetObject(), i), before[i]);
    // The spacing spreads the copy's rows further apart than the template list's.
    EXPECT_LT(rowY(copy, 3) - rowY(copy, 0), rowY(list.GetObject(), 3) - rowY(list.GetObject(), 0))
        << "the copy's layout places the copy's own rows";
}
