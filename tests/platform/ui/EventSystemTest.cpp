/*
 * Checks how pointer input turns into events on interface elements: which element is hit, who
 * hears the events, in what order, and how controls look and react. Tests place elements, feed
 * mouse or touch states frame by frame, and compare the shared log that the EventRecorder
 * components fill. Some ask EventSystem directly for the topmost hit, without running a frame in
 * between. The last test also counts hit tests and hit walks, to show that a resting pointer costs
 * no new search while nothing relevant changes.
 */
#include "EventRecorder.h"
#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// A new fixture is made for each test, so the log starts empty every time. Recorders are handed a
// reference to it.
class EventSystemTest : public UiTest {
protected:
    std::vector<std::string> log;

    // The log without the movement events of a drag, which depend on the frame count.
    std::vector<std::string> Filtered() const {
        std::vector<std::string> out;
        // The colon in the pattern matters: "item:drag" is dropped, while "item:beginDrag" and
        // "item:endDrag" do not contain ":drag" and stay.
        for (const auto& e : log)
            if (e.find(":drag") == std::string::npos) out.push_back(e);
        return out;
    }
};

}  // namespace

TEST_F(EventSystemTest, PressAndReleaseOverAnElementGiveDownUpThenClick) {
    RectTransform& b = Panel("Button", nullptr, {100, 100}, {200, 50});
    b.GetObject().AddComponent<EventRecorder>(log, "b");
    // The button covers x 100 to 300 and y 100 to 150. Starting outside at {10, 10} and coming in
    // with the button up keeps the enter apart from the press.
    Mouse({10, 10}, false);
    Mouse({150, 120}, false);
    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    Mouse({10, 10}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "b:down", "b:up", "b:click", "b:exit"}));
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedElementGivesNoClick) {
    RectTransform& b = Panel("Button", nullptr, {100, 100}, {200, 50});
    b.GetObject().AddComponent<EventRecorder>(
        log, "b", PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);
    Mouse({150, 120}, true);
    // The pointer leaves with the button still held. The up event still goes to the element that
    // was pressed, although the pointer is far from it at the release; only the click is withheld.
    Mouse({600, 600}, true);
    Mouse({600, 600}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"b:down", "b:up"}));
}

TEST_F(EventSystemTest, EventsGoToTheNearestParentThatTakesThem) {
    RectTransform& row = Panel("Row", nullptr, {0, 0}, {400, 100});
    row.GetObject().AddComponent<EventRecorder>(
        log, "row", PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);
    // The icon has an image, so it is what the pointer hits at {20, 20}, but it has no receiver.
    // The events therefore climb to the row.
    Panel("Icon", &row.GetTransform(), {10, 10}, {50, 50});
    Mouse({20, 20}, true);
    Mouse({20, 20}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"row:down", "row:up", "row:click"}));
}

TEST_F(EventSystemTest, DropOnAZoneComesBeforeTheEndOfTheDrag) {
    RectTransform& zone = Panel("Zone", nullptr, {500, 100}, {300, 300});
    zone.GetObject().AddComponent<EventRecorder>(log, "zone");
    // The item is made after the zone and so lies above it where the two overlap.
    RectTransform& item = Panel("Item", nullptr, {100, 100}, {100, 100});
    auto& group = item.GetObject().AddComponent<CanvasGroup>();
    auto& rec = item.GetObject().AddComponent<EventRecorder>(log, "item");
    // As a dragged card does: it follows the pointer and lets the zones beneath take the hits.
    rec.onBeginDrag = [&](PointerEventData&) { group.SetBlocksRaycasts(false); };
    Mouse({150, 150}, false);
    Mouse({150, 150}, true);
    // Item and pointer move together, with the pointer always 50 in from the item's left edge. At
    // x = 650 the item spans 600 to 700, inside the zone's 500 to 800, so without the hook above
    // it would cover the zone under the pointer.
    for (float x = 150; x <= 650; x += 50) {
        item.SetAnchoredPosition({x - 50, 100});
        Mouse({x, 150}, true);
    }
    Mouse({650, 150}, false);
    const auto events = Filtered();
    // Gives the place of an entry in the log, or the size of the log when the entry is missing.
    const auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    ASSERT_LT(at("zone:drop"), static_cast<long>(events.size()))
        << ::testing::PrintToString(events);
    // Needed before the order is compared: a missing endDrag would get the log's size as its
    // place, and "drop before endDrag" would then hold without any endDrag.
    ASSERT_LT(at("item:endDrag"), static_cast<long>(events.size()));
    EXPECT_LT(at("item:beginDrag"), at("zone:enter"));
    EXPECT_LT(at("zone:drop"), at("item:endDrag"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "item:click"), 0)
        << "the release over the zone is not a click on the item";
    // The press began on the item, so the zone may hear the pointer enter and the drop, but no
    // down.
    EXPECT_EQ(std::count(events.begin(), events.end(), "zone:down"), 0);
}

TEST_F(EventSystemTest, DropOutsideEveryZoneOnlyEndsTheDrag) {
    RectTransform& item = Panel("Item", nullptr, {100, 100}, {100, 100});
    item.GetObject().AddComponent<EventRecorder>(log, "item");
    Mouse({150, 150}, true);
    // One move of 150 with the button held starts the drag. The item stays where it is, so the
    // release at x = 300 is outside its span of 100 to 200 and over no other element.
    Mouse({300, 150}, true);
    Mouse({300, 150}, false);
    const auto events = Filtered();
    EXPECT_EQ(std::count(events.begin(), events.end(), "item:endDrag"), 1);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.ends_with(":drop"); }),
              0);
}

TEST_F(EventSystemTest, AnAlphaGroupWithoutHitsLetsTheZoneBeneathReceiveThem) {
    RectTransform& zone = Panel("Zone", nullptr, {0, 0}, {400, 400});
    zone.GetObject().AddComponent<EventRecorder>(log, "zone");
    RectTransform& cover = Panel("Cover", nullptr, {0, 0}, {400, 400});
    cover.GetObject().AddComponent<EventRecorder>(log, "cover");
    Panel("Child", &cover.GetTransform(), {10, 10}, {100, 100});
    auto& group = cover.GetObject().AddComponent<CanvasGroup>();

    // Parks the pointer off both elements, so that nothing is logged before the press further
    // down.
    Mouse({1000, 700}, false);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}),
              &cover.GetTransform().Find("Child")->GetObject());
    // The query that follows sees this at once; no frame has to pass between the change and the
    // raycast.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), &zone.GetObject())
        << "the group's children are transparent to hits too";
    // The pointer arrives with the button already down, so the enter and the down come from the
    // same frame, in that order.
    Mouse({50, 50}, true);
    Mouse({50, 50}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"zone:enter", "zone:down", "zone:up", "zone:click"}));

    // With hits back on, the cover is under the pointer again: the zone hears it leave.
    log.clear();
    // The hit is now the child, which has no recorder, so the enter is heard by its parent, the
    // cover. The exit of the old element comes before the enter of the new one.
    group.SetBlocksRaycasts(true);
    Mouse({50, 50}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"zone:exit", "cover:enter"}));
}

TEST_F(EventSystemTest, NonInteractableButtonDeliversRawEventsButNoClick) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        bool clicks;
    };
    // A click needs both the button and its group to be interactable; each of the last two rows
    // turns off just one of them.
    const Case cases[] = {
        {"interactable", true, true, true},
        {"button off", false, true, false},
        {"group off", true, false, false},
    };
    for (const Case& c : cases) {
        log.clear();
        RectTransform& r = Panel(c.name, nullptr, {100, 100}, {200, 50});
        auto& button = r.GetObject().AddComponent<Button>();
        auto& group = r.GetObject().AddComponent<CanvasGroup>();
        // The recorder leaves out Click, so the log must read the same in all three rows. Clicks
        // are counted through the button's own signal instead.
        r.GetObject().AddComponent<EventRecorder>(
            log, "b",
            PointerEvent::Enter | PointerEvent::Exit | PointerEvent::Down | PointerEvent::Up);
        button.SetInteractable(c.buttonInteractable);
        group.SetInteractable(c.groupInteractable);
        int clicks = 0;
        button.Clicked().Add([&] { ++clicks; });
        Mouse({10, 10}, false);
        Mouse({150, 120}, false);
        Mouse({150, 120}, true);
        Mouse({150, 120}, false);
        Mouse({10, 10}, false);
        EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "b:down", "b:up", "b:exit"})) << c.name;
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
        // The next row puts its panel in the same place, so this one has to go first. Its click
        // handler also refers to the counter that ends with this pass of the loop.
        Object::DestroyNow(&r.GetObject());
    }
}

TEST_F(EventSystemTest, RightButtonPressesButDoesNotClickAButton) {
    RectTransform& r = Panel("Button", nullptr, {100, 100}, {200, 50});
    auto& button = r.GetObject().AddComponent<Button>();
    int clicks = 0;
    button.Clicked().Add([&] { ++clicks; });
    // The input is set by hand because the flag passed to Mouse does not say which button is held.
    // Index 1 is the right button.
    input.mouse.position = {150, 120};
    input.mouse.held[1] = true;
    Step();
    input.mouse.held[1] = false;
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, OverInterfaceQueryFollowsThePrimaryPointer) {
    Panel("Panel", nullptr, {0, 0}, {200, 200});
    // The label spans 300 to 500 by 300 to 350, so the pointer at {350, 320} is within its bounds
    // and misses only because the text is no hit target.
    RectTransform& label = Element("Label", nullptr, {300, 300}, {200, 50});
    label.GetObject().AddComponent<Text>().SetRaycastTarget(false);
    Mouse({100, 100}, false);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Mouse({350, 320}, false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "a text that is no hit target is not hit";
    // Without a mouse, the first touch decides.
    input.mouse.present = false;
    // A touch is given as its id, phase and position. The id is what the query takes: 3 is over
    // the panel, while 4 belongs to no touch.
    input.touches = {{3, TouchPhase::Began, {50, 50}}};
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
}

TEST_F(EventSystemTest, TouchPressAndReleaseClickAndLeave) {
    RectTransform& b = Panel("Button", nullptr, {100, 100}, {200, 50});
    b.GetObject().AddComponent<EventRecorder>(log, "b");
    input.mouse.present = false;
    input.touches = {{0, TouchPhase::Began, {150, 120}}};
    Step();
    // The ended touch is still listed for one frame and is gone from the next. The log is compared
    // only at the end, so the order of the events is fixed here but not the frame in which the
    // exit comes.
    input.touches = {{0, TouchPhase::Ended, {150, 120}}};
    Step();
    input.touches.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "b:down", "b:up", "b:click", "b:exit"}));
}

TEST_F(EventSystemTest, HiddenAndDisabledElementsTakeNoHits) {
    RectTransform& under = Panel("Under", nullptr, {0, 0}, {200, 200});
    RectTransform& top = Panel("Top", nullptr, {0, 0}, {200, 200});
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), &top.GetObject());
    top.GetObject().GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), &under.GetObject());
    // Switched back on before the object is hidden, so that the next check can fail or pass only
    // through the object's active state.
    top.GetObject().GetComponent<Image>()->SetEnabled(true);
    top.GetObject().SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), &under.GetObject());
    canvasObject->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), nullptr);
}

TEST_F(EventSystemTest, AnElementDestroyedInItsOwnHandlerEndsThePressQuietly) {
    RectTransform& b = Panel("Button", nullptr, {100, 100}, {200, 50});
    auto& button = b.GetObject().AddComponent<Button>();
    // The handler runs while the release is being delivered, so the event system loses the pressed
    // and hovered element in the middle of its work.
    button.Clicked().Add([&] { Object::DestroyNow(&b.GetObject()); });
    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    // A further frame with the pointer at the same place must get along without the destroyed
    // element. From here on the reference b must not be used.
    Mouse({150, 120}, false);
    EXPECT_EQ(EventSystem::RaycastTopmost({150, 120}), nullptr);
}

// A control's look is worked out every frame from the alpha groups above it and tinted onto
// the graphic of its own object. Each change here comes after a frame that looked, so what was
// found then must not outlast it; undoing it brings the first look back.
TEST_F(EventSystemTest, AControlsLookFollowsEveryChangeOfTheGroupsAboveItAndOfItsGraphic) {
    // The buttons in this test keep their default colors, so a default block holds the tints to
    // expect.
    const Selectable::ColorBlock colors;
    // The button sits in Middle, which sits in Outer, each with a group of its own. Elsewhere
    // stands apart as a second parent to move to. The pointers hold for one case only.
    struct Scene {
        RectTransform* outer;
        CanvasGroup* outerGroup;
        RectTransform* middle;
        CanvasGroup* middleGroup;
        RectTransform* elsewhere;
        Button* button;
    };
    // A case runs setUp, a frame, change, a frame, undo and a last frame. The flag says whether
    // the control must look disabled after the change; the look before it must be the other one.
    struct Case {
        const char* name;
        std::function<void(Scene&)> setUp, change, undo;
        bool disabledThen;
    };
    const auto none = [](Scene&) {};
    // In the last row Middle carries two groups for a while. The undo destroys the last component
    // in its list, which is the group just added, so nothing else may be added to Middle in
    // between.
    const std::vector<Case> cases = {
        {"the outer group turns off", none, [](Scene& s) { s.outerGroup->SetInteractable(false); },
         [](Scene& s) { s.outerGroup->SetInteractable(true); }, true},
        {"the middle group stops ignoring an outer group that is off",
         [](Scene& s) {
             // The outer group is off from the start, but the middle one ignores it, so the
             // control first looks normal and turns disabled only when the ignoring ends.
             s.outerGroup->SetInteractable(false);
             s.middleGroup->SetIgnoreParentGroups(true);
         },
         [](Scene& s) { s.middleGroup->SetIgnoreParentGroups(false); },
         [](Scene& s) { s.middleGroup->SetIgnoreParentGroups(true); }, true},
        {"a middle group that is off is switched off",
         [](Scene& s) { s.middleGroup->SetInteractable(false); },
         [](Scene& s) { s.middleGroup->SetEnabled(false); },
         [](Scene& s) { s.middleGroup->SetEnabled(true); }, false},
        {"the control moves under a parent that is off",
         [](Scene& s) {
             // The group is off before the button moves there, so the change of parent alone must
             // bring the new look.
             s.elsewhere->GetObject().AddComponent<CanvasGroup>().SetInteractable(false);
         },
         [](Scene& s) { s.button->GetTransform().SetParent(&s.elsewhere->GetTransform()); },
         [](Scene& s) { s.button->GetTransform().SetParent(&s.middle->GetTransform()); }, true},
        {"a group that is off is added above", none,
         [](Scene& s) { s.middle->GetObject().AddComponent<CanvasGroup>().SetInteractable(false); },
         [](Scene& s) { Object::DestroyNow(s.middle->GetObject().Components().back().get()); },
         true},
    };
    for (const Case& c : cases) {
        Scene s{};
        s.outer = &Element("Outer", nullptr, {0, 0}, {600, 600});
        s.outerGroup = &s.outer->GetObject().AddComponent<CanvasGroup>();
        s.middle = &Element("Middle", &s.outer->GetTransform(), {0, 0}, {600, 600});
        s.middleGroup = &s.middle->GetObject().AddComponent<CanvasGroup>();
        s.elsewhere = &Element("Elsewhere", nullptr, {700, 0}, {400, 400});
        RectTransform& r = Panel("Button", &s.middle->GetTransform(), {100, 100}, {200, 50});
        s.button = &r.GetObject().AddComponent<Button>();
        // Looks the image up anew at each call and reads the tint that the latest frame gave it.
        const auto tint = [&] { return r.GetObject().GetComponent<Image>()->Tint(); };
        c.setUp(s);
        Step();
        const glm::vec4 before = tint();
        c.change(s);
        Step();
        EXPECT_EQ(tint(), c.disabledThen ? colors.disabled : colors.normal) << c.name;
        // Guards the case itself: if the set-up already gave the expected look, the check above
        // would pass without the change doing anything.
        EXPECT_NE(tint(), before) << c.name;
        c.undo(s);
        Step();
        EXPECT_EQ(tint(), before) << c.name;
        // The undo has put the button back under Middle by now, so it goes together with Outer,
        // and the next case starts from a new tree.
        Object::DestroyNow(&s.outer->GetObject());
        Object::DestroyNow(&s.elsewhere->GetObject());
    }
}

// The tint goes to the graphic on the control's own object as it is now: a graphic put in
// place of the first one takes the look from the next frame on.
TEST_F(EventSystemTest, AControlsLookGoesToTheGraphicThatReplacedItsFirst) {
    RectTransform& r = Panel("Button", nullptr, {100, 100}, {200, 50});
    Button& button = r.GetObject().AddComponent<Button>();
    // The disabled color is used because it differs from the normal one and so shows that the tint
    // was really applied.
    button.SetInteractable(false);
    Step();
    EXPECT_EQ(r.GetObject().GetComponent<Image>()->Tint(), button.Colors().disabled);
    Object::DestroyNow(r.GetObject().GetComponent<Image>());
    Image& replacement = r.GetObject().AddComponent<Image>();
    // The new image gets its tint from this frame; the look itself has not changed since the first
    // one, only the graphic that must carry it.
    Step();
    EXPECT_EQ(replacement.Tint(), button.Colors().disabled);
}

namespace {
// An image that counts the hit tests asked of it, so that a test can tell a frame that looked
// under the pointer from one that kept what it found before.
class CountedImage : public Image {
public:
    // The counter belongs to the test, which can set it to zero between frames and must keep it
    // alive as long as the image.
    explicit CountedImage(int& count) : count_(count) {}
    bool HitTest(glm::vec2 screen, const UiRect& local) const override {
        // The method is const, yet it may count, because the number lies outside the object behind
        // a reference.
        ++count_;
        return Image::HitTest(screen, local);
    }

private:
    int& count_;
};
}  // namespace

// The pointer rests over a panel while the interface changes under it: each change that takes
// the panel from under the pointer is heard as an exit on the frame it happens and undoing it as
// an enter, although the pointer never moved; frames in which nothing changed look again at
// nothing.
TEST_F(EventSystemTest, ARestingPointerFollowsWhatChangesUnderIt) {
    int tests = 0;
    // The holder has no image and is never hit itself; it is there to carry the panel along when
    // it moves, scales or turns. The panel covers 100 to 300 by 100 to 150, around the pointer's
    // place at {150, 120}.
    RectTransform& holder = Element("Holder", nullptr, {0, 0}, {600, 600});
    RectTransform& panel = Element("Panel", &holder.GetTransform(), {100, 100}, {200, 50});
    Image& image = panel.GetObject().AddComponent<CountedImage>(tests);
    panel.GetObject().AddComponent<EventRecorder>(log, "p",
                                                  PointerEvent::Enter | PointerEvent::Exit);
    RectTransform& cover = Panel("Cover", nullptr, {100, 100}, {200, 50});
    // The cover lies exactly over the panel and would take every hit, so it stays hidden until a
    // case shows it.
    cover.GetObject().SetActive(false);
    RectTransform& bare = Element("Bare", nullptr, {100, 100}, {200, 50});
    // A second canvas with a cover of its own, drawn below the first until its order rises.
    Object& upperObject = Object::Create("Upper");
    upperObject.AddComponent<RectTransform>();
    Canvas& upper = upperObject.AddComponent<Canvas>();
    upper.SetSortingOrder(-1);
    PlaceElement("UpperCover", upperObject.GetTransform(), {100, 100}, {200, 50})
        .GetObject()
        .AddComponent<Image>();

    CanvasGroup& holderGroup = holder.GetObject().AddComponent<CanvasGroup>();
    CanvasGroup& panelGroup = panel.GetObject().AddComponent<CanvasGroup>();

    // Read from the scene, since a local position counts from the parent's origin and need not
    // equal the anchored position given above.
    const glm::vec3 holderAt = holder.GetTransform().LocalPosition();
    struct Case {
        const char* name;
        std::function<void()> change, undo;
    };
    // The cases share one scene and run in this order, so each undo has to leave the panel under
    // the pointer again for the next case.
    const std::vector<Case> cases = {
        {"the panel's anchored place moves",
         [&] {
             panel.SetAnchoredPosition({400, 100});
         },
         [&] {
             panel.SetAnchoredPosition({100, 100});
         }},
        {"its transform is moved directly",
         [&] {
             panel.GetTransform().SetLocalPosition({400, 100, 0});
         },
         [&] {
             panel.GetTransform().SetLocalPosition({100, 100, 0});
         }},
        {"its parent carries it away",
         [&] { holder.GetTransform().SetLocalPosition(holderAt + glm::vec3(0, 300, 0)); },
         [&] { holder.GetTransform().SetLocalPosition(holderAt); }},
        {"its parent shrinks it away",
         [&] { holder.GetTransform().SetLocalScale(glm::vec3(0.1f)); },
         [&] { holder.GetTransform().SetLocalScale(glm::vec3(1.0f)); }},
        {"its parent turns it away",
         [&] {
             // A quarter turn about the holder's corner takes {x, y} to {-y, x}, so the panel ends
             // up at x -150 to -100, left of the pointer.
             holder.GetTransform().SetLocalRotation(
                 glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
         },
         [&] { holder.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
        {"its parent shrinks under stretched anchors",
         [&] {
             // The panel now takes the lower left half of its holder. At 600 it would reach to 300
             // and still hold the pointer; with the holder at 100 it ends at 50.
             panel.SetAnchors({0.0f, 0.0f}, {0.5f, 0.5f});
             panel.SetSizeDelta({0, 0});
             panel.SetAnchoredPosition({0, 0});
             holder.SetSizeDelta({100, 100});
         },
         [&] {
             holder.SetSizeDelta({600, 600});
             panel.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
             panel.SetSizeDelta({200, 50});
             panel.SetAnchoredPosition({100, 100});
         }},
        {"it shrinks",
         [&] {
             panel.SetSizeDelta({20, 5});
         },
         [&] {
             panel.SetSizeDelta({200, 50});
         }},
        {"its pivot moves",
         [&] {
             // The anchored point {100, 100} becomes the top right corner instead of the bottom
             // left, so the panel spans -100 to 100 by 50 to 100.
             panel.SetPivot({1.0f, 1.0f});
         },
         [&] {
             panel.SetPivot({0.0f, 0.0f});
         }},
        {"its image stops taking hits", [&] { image.SetRaycastTarget(false); },
         [&] { image.SetRaycastTarget(true); }},
        {"a group above it stops taking hits", [&] { holderGroup.SetBlocksRaycasts(false); },
         [&] { holderGroup.SetBlocksRaycasts(true); }},
        {"its own group stops taking hits", [&] { panelGroup.SetBlocksRaycasts(false); },
         [&] { panelGroup.SetBlocksRaycasts(true); }},
        {"its group stops ignoring a group above that takes none",
         [&] {
             // The frame in the middle must log nothing: the holder blocks the hits, but the
             // panel's group ignores it. Only the last step of the change takes the panel away.
             holderGroup.SetBlocksRaycasts(false);
             panelGroup.SetIgnoreParentGroups(true);
             Mouse({150, 120}, false);
             panelGroup.SetIgnoreParentGroups(false);
         },
         [&] { panelGroup.SetIgnoreParentGroups(true); }},
        {"the group above it takes hits again while its own ignores it",
         [&] { panelGroup.SetBlocksRaycasts(false); },
         [&] {
             // Also clears what the case before left behind, where the panel's group still ignored
             // its parents and the holder still took no hits. These two cases must stay together
             // and in this order.
             panelGroup.SetBlocksRaycasts(true);
             panelGroup.SetIgnoreParentGroups(false);
             holderGroup.SetBlocksRaycasts(true);
         }},
        {"a cover comes over it", [&] { cover.GetObject().SetActive(true); },
         [&] { cover.GetObject().SetActive(false); }},
        {"a cover drawn below it comes before it",
         [&] {
             cover.GetObject().SetActive(true);
             // At index 0 the cover is active but drawn beneath the holder, so the frame that
             // follows changes nothing. Only the move to just behind the holder in the sibling
             // order puts it over the panel.
             cover.GetTransform().SetSiblingIndex(0);
             Mouse({150, 120}, false);
             cover.GetTransform().SetSiblingIndex(holder.GetTransform().SiblingIndex() + 1);
         },
         [&] { cover.GetObject().SetActive(false); }},
        {"its image is switched off", [&] { image.SetEnabled(false); },
         [&] { image.SetEnabled(true); }},
        {"a group above that takes no hits is switched on",
         [&] {
             // While the group is switched off, its refusal of hits has no effect, so the frame in
             // between keeps the panel hit. Switching the group on is the change under test.
             holderGroup.SetEnabled(false);
             holderGroup.SetBlocksRaycasts(false);
             Mouse({150, 120}, false);
             holderGroup.SetEnabled(true);
         },
         [&] { holderGroup.SetBlocksRaycasts(true); }},
        {"a bare element over it is given an image",
         [&] { bare.GetObject().AddComponent<Image>(); },
         [&] { Object::DestroyNow(bare.GetObject().GetComponent<Image>()); }},
        {"a canvas over it rises above", [&] { upper.SetSortingOrder(1); },
         [&] { upper.SetSortingOrder(-1); }},
        {"the canvas is moved",
         [&] {
             canvasObject->GetTransform().SetLocalPosition({900, 0, 0});
         },
         [&] {
             canvasObject->GetTransform().SetLocalPosition({640, 360, 0});
         }},
    };
    Mouse({150, 120}, false);
    ASSERT_EQ(log, (std::vector<std::string>{"p:enter"}));
    const glm::vec3 canvasAt = canvasObject->GetTransform().LocalPosition();
    ASSERT_EQ(canvasAt, glm::vec3(640, 360, 0)) << "the last case puts the canvas back there";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Lets one frame settle before the counter is cleared, so that the next two frames measure
        // a pointer and an interface at rest.
        Mouse({150, 120}, false);
        tests = 0;
        Mouse({150, 120}, false);
        Mouse({150, 120}, false);
        EXPECT_EQ(tests, 0) << "nothing changed under the resting pointer";
        EXPECT_TRUE(log.empty());
        c.change();
        Mouse({150, 120}, false);
        // Exactly one exit is allowed, which also proves that the extra frames inside some of the
        // changes logged nothing.
        EXPECT_EQ(log, (std::vector<std::string>{"p:exit"}));
        c.undo();
        Mouse({150, 120}, false);
        // The log was not cleared after the change, so it holds the exit and the enter in
        // sequence.
        EXPECT_EQ(log, (std::vector<std::string>{"p:exit", "p:enter"}));
    }
    // Changes to the object trees outside the interface (a model made, shown, hidden, given a
    // part), and moves of interface elements that can take no hit (a toast whose group lets hits
    // through, an image that is no hit target, a bare holder), leave the hit as it was, without
    // a walk.
    Object& model = Object::Create("Model");
    // Toast and badge are made last and lie over the panel at the pointer, so they would take the
    // hit if they could be hit at all.
    RectTransform& toast = Panel("Toast", nullptr, {150, 110}, {200, 50});
    toast.GetObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Panel("ToastIcon", &toast.GetTransform(), {0, 0}, {20, 20});
    RectTransform& badge = Panel("Badge", nullptr, {120, 110}, {50, 50});
    badge.GetObject().GetComponent<Image>()->SetRaycastTarget(false);
    const std::vector<std::pair<const char*, std::function<void()>>> outside = {
        {"a model made", [] { Object::Create("Another"); }},
        {"a model hidden", [&] { model.SetActive(false); }},
        {"a model shown", [&] { model.SetActive(true); }},
        {"a model given a part", [&] { Object::Create("Part", &model.GetTransform()); }},
        {"a toast that lets hits through pops",
         [&] { toast.GetTransform().SetLocalScale(glm::vec3(1.2f)); }},
        {"an image that is no hit target slides",
         [&] {
             badge.GetTransform().SetLocalPosition({0, 0, 0});
         }},
        {"a bare element slides",
         [&] {
             bare.GetTransform().SetLocalPosition({10, 10, 0});
         }},
    };
    for (const auto& [name, change] : outside) {
        SCOPED_TRACE(name);
        log.clear();
        Mouse({150, 120}, false);
        tests = 0;
        // Counted besides the hit tests, because a walk that never asked the counted image would
        // leave that number at zero. The base value is taken after a settling frame.
        const std::size_t walks = EventSystem::HitWalkCount();
        change();
        Mouse({150, 120}, false);
        EXPECT_EQ(EventSystem::HitWalkCount(), walks);
        EXPECT_EQ(tests, 0);
        EXPECT_TRUE(log.empty());
    }
    // What the groups change only in the look (fades, interactable) leaves the hit as it was,
    // without a look under the pointer.
    log.clear();
    Mouse({150, 120}, false);
    tests = 0;
    // The two groups fade against each other: holder 0.5, 0, 1 and panel 0.5, 1, 0, with
    // interactable on, off, on. Even at alpha 0 the panel stays hit, so no exit may be logged.
    for (float alpha : {0.5f, 0.0f, 1.0f}) {
        holderGroup.SetAlpha(alpha);
        panelGroup.SetAlpha(1.0f - alpha);
        panelGroup.SetInteractable(alpha > 0.25f);
        Mouse({150, 120}, false);
    }
    EXPECT_EQ(tests, 0) << "a fade changes nothing the pointer hits";
    EXPECT_TRUE(log.empty());
}
