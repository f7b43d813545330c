/*
 * Builds the crew management screens from code: the board, where crew cards are dragged between an
 * unassigned list and four departments, and three modal dialogs for training, dismissal and
 * choosing a perk. Small helpers lay out frames, portraits, bars and scroll lists; larger ones put
 * them together and write the resulting objects into the public fields of the screen components.
 * Lists receive a single card or row, wrapped in a UICrewItem. The screen component is added
 * before its fields are filled, so the parent should be inactive while this code runs, as
 * CampaignWindowAssets arranges with its holder. Creation order matters too, since later siblings
 * draw over earlier ones and layout groups place children in that order.
 */
#include "assets/CrewAssets.h"

#include "assets/UiKit.h"
#include "core/_CrewAssignment.h"
#include "ui/framework/UIDragNDrop.h"
#include "ui/framework/UIDropZone.h"
#include "ui/framework/UIItemCallback.h"
#include "ui/hub/UIHUBCrew.h"
#include "ui/hub/UIHUBCrewChoosePerk.h"
#include "ui/hub/UIHUBCrewListRemove.h"
#include "ui/hub/UIHUBCrewListTraining.h"

#include "platform/Object.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <string>

namespace Korvane {
namespace {

using namespace UiKit;
using Korvane_UI::UIButton;
using Korvane_UI::UIObject;
using UICrewItem = Korvane_UI::UIHUBCrew::UICrewItem;
using engine::Object;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;

// Cards and list rows share the rim and back colours. kCardBack is opaque, and ListRow and
// PerkButton rely on that to hide the middle of their selection frames.
constexpr glm::vec4 kCardRim{0.25f, 0.31f, 0.40f, 1.0f};
constexpr glm::vec4 kCardBack{0.11f, 0.14f, 0.20f, 1.0f};
constexpr glm::vec4 kWell{0.05f, 0.06f, 0.09f, 1.0f};
constexpr glm::vec4 kShade{0.17f, 0.21f, 0.29f, 1.0f};
// Partly transparent, so the screen below a dialog is dimmed but still visible.
constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kSkillBar{0.2f, 0.9f, 0.2f, 1.0f};

// A framed panel placed as `Box` places it.
RectTransform& Panel(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    // The rim colour fills the whole rectangle and the back covers all but 2 units at each edge,
    // which leaves the border. The rim also takes the pointer, so clicks do not fall through the
    // panel.
    RectTransform& r = Box(name, parent, pos, size);
    Fill(r, kRim, true);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel);
    return r;
}

// Out of its parent's layout group.
RectTransform& Free(RectTransform& r) {
    // For decoration inside a layout group: the group skips the rectangle, which keeps the
    // position it was given and uses up no space in the row.
    r.GetObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    return r;
}
engine::Text& Free(engine::Text& t) {
    // Calls the RectTransform overload, so this is not recursion. The text is returned so that the
    // call can wrap a LabelBox.
    if (auto* r = t.GetObject().GetComponent<RectTransform>()) Free(*r);
    return t;
}

// An amber frame of four strips, over what the rectangle holds.
void Frame(RectTransform& r, const glm::vec4& colour, float width) {
    // Colour and thickness come from the caller. Each strip is anchored along a whole edge with a
    // size of 0 in that direction, so the frame follows the rectangle when it is resized. The
    // middle stays open and the contents show through.
    Transform& t = r.GetTransform();
    Fill(Rect("Top", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, width}), colour);
    Fill(Rect("Bottom", t, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, width}), colour);
    Fill(Rect("Left", t, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {width, 0}), colour);
    Fill(Rect("Right", t, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {width, 0}), colour);
}

// A portrait in its dark well: "IconBack" and the portrait itself ("Image").
void Portrait(Transform& parent, glm::vec2 pos, float size) {
    // The portrait is 2 units smaller on every side, so the well shows as a border: a size of 80
    // gives a 76 unit portrait.
    Fill(Box("IconBack", parent, pos, {size, size}), kWell);
    Fill(Box("Image", parent, pos + glm::vec2(2, 2), {size - 4, size - 4}), glm::vec4(1.0f));
}

// A thin read-only bar placed as `Box` places it.
engine::Slider& Bar(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                    const glm::vec4& colour) {
    RectTransform& r = Box(name, parent, pos, size);
    Fill(r, kTrack);
    return MakeGauge(r, colour, 2.0f, 0.5f);
}

// A scroll view whose content stacks rows down from the top, 4 units apart and 4 in from the
// ends; the screen sizes the content to the rows it shows.
RectTransform& ScrollList(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                          RectTransform*& content) {
    // The view is both viewport and mask, so rows beyond its edges are clipped. `content` is an
    // out parameter: it receives the rectangle that rows must be parented to, while the view
    // itself is returned for drop slots and highlights.
    RectTransform& view = Box(name, parent, pos, size);
    Fill(view, kWell, true);
    view.GetObject().AddComponent<engine::RectMask>();
    // Stretched across the view and pivoted at its top edge, so a greater height extends the
    // content downwards and the first row stays in place.
    content = &Rect("Content", view.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4});
    auto& layout = content->GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding({.left = 4, .right = 4, .top = 4, .bottom = 4});
    layout.SetSpacing(4);
    // Rows keep the size they were built with, so callers must subtract the padding themselves: a
    // 376 wide list takes 368 wide cards, 4 units being left on each side.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    auto& scroll = view.GetObject().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&view);
    scroll.SetContent(content);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetScrollSensitivity(60);
    return view;
}

// A full-screen screen that dims what is under it and takes the pointer in its place.
RectTransform& Modal(Transform& parent, const std::string& name) {
    RectTransform& root = Inset(name, parent, 0);
    Fill(root, kBackdrop, true);
    return root;
}

// ---- the board --------------------------------------------------------------------------------

// An unassigned card: portrait, name, the hidden stress mark and four skill bars (navigation,
// combat, logistic, engineering).
Object& UnassignedCard(Transform& content) {
    // The position given here is only provisional, because the list's layout group places the
    // card.
    RectTransform& r = Box("Item1", content, {0, 0}, {368, 108});
    Fill(r, kCardRim, true);
    Fill(Inset("Back", r.GetTransform(), 1), kCardBack);
    Transform& t = r.GetTransform();
    Portrait(t, {10, 14}, 80);
    // Only the image is switched off; the object stays active. Showing the mark means enabling the
    // image again.
    Fill(Box("ImageStress", t, {76, 80}, {12, 12}), glm::vec4(1.0f)).SetEnabled(false);
    LabelBox(t, "Text", {102, 8}, {258, 30}, "", 20, kCream)
        .SetFontStyle(engine::Text::Style::Bold);
    // These names become part of the child names, such as "SliderCombat". UICrewItem receives just
    // the card's root object, so treat the child names as part of the card's contract and keep
    // them when changing the layout.
    const char* names[] = {"Navigation", "Combat", "Logistic", "Engineering"};
    const char* captions[] = {"NAV", "COM", "LOG", "ENG"};
    // Two columns by two rows: k = 3 (Engineering) gives x = 102 + 132 = 234 and y = 44 + 30 = 74.
    // Its bar then runs from 278 to 356, inside the 368 wide card.
    for (int k = 0; k < 4; ++k) {
        const float x = 102.0f + 132.0f * static_cast<float>(k % 2);
        const float y = 44.0f + 30.0f * static_cast<float>(k / 2);
        LabelBox(t, std::string("Caption") + names[k], {x, y}, {44, 24}, captions[k], 14, kDim);
        Bar(t, std::string("Slider") + names[k], {x + 44, y + 6}, {78, 12}, kSkillBar);
    }
    return r.GetObject();
}

// A department card: portrait, the department skill, the name and the officer strip.
Object& DepartmentCard(Transform& slot) {
    // The 150 height is what the slot leaves for a card: 162 less 6 of padding above and below.
    // The layout group does not resize cards, so change both together.
    RectTransform& r = Box("Item1", slot, {0, 0}, {150, 150});
    Fill(r, kCardRim, true);
    Fill(Inset("Back", r.GetTransform(), 1), kCardBack);
    Transform& t = r.GetTransform();
    Portrait(t, {8, 8}, 64);
    LabelBox(t, "TextAlt", {74, 6}, {68, 40}, "", 30, kCream, TextAnchor::MiddleRight)
        .SetFontStyle(engine::Text::Style::Bold);
    LabelBox(t, "SkillCaption", {74, 44}, {68, 20}, "skill", 13, kDim, TextAnchor::MiddleRight);
    LabelBox(t, "Text", {8, 76}, {134, 44}, "", 15, kText, TextAnchor::UpperLeft);
    Fill(Box("ImageStress", t, {130, 60}, {12, 12}), glm::vec4(1.0f)).SetEnabled(false);
    // The strip ends at 149 of 150 units, so the card's rim stays visible around it. Unlike the
    // highlight of the list rows, it is built enabled.
    RectTransform& mark = Box("Highlight", t, {1, 123}, {148, 26});
    Fill(mark, kAmber);
    LabelBox(mark.GetTransform(), "Caption", {0, 0}, {148, 26}, "<B>OFFICER</B>", 14, kNight,
             TextAnchor::MiddleCenter);
    return r.GetObject();
}

// `key` goes into object names, `title` is the text shown and `colour` tints that title.
struct Department {
    const char* key;
    const char* title;
    glm::vec4 colour;
};

// One department: its framed panel, and over it the slot that takes cards. The cards stand in
// a row right of the header (name, bonuses, officer perks); everything else of the slot stays
// out of the row and after the cards, so a card's place in the slot is its place in the row.
void DepartmentSlot(Transform& parent, Korvane_UI::UIHUBCrew& board, _CrewAssignment type,
                    const Department& d, float y) {
    // The slot lies on top of the panel, 2 units in from each edge (1100 - 4 = 1096, 166 - 4 =
    // 162), so the panel's rim remains visible around the area that takes cards.
    Panel(parent, std::string(d.key) + "Panel", {420, y}, {1100, 166});
    RectTransform& r = Box(std::string("Slot") + d.key, parent, {422, y + 2}, {1096, 162});
    Fill(r, kPanel, true);
    auto& row = r.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The 300 on the left clears the header, whose widest text ends at 18 + 274 = 292. That leaves
    // 1096 - 300 - 6 = 790 units for cards: five take 5 * 150 + 4 * 8 = 782, and a sixth would run
    // out of the slot.
    row.SetPadding({.left = 300, .right = 6, .top = 6, .bottom = 6});
    row.SetSpacing(8);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    Transform& t = r.GetTransform();
    // Created before the slot's other children, so the card has child index 0. Anything added
    // ahead of it would shift the match between child index and place in the row.
    Object& card = DepartmentCard(t);

    // Card-sized and deliberately not passed through Free: the layout group gives it a place in
    // the row like a real card, so while active it holds a gap open there.
    RectTransform& dummy = Box("HoverDummy", t, {0, 0}, {150, 150});
    Fill(dummy, {kAmber.r, kAmber.g, kAmber.b, 0.16f});
    Frame(dummy, {kAmber.r, kAmber.g, kAmber.b, 0.7f}, 2);
    // Seen only while the department is empty.
    Free(LabelBox(t, "TextEmpty", {330, 60}, {700, 44},
                  "<I>Drag crew members here: the first one leads the department.</I>", 18, kDim,
                  TextAnchor::MiddleLeft));
    // Covers the whole slot but has no fill, only a frame, so the cards stay visible under it.
    RectTransform& hover = Free(Inset("HoverHighlight", t, 0));
    Frame(hover, kAmber, 3);

    Free(LabelBox(t, "Title", {18, 8}, {270, 32}, std::string("<B>") + d.title + "</B>", 22,
                  d.colour));
    Free(LabelBox(t, "Text", {18, 42}, {274, 52}, "", 16, kText, TextAnchor::UpperLeft));
    // The officer's perk icons: a caption and a well, then the icons.
    RectTransform& perks = Free(Box("Perks", t, {18, 104}, {272, 50}));
    LabelBox(perks.GetTransform(), "Caption", {0, 0}, {80, 50}, "Officer\nperks", 14, kDim);
    Fill(Box("Well", perks.GetTransform(), {82, 2}, {190, 46}), kWell);
    // Icons are 36 wide and 46 apart: the first starts at 89, the fourth at 89 + 138 = 227 and
    // ends at 263, inside the well that ends at 272. The caption and the well come first, so Perk1
    // is child 2 of the transform handed to the board.
    for (int k = 0; k < 4; ++k)
        Fill(Box("Perk" + std::to_string(k + 1), perks.GetTransform(),
                 {89.0f + 46.0f * static_cast<float>(k), 7}, {36, 36}),
             glm::vec4(1.0f), true);

    const UIObject slot(&r.GetObject());
    std::vector<UICrewItem> cards{UICrewItem(&card)};
    // Connects the slot, its card list and its perk row to the fields of one department. Combat is
    // handled by the default branch, so a new assignment value needs its own case or it would
    // overwrite the Combat fields.
    switch (type) {
        case _CrewAssignment::Navigation:
            board.slotNavigation = slot;
            board.navigationList = cards;
            board.perkItemObjNavigation = &perks.GetTransform();
            break;
        case _CrewAssignment::Logistic:
            board.slotLogistic = slot;
            board.logisticList = cards;
            board.perkItemObjLogistic = &perks.GetTransform();
            break;
        case _CrewAssignment::Engineering:
            board.slotEngineering = slot;
            board.engineeringList = cards;
            board.perkItemObjEngineering = &perks.GetTransform();
            break;
        default:
            board.slotCombat = slot;
            board.combatList = cards;
            board.perkItemObjCombat = &perks.GetTransform();
            break;
    }
}

// The training panel: with nobody in training a line and the button that opens the training
// list; with a trainee its portrait, name, skill, hours left, progress and the cancel button.
void TrainingPanel(Transform& parent, Korvane_UI::UIHUBCrew& board) {
    // Both states are built in full, one over the other in the same frame, and handed to the board
    // as two objects that can be switched separately. Neither is deactivated here.
    RectTransform& panel = Panel(parent, "TrainingPanel", {0, 480}, {400, 150});
    Transform& p = panel.GetTransform();

    RectTransform& empty = Inset("TrainingEmpty", p, 2);
    Transform& e = empty.GetTransform();
    LabelBox(e, "Caption", {18, 10}, {360, 30}, "<B>TRAINING</B>", 20, kCream);
    LabelBox(e, "TextIdle", {18, 40}, {360, 30}, "Nobody is in training.", 17, kDim);
    board.buttonTraining =
        UIButton(&MakeButton(e, "ButtonTraining", {18, 80}, {360, 54}, "Train crew", 21));
    board.trainingObjEmpty = &empty.GetObject();

    RectTransform& busy = Inset("TrainingOccupied", p, 2);
    // An opaque fill that takes the pointer: while this state is active, it covers the idle text
    // and the training button beneath it.
    Fill(busy, kPanel, true);
    Transform& b = busy.GetTransform();
    // Built by hand rather than with Portrait, which returns nothing, because the board needs a
    // pointer to the image.
    Fill(Box("IconBack", b, {14, 14}, {76, 76}), kWell);
    board.imgTrainingIcon = &Fill(Box("Image", b, {16, 16}, {72, 72}), glm::vec4(1.0f));
    board.lbTrainingName = &LabelBox(b, "TextName", {102, 8}, {284, 28}, "", 20, kCream);
    board.lbTrainingName->SetFontStyle(engine::Text::Style::Bold);
    board.lbTrainingType = &LabelBox(b, "TextType", {102, 38}, {284, 26}, "", 16, kText);
    board.lbTrainingDuration = &LabelBox(b, "TextDuration", {102, 64}, {284, 26}, "", 16, kText);
    board.sliderTraining = &Bar(b, "SliderTraining", {14, 106}, {270, 16}, kAmber);
    board.buttonCancelTraining =
        UIButton(&MakeButton(b, "ButtonCancelTraining", {294, 96}, {92, 40}, "Cancel", 17));
    board.trainingObjOccupied = &busy.GetObject();
}

}  // namespace

// Lays out a 1520 by 700 frame: a left column 400 wide, a gap of 20, then departments 1100 wide.
// On the left the list ends at 466, the training panel spans 480 to 630 and the dismiss button 644
// to 700, so a change to one height has to be carried through to those below it.
void CrewAssets::Board(Transform& parent) {
    RectTransform& root = Inset("Crew", parent, 0);
    auto& board = root.GetObject().AddComponent<Korvane_UI::UIHUBCrew>();
    // The board stands below the top panel and the tab bar, clear of the objective panel and
    // its tab at the right edge.
    RectTransform& frame =
        Rect("Frame", root.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -192}, {1520, 700});
    Transform& f = frame.GetTransform();

    RectTransform& column = Panel(f, "UnassignedColumn", {0, 0}, {400, 466});
    LabelBox(column.GetTransform(), "Title", {20, 10}, {360, 34}, "<B>UNASSIGNED</B>", 22, kCream);
    RectTransform* content = nullptr;
    RectTransform& list =
        ScrollList(column.GetTransform(), "CrewList", {12, 50}, {376, 404}, content);
    // Attached to the view instead of the content, so it neither scrolls with the cards nor takes
    // up a row in the layout. Being added after the content, it is drawn over the cards.
    Frame(Inset("HoverHighlight", list.GetTransform(), 0), kAmber, 3);
    board.slotCrewList = UIObject(&list.GetObject());
    board.unassignedContentRect = content;
    // The list starts with this one card, whose text is still empty.
    board.unassignedList = {UICrewItem(&UnassignedCard(content->GetTransform()))};

    TrainingPanel(f, board);
    board.buttonRemoveCrew =
        UIButton(&MakeButton(f, "ButtonRemoveCrew", {0, 644}, {400, 56}, "Dismiss crew", 22));

    // Runs parallel to `types` below: entry k of both must mean the same department, or a slot
    // would carry another department's title and colour.
    const Department departments[] = {
        {"Navigation", "NAVIGATION", {0.50f, 1.0f, 0.50f, 1.0f}},
        {"Logistic", "LOGISTIC", {0.50f, 1.0f, 1.0f, 1.0f}},
        {"Engineering", "ENGINEERING", {1.0f, 1.0f, 0.50f, 1.0f}},
        {"Combat", "COMBAT", {1.0f, 0.50f, 0.50f, 1.0f}},
    };
    const _CrewAssignment types[] = {_CrewAssignment::Navigation, _CrewAssignment::Logistic,
                                     _CrewAssignment::Engineering, _CrewAssignment::Combat};
    // Panels are 166 tall and start 178 apart, leaving 12 between them. The last starts at 534 and
    // ends at 700, level with the bottom of the left column.
    for (int k = 0; k < 4; ++k)
        DepartmentSlot(f, board, types[k], departments[k], 178.0f * static_cast<float>(k));

    // Last, so a dragged card passes over everything else of the board.
    board.dragLayer = &At("DragLayer", root.GetTransform(), {0, 0},
                          {Korvane_UI::UIDragNDrop::kDragLayerOrigin.x,
                           Korvane_UI::UIDragNDrop::kDragLayerOrigin.y},
                          {0, 0})
                           .GetTransform();
}

// ---- the lists and the pop-up -----------------------------------------------------------------

namespace {

// A list row: the mark (selection or shade) under the contents, the portrait, the name, the
// cost and the training-level bar.
Object& ListRow(Transform& content, float width, const glm::vec4& mark, bool cost) {
    // Positions on the right are measured from the row's width, so one builder serves both
    // dialogs. The name ends at width - 206 and the level bar starts at width - 196, which always
    // leaves 10 units between them.
    RectTransform& r = Box("Item1", content, {0, 0}, {width, 82});
    Fill(r, kCardRim, true);
    Fill(Inset("Back", r.GetTransform(), 1), kCardBack);
    RectTransform& m = Inset("Highlight", r.GetTransform(), 0);
    // Added before the portrait and the texts so that it is drawn beneath them, and disabled until
    // the row is to be marked.
    Fill(m, mark).SetEnabled(false);
    // The colour decides the style of the mark. Amber gets an inner cover and so appears as a 3
    // unit frame; any other colour tints the whole row. The cover stays enabled when the mark is
    // off, but has the same colour as the card back and cannot be seen.
    if (mark == kAmber) Fill(Inset("Inner", m.GetTransform(), 3), kCardBack);
    Transform& t = r.GetTransform();
    Portrait(t, {10, 6}, 70);
    LabelBox(t, "Text", {94, 6}, {width - 300, 34}, "", 20, kCream)
        .SetFontStyle(engine::Text::Style::Bold);
    // Without a cost the TextAlt child does not exist at all, as in the dismissal list.
    if (cost) LabelBox(t, "TextAlt", {94, 42}, {width - 300, 30}, "", 17, kText);
    LabelBox(t, "LevelCaption", {width - 196, 12}, {186, 24}, "Training level", 14, kDim);
    Bar(t, "SliderNavigation", {width - 196, 42}, {184, 16}, kAmber);
    return r.GetObject();
}

// Rows are 576 wide because the 584 wide list has 4 units of padding on each side. The amber mark
// gives them a selection frame, since the member has to be picked before a skill button applies to
// it.
void TrainingList(Transform& parent) {
    RectTransform& root = Modal(parent, "CrewTraining");
    auto& screen = root.GetObject().AddComponent<Korvane_UI::UIHUBCrewListTraining>();
    const Window w = MakeWindow("Window", root.GetTransform(), {1000, 690}, "TRAINING");
    RectTransform* content = nullptr;
    ScrollList(*w.body, "CrewList", {20, 16}, {584, 604}, content);
    screen.contentRect = content;
    screen.crewItemList = {UICrewItem(&ListRow(content->GetTransform(), 576, kAmber, true))};
    LabelBox(*w.body, "Caption", {624, 16}, {356, 52}, "Train the selected member in:", 19, kDim,
             TextAnchor::UpperLeft);
    const char* skills[] = {"Navigation", "Logistic", "Engineering", "Combat"};
    // Pointers to the screen's own fields, in the same order as `skills`, so the loop can fill
    // each field. Reordering one array alone would put the wrong caption on a button.
    UIButton* buttons[] = {&screen.buttonNavigation, &screen.buttonLogistic,
                           &screen.buttonEngineering, &screen.buttonCombat};
    // The buttons start at 60, 132, 204 and 276 and are 60 tall; the last ends at 336, well above
    // the Back button at 560.
    for (int k = 0; k < 4; ++k)
        *buttons[k] = UIButton(&MakeButton(*w.body, std::string("Button") + skills[k],
                                           {624, 60.0f + 72.0f * static_cast<float>(k)}, {356, 60},
                                           skills[k], 22));
    screen.buttonBack =
        UIButton(&MakeButton(*w.body, "ButtonBack", {624, 560}, {356, 60}, "Back", 22));
}

// Shares ListRow with the training list, but passes kShade, which tints the whole row, and leaves
// out the cost line. Rows are 652 wide in a 660 wide list.
void RemoveList(Transform& parent) {
    RectTransform& root = Modal(parent, "CrewRemove");
    auto& screen = root.GetObject().AddComponent<Korvane_UI::UIHUBCrewListRemove>();
    const Window w = MakeWindow("Window", root.GetTransform(), {700, 690}, "DISMISS CREW");
    RectTransform* content = nullptr;
    ScrollList(*w.body, "CrewList", {20, 16}, {660, 524}, content);
    screen.contentRect = content;
    screen.crewItemList = {UICrewItem(&ListRow(content->GetTransform(), 652, kShade, false))};
    LabelBox(*w.body, "Caption", {20, 560}, {420, 60}, "Select a crew member to dismiss.", 18,
             kDim);
    screen.buttonBack =
        UIButton(&MakeButton(*w.body, "ButtonBack", {460, 560}, {220, 60}, "Back", 22));
}

// A perk to choose: the selection frame under the contents, icon, name and description.
Object& PerkButton(Transform& parent, const std::string& name, float x) {
    // The whole card serves as the button: its root, whose rim fill takes the pointer, is what
    // ChoosePerk wraps in a UIButton. Two cards of 370 at x = 30 and 420 leave 20 between them and
    // 30 at either side of the 820 wide window.
    RectTransform& r = Box(name, parent, {x, 66}, {370, 254});
    Fill(r, kCardRim, true);
    Fill(Inset("Back", r.GetTransform(), 1), kCardBack);
    RectTransform& m = Inset("Highlight", r.GetTransform(), 0);
    Fill(m, kAmber).SetEnabled(false);
    // Leaves a 3 unit amber border when the highlight is enabled, and blends into the card back
    // when it is not.
    Fill(Inset("Inner", m.GetTransform(), 3), kCardBack);
    Transform& t = r.GetTransform();
    Fill(Box("IconBack", t, {20, 20}, {72, 72}), kWell);
    Fill(Box("Image", t, {24, 24}, {64, 64}), glm::vec4(1.0f));
    LabelBox(t, "Text", {106, 20}, {248, 72}, "", 21, kCream)
        .SetFontStyle(engine::Text::Style::Bold);
    LabelBox(t, "TextAlt", {20, 108}, {330, 130}, "", 17, kText, TextAnchor::UpperLeft);
    return r.GetObject();
}

// The perk buttons are separate from Confirm, so a choice can be highlighted before it is
// accepted. Names and descriptions are left empty here.
void ChoosePerk(Transform& parent) {
    RectTransform& root = Modal(parent, "CrewChoosePerk");
    auto& screen = root.GetObject().AddComponent<Korvane_UI::UIHUBCrewChoosePerk>();
    const Window w = MakeWindow("Window", root.GetTransform(), {820, 480}, "NEW PERK");
    screen.label = &LabelBox(*w.body, "TextHeading", {30, 12}, {760, 44}, "", 22, kText,
                             TextAnchor::MiddleCenter);
    screen.buttonPerk1 = UIButton(&PerkButton(*w.body, "ButtonPerk1", 30));
    screen.buttonPerk2 = UIButton(&PerkButton(*w.body, "ButtonPerk2", 420));
    screen.buttonConfirm =
        UIButton(&MakeButton(*w.body, "ButtonConfirm", {290, 340}, {240, 60}, "Confirm", 22));
}

}  // namespace

// The three dialogs are siblings that each fill `parent`, so if several are active the later one
// covers the earlier and takes the pointer. None is hidden here.
void CrewAssets::Dialogs(Transform& parent) {
    TrainingList(parent);
    RemoveList(parent);
    ChoosePerk(parent);
}

}  // namespace Korvane
