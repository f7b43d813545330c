/*
 * Builds the screens of the main menu or of the in-game pause menu under one canvas, and writes
 * the pointers to their buttons, labels and lists into the screen components that run them. Build
 * creates a single holder from a blueprint, BuildScreens picks the set for the scene, and one
 * function per screen lays out its controls with the UiKit helpers. The code here handles no
 * clicks; it hands wired UIButton values to components such as UIMenu or UIMenuOption. The order
 * in BuildScreens is also the sibling order of the screens, and Build finally moves the holder
 * below the canvas' pop-up, which must already exist by then.
 */
#include "assets/FrontEndScreens.h"

#include "assets/SponsorPainter.h"
#include "assets/UiKit.h"
#include "save/SaveSlot.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/framework/UIButton.h"
#include "ui/frontend/UIAbout.h"
#include "ui/frontend/UIGameOver.h"
#include "ui/frontend/UIIntroSequence.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuFactionSelect.h"
#include "ui/frontend/UIMenuLoad.h"
#include "ui/frontend/UIMenuMechList.h"
#include "ui/frontend/UIMenuNewGameOption.h"
#include "ui/frontend/UIMenuOption.h"
#include "ui/frontend/UIMenuSave.h"

#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {

namespace {

using engine::Object;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using Korvane_UI::UIButton;

using namespace UiKit;

// A caption on the left and a value button on the right, on a row of its own.
Object& OptionRow(Transform& parent, const std::string& name, float y, float width,
                  const std::string& caption, const std::string& value, Object** buttonOut) {
    // The caption is 220 narrower than the row and the button starts 200 before the right edge,
    // which leaves a gap of 20. In a 560-wide row the caption ends at 340 and the button covers
    // 360 to 560.
    RectTransform& row = Box(name, parent, {0, y}, {width, 44});
    LabelBox(row.GetTransform(), "Caption", {0, 0}, {width - 220, 44}, caption, 21, kText);
    *buttonOut = &MakeButton(row.GetTransform(), "Button", {width - 200, 2}, {200, 40}, value, 20);
    // The row itself is returned for callers that must address it as a whole, while the button
    // comes back through buttonOut. Most callers need the button alone and ignore the result.
    return row.GetObject();
}

// ---- the menu scene's backdrop and title --------------------------------------------------

// A nebula seen through a viewport: soft clouds of cold blue and dusky red, painted small and
// stretched over the screen, under a fixed scatter of stars.
std::shared_ptr<engine::Sprite> Nebula() {
    // The picture is 16:9 like the 1600 x 900 canvas, so stretching it by five in both directions
    // does not distort the clouds. The cloud centres and radii below are in these small pixels and
    // must be scaled with them if the size changes.
    constexpr int w = 320, h = 180;
    struct Cloud {
        glm::vec2 centre;
        glm::vec2 radius;
        glm::vec3 colour;
    };
    // The clouds reach past the edges of the picture on purpose of their radii: the one at x 270
    // with radius 90 is still bright at x 319, so it runs off the side without a visible border.
    const Cloud clouds[] = {{{230, 120}, {120, 38}, {0.10f, 0.17f, 0.34f}},
                            {{270, 70}, {90, 30}, {0.22f, 0.09f, 0.18f}},
                            {{180, 40}, {140, 26}, {0.06f, 0.17f, 0.20f}},
                            {{300, 150}, {60, 40}, {0.14f, 0.12f, 0.28f}}};
    // Four bytes per pixel in red, green, blue, alpha order, 230400 in total. The offset below
    // relies on tightly packed rows.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The base colour is a near-black blue, so places far from every cloud do not end up
            // pure black.
            glm::vec3 c(0.02f, 0.025f, 0.045f);
            for (const Cloud& k : clouds) {
                // Dividing by the radius turns the ellipse into a unit circle, and exp(-d.d) gives
                // a soft falloff: full colour at the centre, about 0.37 of it one radius away
                // along an axis and about 0.02 at two radii. The contributions add up, so
                // overlapping clouds blend whatever their order in the table.
                const glm::vec2 d = (glm::vec2(x, y) - k.centre) / k.radius;
                c += k.colour * std::exp(-glm::dot(d, d));
            }
            const std::size_t o = static_cast<std::size_t>((y * w + x) * 4);
            // The sum can exceed 1 where clouds overlap, so it is clamped before the conversion to
            // a byte. Adding 0.5 rounds to the nearest value instead of cutting down: 0.5 becomes
            // 127.5 + 0.5 = 128.
            for (int i = 0; i < 3; ++i)
                rgba[o + static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            // Fully opaque, so nothing behind the backdrop shows through.
            rgba[o + 3] = 255;
        }
    auto texture = engine::Texture::FromPixels(w, h, rgba);
    texture->name = "MenuNebula";
    return engine::Sprite::Create(texture);
}

// Lays the nebula over the whole canvas, scatters the stars as children of it, and adds the title
// last. The stars move and stack together with the backdrop because they hang from it, whereas the
// title is a child of the canvas itself.
void Backdrop(Transform& canvas) {
    RectTransform& back = Inset("MenuBackdrop", canvas, 0);
    Fill(back, {1, 1, 1, 1}).SetSprite(Nebula());
    // The fixed seed gives the same sky on every build of the menu. Changing it, or the number or
    // order of the draws per star, rearranges the whole scatter.
    unsigned seed = 12345u;
    // A linear congruential step whose unsigned overflow wraps by definition. The low 8 bits are
    // dropped because they repeat with short periods, and the next 16 are scaled to 0..1 with both
    // ends included. The first step gives 56342, so about 0.86.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    // Each star takes four draws, kept in separate statements so that their order is fixed.
    // Positions span the 1600 x 900 canvas around its centre: the first draw of about 0.86 puts
    // the first star near x 576. Sizes run from 1.5 to 4 and opacity from 0.35 to 0.95.
    for (int i = 0; i < 140; ++i) {
        const float x = next() * 1600.0f - 800.0f;
        const float y = next() * 900.0f - 450.0f;
        const float size = 1.5f + next() * 2.5f;
        const float a = 0.35f + next() * 0.6f;
        Fill(Centred("Star", &back.GetTransform(), {x, y}, {size, size}), {0.9f, 0.93f, 1.0f, a});
    }
    RectTransform& title = Box("Title", canvas, {0, 0}, {900, 160});
    // The anchors are set after Box has placed the title, and the position that follows is
    // measured from them. Setting the position first would measure it from the anchors Box chose.
    title.SetAnchors({0, 1}, {0, 1});
    title.SetAnchoredPosition({110, -70});
    LabelBox(title.GetTransform(), "Name", {0, 0}, {900, 110}, "<B>KORVANE</B>", 92, kCream);
    LabelBox(title.GetTransform(), "Tagline", {6, 108}, {900, 40},
             "<I>Mercenary mech command on the Federation's fringe</I>", 24, kDim);
}

// ---- main menu and pause menu ------------------------------------------------------------

// A panel of the main menu: its buttons stacked, the panel as tall as the buttons shown.
Object& Panel(Transform& parent, const std::string& name) {
    // The height of 100 is only a start value, since the fitter below replaces it with the height
    // of the content. The width stays 420.
    RectTransform& r = Box(name, parent, {110, 250}, {420, 100});
    Fill(r, kRim, true);
    // The inner plate is a child of the panel like the buttons, so it has to opt out of the
    // layout. Otherwise the layout group would stack it as one more entry and it would no longer
    // fill the panel inside the rim.
    Fill(Inset("Back", r.GetTransform(), 2), kPanel)
        .GetObject()
        .AddComponent<engine::LayoutElement>()
        .SetIgnoreLayout(true);
    auto& layout = r.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    // The padding leaves 420 - 24 - 24 = 372 for the buttons, the width PanelButton asks for.
    layout.SetPadding({.left = 24, .right = 24, .top = 18, .bottom = 18});
    layout.SetSpacing(14);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandWidth(true);
    // Without forced expansion the buttons keep their own height. Four of 56 with three gaps of 14
    // and 36 of padding make a panel 302 tall; five make 372.
    layout.SetChildForceExpandHeight(false);
    r.GetObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    return r.GetObject();
}

// Adds a button to a Panel. The position passed to MakeButton does not matter, as the layout group
// of the panel places its children, and the group reads the height from the layout element. The
// order of the calls is therefore the order of the buttons.
Object& PanelButton(Object& panel, const std::string& name, const std::string& text) {
    Object& b = MakeButton(panel.GetTransform(), name, {0, 0}, {372, 56}, text, 23);
    auto& e = b.AddComponent<engine::LayoutElement>();
    e.SetPreferredHeight(56);
    e.SetMinHeight(56);
    return b;
}

// Builds the three panels of the main menu and hands them to one UIMenu. PauseMenu uses the same
// component with isMainMenu false and fills another selection of its buttons, so a new button in
// UIMenu has to be considered for both.
void MainMenu(Transform& canvas) {
    // The menu covers the canvas, so that its panels stand left of the centre.
    RectTransform& root = Inset("MainMenu", canvas, 0);
    auto& menu = root.GetObject().AddComponent<Korvane_UI::UIMenu>();
    menu.isMainMenu = true;
    Object& main = Panel(root.GetTransform(), "FrameMain");
    menu.buttonPlay = UIButton(&PanelButton(main, "ButtonPlay", "Play"));
    menu.buttonOption = UIButton(&PanelButton(main, "ButtonOption", "Options"));
    menu.buttonExtra = UIButton(&PanelButton(main, "ButtonExtra", "Extras"));
    menu.buttonQuit = UIButton(&PanelButton(main, "ButtonQuit", "Quit"));
    // The three panels come from the same Panel call and stand at the same place, so they are
    // meant to be shown one at a time. Two of them have a child named ButtonBack, which is why
    // they are wired to separate fields, buttonPlayBack and buttonExtraBack.
    Object& play = Panel(root.GetTransform(), "FramePlay");
    // Continue uses the same field as Resume in the pause menu; isMainMenu is what tells the two
    // uses apart.
    menu.buttonResume = UIButton(&PanelButton(play, "ButtonContinue", "Continue"));
    menu.buttonNewGame = UIButton(&PanelButton(play, "ButtonNewGame", "New Game"));
    menu.buttonLoad = UIButton(&PanelButton(play, "ButtonLoad", "Load Game"));
    menu.buttonLoadLegacy = UIButton(&PanelButton(play, "ButtonLoadLegacy", "Load Older Save"));
    menu.buttonPlayBack = UIButton(&PanelButton(play, "ButtonBack", "Back"));
    Object& extra = Panel(root.GetTransform(), "FrameExtra");
    menu.buttonMechList = UIButton(&PanelButton(extra, "ButtonMechList", "Mech Database"));
    menu.buttonCredits = UIButton(&PanelButton(extra, "ButtonCredits", "Credits"));
    menu.buttonAbout = UIButton(&PanelButton(extra, "ButtonAbout", "About"));
    menu.buttonExtraBack = UIButton(&PanelButton(extra, "ButtonBack", "Back"));
    menu.frameMain = &main;
    menu.framePlay = &play;
    menu.frameExtra = &extra;
    RectTransform& version = Box("Version", root.GetTransform(), {0, 0}, {400, 30});
    // Anchors and pivot share one corner, so the offset of 24 and 16 is the margin between the
    // label and that corner of the menu, whatever the size of the canvas.
    version.SetAnchors({0, 0}, {0, 0});
    version.SetPivot({0, 0});
    version.SetAnchoredPosition({24, 16});
    auto& versionText = version.GetObject().AddComponent<engine::Text>();
    versionText.SetFontSize(18);
    versionText.SetColor(kDim);
    versionText.SetAlignment(TextAnchor::MiddleLeft);
    // The label is only text to read, so it is kept from catching the pointer.
    versionText.SetRaycastTarget(false);
    menu.labelVersion = &versionText;
}

// Builds the pause menu as one window with a single column of buttons. The panel fields and the
// main-menu buttons such as New Game are left unset, so code in UIMenu that touches them has to
// allow for that when isMainMenu is false.
void PauseMenu(Transform& canvas) {
    Window w = MakeWindow("PauseMenu", canvas, {460, 560}, "PAUSED");
    auto& menu = w.root->GetObject().AddComponent<Korvane_UI::UIMenu>();
    menu.isMainMenu = false;
    // Rows are 68 apart and 56 high, with 44 on either side in a window 460 wide. Row 5, the last,
    // runs from 364 to 420 and leaves room for the version label at 464; a seventh row would start
    // at 432 and run into it.
    auto button = [&w](const std::string& name, int row, const std::string& text) {
        return UIButton(&MakeButton(*w.body, name, {44, 24 + 68.0f * static_cast<float>(row)},
                                    {372, 56}, text, 23));
    };
    menu.buttonResume = button("ButtonResume", 0, "Resume");
    menu.buttonSave = button("ButtonSave", 1, "Save Game");
    menu.buttonLoad = button("ButtonLoad", 2, "Load Game");
    menu.buttonOption = button("ButtonOption", 3, "Options");
    menu.buttonMainMenu = button("ButtonMainMenu", 4, "Main Menu");
    menu.buttonQuit = button("ButtonQuit", 5, "Quit");
    menu.labelVersion =
        &LabelBox(*w.body, "Version", {0, 464}, {440, 30}, "", 17, kDim, TextAnchor::MiddleRight);
}

// ---- mech list ------------------------------------------------------------------------------

void MechList(Transform& canvas) {
    Window w = MakeWindow("MechList", canvas, {1200, 760}, "MECH DATABASE");
    auto& list = w.root->GetObject().AddComponent<Korvane_UI::UIMenuMechList>();
    RectTransform& grid = Box("Grid", *w.body, {40, 24}, {1120, 420});
    auto& layout = grid.GetObject().AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({140, 130});
    layout.SetSpacing({14, 12});
    // Seven columns of 140 with six gaps of 14 take 1064 of the 1120 available, and three rows
    // with two gaps of 12 take 414 of 420. The grid thus holds 21 cells; more would run into the
    // info box below.
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 7);
    // A single item is built here, although the list is a vector and the grid has room for many.
    // Its children are named Back and Image, and the sponsor screen gives its mech items the same
    // two.
    RectTransform& item = Box("Item", grid.GetTransform(), {0, 0}, {140, 130});
    Fill(item, kRim, true);
    auto& itemButton = item.GetObject().AddComponent<engine::Button>();
    engine::Image& itemBack = Fill(Inset("Back", item.GetTransform(), 2), {0.12f, 0.15f, 0.21f, 1});
    // The button works on the inner plate, so the rim around the item keeps its own colour.
    itemButton.SetTargetGraphic(&itemBack);
    Fill(Inset("Image", item.GetTransform(), 8), {1, 1, 1, 1});
    list.mechItemList.emplace_back(&item.GetObject());

    RectTransform& info = Box("Info", *w.body, {40, 462}, {1120, 160});
    Fill(info, kTitleBar, false);
    list.tooltipObj = &info.GetObject();
    list.lbMechName = &LabelBox(info.GetTransform(), "Name", {20, 12}, {1080, 34}, "", 26, kCream);
    list.lbMechDesp = &LabelBox(info.GetTransform(), "Desp", {20, 52}, {1080, 96}, "", 20, kText,
                                TextAnchor::UpperLeft);
    // This label covers the same box as the name and description, so it and they are alternatives.
    // All three start empty.
    list.lbMechUndiscovered = &LabelBox(info.GetTransform(), "Undiscovered", {0, 0}, {1120, 160},
                                        "", 28, kDim, TextAnchor::MiddleCenter);
    LabelBox(*w.body, "Hint", {40, 630}, {700, 30},
             "<I>Hover over a mech to read its file. Mechs you have met in any campaign are "
             "unlocked.</I>",
             18, kDim);
    list.buttonBack = UIButton(&MakeButton(*w.body, "ButtonBack", {960, 632}, {200, 50}, "Back"));
}

// ---- new game options -----------------------------------------------------------------------

void NewGameOptions(Transform& canvas) {
    Window w = MakeWindow("NewGameOptions", canvas, {1100, 740}, "NEW CAMPAIGN");
    auto& screen = w.root->GetObject().AddComponent<Korvane_UI::UIMenuNewGameOption>();
    RectTransform& rows = Box("Rows", *w.body, {50, 28}, {560, 560});
    Transform& r = rows.GetTransform();
    // One variable receives the button of every row in turn, so each has to be wrapped in its
    // UIButton before the next OptionRow call overwrites it.
    Object* b = nullptr;
    OptionRow(r, "RowDifficulty", 0, 560, "Difficulty", "Normal", &b);
    screen.difficultyButton = UIButton(b);
    OptionRow(r, "RowIronman", 56, 560, "Ironman", "Off", &b);
    screen.ironmanButton = UIButton(b);
    // The one row kept as an object too, so that the screen can address the caption and the button
    // together.
    screen.extraObject = &OptionRow(r, "RowExtra", 124, 560, "Extra Options", "Show", &b);
    screen.showExtraButton = UIButton(b);
    RectTransform& space = Box("ExtraSpace", r, {0, 176}, {560, 2});
    Fill(space, kRim);
    screen.extraSpace = &space.GetObject();
    // The captions and the button fields below are matched by index. A new option needs an entry
    // at the same place in both arrays and a larger count here and in the loop.
    const char* names[7] = {"Double Ammo",   "Damage Roulette", "Red Fog",         "High Stake",
                            "Brand Loyalty", "Long Voyage",     "Mass Destruction"};
    UIButton* buttons[7] = {&screen.doubleAmmoButton,     &screen.damageRouletteButton,
                            &screen.redfogButton,         &screen.highStakeButton,
                            &screen.brandLoyaltyButton,   &screen.longVoyageButton,
                            &screen.massDestructionButton};
    // The rows stand at 124, 180 and so on to 460, and the last ends at 504, inside the 560-high
    // box. The first shares its place with RowExtra above.
    for (int i = 0; i < 7; ++i) {
        OptionRow(r, std::string("Row") + names[i], 124 + 56.0f * static_cast<float>(i), 560,
                  names[i], "Off", &b);
        *buttons[i] = UIButton(b);
    }
    // The explanation of the hovered option, level with its row.
    engine::Text& tip =
        LabelBox(r, "Tooltip", {600, 0}, {390, 140}, "", 19, kCream, TextAnchor::UpperLeft);
    screen.labelTooltip = &tip;
    LabelBox(*w.body, "Hint", {50, 574}, {600, 30},
             "<I>Hover over an option to read what it changes.</I>", 18, kDim);
    screen.backButton = UIButton(&MakeButton(*w.body, "ButtonBack", {50, 620}, {200, 52}, "Back"));
    screen.nextButton = UIButton(&MakeButton(*w.body, "ButtonNext", {850, 620}, {200, 52}, "Next"));
}

// ---- sponsor choice -------------------------------------------------------------------------

void SponsorChoice(Transform& canvas) {
    Window w = MakeWindow("SponsorChoice", canvas, {1440, 760}, "CHOOSE YOUR SPONSOR");
    auto& screen = w.root->GetObject().AddComponent<Korvane_UI::UIMenuFactionSelect>();
    // Names, pitches, mech lists and the banner number all follow the same index, and the order of
    // facButtonList comes from it as well. Reordering one of them alone would pair a sponsor with
    // the wrong text or mechs.
    const char* names[3] = {"Nova Industries", "Omega Tech", "Terra Engineering"};
    const char* pitches[3] = {
        "A heavy-industry giant that pays for results. Its backing opens the way to rugged, "
        "hard-hitting frames.",
        "The sector's leading systems house. It equips the squads it sponsors with fast, "
        "precise machines.",
        "Engineers of the frontier colonies. Its sponsorship favours tough, adaptable frames "
        "that keep a squad in the field."};
    std::vector<Korvane_UI::UIObject>* lists[3] = {&screen.mechItemList1, &screen.mechItemList2,
                                                   &screen.mechItemList3};
    for (int i = 0; i < 3; ++i) {
        // The columns start at 40, 500 and 960. Each is 440 wide, which leaves 20 between them and
        // 40 after the last in a window of 1440.
        const float x = 40.0f + 460.0f * static_cast<float>(i);
        RectTransform& col = Box("Sponsor" + std::to_string(i), *w.body, {x, 24}, {440, 600});
        // The banner, name and pitch are children of the button, so the whole card belongs to it.
        // The button's own caption is empty because these labels replace it.
        Object& button = MakeButton(col.GetTransform(), "ButtonSponsor", {0, 0}, {440, 400}, "");
        Transform& bt = button.GetTransform();
        engine::Image& banner = Fill(Box("Banner", bt, {28, 22}, {384, 192}), {1, 1, 1, 1});
        banner.SetSprite(SponsorPainter::Banner(i));
        LabelBox(bt, "Name", {28, 226}, {384, 40}, std::string("<B>") + names[i] + "</B>", 28,
                 kCream, TextAnchor::MiddleCenter);
        LabelBox(bt, "Pitch", {28, 272}, {384, 110}, pitches[i], 19, kText,
                 TextAnchor::UpperCenter);
        screen.facButtonList.emplace_back(&button);
        LabelBox(col.GetTransform(), "Featured", {0, 414}, {440, 30}, "<I>Sponsored mechs</I>", 19,
                 kDim, TextAnchor::MiddleCenter);
        // Three items of 120 start at 25, 160 and 295, the last ending at 415, so the margin is 25
        // on both sides of the column. They go into the list of this sponsor in order from left to
        // right.
        for (int k = 0; k < 3; ++k) {
            RectTransform& item = Box("Mech" + std::to_string(k), col.GetTransform(),
                                      {25.0f + 135.0f * static_cast<float>(k), 452}, {120, 120});
            Fill(item, kRim, true);
            Fill(Inset("Back", item.GetTransform(), 2), {0.30f, 0.34f, 0.42f, 1});
            Fill(Inset("Image", item.GetTransform(), 8), {1, 1, 1, 1});
            lists[i]->emplace_back(&item.GetObject());
        }
    }
    screen.backButton = UIButton(&MakeButton(*w.body, "ButtonBack", {40, 636}, {200, 52}, "Back"));
}

// ---- load and save slots --------------------------------------------------------------------

Object& SlotButton(Transform& parent, int row, const std::string& caption) {
    // Only the button is returned, not the two labels added below. They can be reached through it
    // under the names TextAlt and TextAlt2, so those names must not change without the code that
    // looks them up.
    Object& b =
        MakeButton(parent, "Slot" + std::to_string(row), {40, 20 + 74.0f * static_cast<float>(row)},
                   {700, 64}, caption, 22, TextAnchor::UpperLeft);
    Transform& t = b.GetTransform();
    // The caption on the first line, the summary under it, the iron-man mark on the right.
    if (Transform* text = t.Find("Text")) {
        auto* r = text->GetObject().GetComponent<RectTransform>();
        r->SetAnchoredPosition({22, -6});
        r->SetSizeDelta({400, 28});
    }
    LabelBox(t, "TextAlt", {22, 32}, {560, 28}, "- empty", 19, kDim);
    LabelBox(t, "TextAlt2", {540, 0}, {140, 64}, "", 20, kIronRed, TextAnchor::MiddleRight);
    return b;
}

// Lists the autosave together with the numbered slots. The loop variable is the slot number and
// also the row, so the place of a button on screen follows the SaveSlot numbering.
void LoadScreen(Transform& canvas) {
    Window w = MakeWindow("LoadScreen", canvas, {780, 680}, "LOAD GAME");
    auto& screen = w.root->GetObject().AddComponent<Korvane_UI::UIMenuLoad>();
    using Korvane::SaveSlot;
    for (int i = SaveSlot::kAuto; i < SaveSlot::kCount; ++i)
        screen.loadButtonList.emplace_back(&SlotButton(
            *w.body, i, i == SaveSlot::kAuto ? "Autosave" : "Slot " + std::to_string(i)));
    screen.buttonBack = UIButton(&MakeButton(*w.body, "ButtonBack", {540, 548}, {200, 52}, "Back"));
}

// Serves both scenes: in the main menu it picks the slot for a new campaign, in the game it saves
// the running one. The flag changes the title and the hint here and is passed on to UIMenuSave for
// the rest.
void SaveScreen(Transform& canvas, bool isMainMenu) {
    Window w = MakeWindow("SaveScreen", canvas, {780, 640},
                          isMainMenu ? "CHOOSE A SLOT FOR THIS CAMPAIGN" : "SAVE GAME");
    auto& screen = w.root->GetObject().AddComponent<Korvane_UI::UIMenuSave>();
    screen.isMainMenu = isMainMenu;
    // Unlike the load screen, this one leaves out the autosave. The index counts manual slots from
    // 0 and ManualAt turns it into the slot number for the caption, so an index into
    // saveButtonList must not be taken for a slot number.
    for (int i = 0; i < Korvane::SaveSlot::kManualCount; ++i)
        screen.saveButtonList.emplace_back(&SlotButton(
            *w.body, i,
            "Slot " + std::to_string(Korvane::SaveSlot::ManualAt(static_cast<std::size_t>(i)))));
    if (isMainMenu)
        LabelBox(*w.body, "Hint", {40, 470}, {480, 56},
                 "<I>An Ironman campaign saves only into the slot you pick here.</I>", 18, kDim,
                 TextAnchor::UpperLeft);
    screen.buttonBack = UIButton(&MakeButton(*w.body, "ButtonBack", {540, 474}, {200, 52}, "Back"));
}

// ---- options --------------------------------------------------------------------------------

void Options(Transform& canvas) {
    Window w = MakeWindow("Options", canvas, {1240, 780}, "OPTIONS");
    auto& screen = w.root->GetObject().AddComponent<Korvane_UI::UIMenuOption>();
    Transform& body = *w.body;
    auto header = [&body](glm::vec2 pos, const std::string& text) {
        LabelBox(body, "Header", pos, {520, 34}, "<B>" + text + "</B>", 22, kAmber);
        Fill(Box("Rule", body, {pos.x, pos.y + 34}, {540, 2}), {kRim.r, kRim.g, kRim.b, 0.6f});
    };
    // Two columns of 540, from 50 to 590 and from 650 to 1190. The lambdas below and the sliders
    // take their width from here.
    const float lx = 50, rx = 650, width = 540;
    Object* b = nullptr;
    // OptionRow takes no x, so a holder placed at the wanted column carries the row at y 0. The
    // shared variable b is read straight after the call, before another row can overwrite it.
    auto row = [&](float x, float y, const std::string& caption, const std::string& value,
                   UIButton& out) {
        RectTransform& holder = Box("Row " + caption, body, {x, y}, {width, 44});
        OptionRow(holder.GetTransform(), "Row", 0, width, caption, value, &b);
        out = UIButton(b);
    };
    header({lx, 20}, "AUDIO");
    const char* sliders[3] = {"Music", "Interface", "Effects"};
    engine::Ref<engine::Slider>* targets[3] = {&screen.sliderMusic, &screen.sliderUI,
                                               &screen.sliderSFX};
    for (int i = 0; i < 3; ++i) {
        const float y = 66.0f + 48.0f * static_cast<float>(i);
        LabelBox(body, std::string("Caption ") + sliders[i], {lx, y}, {300, 44}, sliders[i], 21);
        *targets[i] = &MakeSlider(body, {lx + width - 300, y + 10}, 300);
    }
    header({lx, 222}, "DISPLAY");
    row(lx, 268, "Full Screen", "Off", screen.buttonFullScreen);
    {
        // Built by hand because OptionRow has room for one button only. In the 540-wide row the
        // value button covers 200 to 400 and Apply covers 410 to 540.
        RectTransform& holder = Box("Row Resolution", body, {lx, 316}, {width, 44});
        LabelBox(holder.GetTransform(), "Caption", {0, 0}, {200, 44}, "Resolution", 21);
        screen.buttonResolution = UIButton(
            &MakeButton(holder.GetTransform(), "Button", {width - 340, 2}, {200, 40}, "", 20));
        screen.buttonResolutionA = UIButton(&MakeButton(holder.GetTransform(), "ButtonApply",
                                                        {width - 130, 2}, {130, 40}, "Apply", 20));
    }
    row(lx, 364, "Texture Detail", "Very Low", screen.buttonTexture);
    row(lx, 412, "Anti-aliasing", "8x", screen.buttonAA);
    row(lx, 460, "Shadows", "On", screen.buttonShadow);
    row(lx, 508, "Star Map Particles", "On", screen.buttonSMParticle);
    row(lx, 556, "Graphics Preset", "Low", screen.buttonReset);

    header({rx, 20}, "GAMEPLAY");
    row(rx, 66, "Battle Animation", "x1", screen.buttonAniSpeed);
    row(rx, 114, "Confirm Orders", "Off", screen.buttonConfirmOrder);
    row(rx, 162, "Rolling Text", "Off", screen.buttonRollingText);
    header({rx, 222}, "TUTORIAL");
    row(rx, 268, "Show Tutorials", "Toggle", screen.buttonToggleTutorial);
    row(rx, 316, "Reset Tutorials", "Reset", screen.buttonResetTutorial);
    // The reset notice, under the reset row; hidden until a reset.
    if (Object* reset = screen.buttonResetTutorial.rootObj.Get()) {
        engine::Text& notice = LabelBox(reset->GetTransform(), "TextAlt", {-340, 48}, {540, 30},
                                        "<I>Every tutorial page will show again.</I>", 18, kAmber,
                                        TextAnchor::MiddleRight);
        // It is hidden by opacity, so the object stays active and a change of alpha is enough to
        // show it.
        notice.GetObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    }
    LabelBox(body, "Note", {rx, 420}, {width, 80},
             "<I>Changes take effect at once and are kept when you leave this screen.</I>", 18,
             kDim, TextAnchor::UpperLeft);
    screen.buttonBack = UIButton(&MakeButton(body, "ButtonBack", {990, 640}, {200, 52}, "Back"));
}

// ---- intro, game over, credits, about --------------------------------------------------------

void Intro(Transform& canvas) {
    RectTransform& root = Centred("Intro", &canvas, {0, 0}, {1600, 900});
    Fill(root, {0.01f, 0.015f, 0.03f, 1.0f}, true);
    auto& intro = root.GetObject().AddComponent<Korvane_UI::UIIntroSequence>();
    // The group sits on the root, so its alpha covers the background, the story and the prompt at
    // once.
    intro.canvasG = &root.GetObject().AddComponent<engine::CanvasGroup>();
    engine::Text& label = LabelBox(root.GetTransform(), "Story", {260, 130}, {1080, 620}, "", 25,
                                   kText, TextAnchor::UpperLeft);
    label.SetLineSpacing(1.2f);
    intro.label = &label;
    intro.labelContinue =
        &LabelBox(root.GetTransform(), "Continue", {0, 790}, {1600, 40},
                  "<I>- press any key to continue -</I>", 22, kCream, TextAnchor::MiddleCenter);
}

// Title and content start empty and are handed to UIGameOver, so one window can serve different
// endings. The two buttons have equal margins of 100 and a gap of 40 in a window 720 wide.
void GameOver(Transform& canvas) {
    Window w = MakeWindow("GameOver", canvas, {720, 400}, "CAMPAIGN LOST");
    auto& screen = w.root->GetObject().AddComponent<Korvane_UI::UIGameOver>();
    screen.lbTitle =
        &LabelBox(*w.body, "Title", {0, 30}, {720, 70}, "", 48, kIronRed, TextAnchor::MiddleCenter);
    screen.lbContent =
        &LabelBox(*w.body, "Content", {60, 112}, {600, 90}, "", 22, kText, TextAnchor::UpperCenter);
    screen.buttonRestart =
        UIButton(&MakeButton(*w.body, "ButtonRestart", {100, 236}, {240, 56}, "Restart"));
    screen.buttonMenu =
        UIButton(&MakeButton(*w.body, "ButtonMenu", {380, 236}, {240, 56}, "Main Menu"));
}

// Builds the credits for either scene; isMenu tells UIEndCredit which of them it is in. The prompt
// is handed over as an object, not as a text, so it can be switched on and off whole.
void Credits(Transform& canvas, bool isMenu) {
    RectTransform& root = Centred("Credits", &canvas, {0, 0}, {1600, 900});
    Fill(root, {0.02f, 0.025f, 0.045f, 0.98f}, true);
    auto& credits = root.GetObject().AddComponent<Korvane_UI::UIEndCredit>();
    credits.isMenu = isMenu;
    LabelBox(root.GetTransform(), "Heading", {0, 90}, {1600, 80}, "<B>KORVANE</B>", 60, kCream,
             TextAnchor::MiddleCenter);
    engine::Text& text =
        LabelBox(root.GetTransform(), "Text", {300, 200}, {1000, 560},
                 FrontEndScreens::kCreditsText, 22, kText, TextAnchor::UpperCenter);
    text.SetLineSpacing(1.15f);
    credits.continueObj =
        &LabelBox(root.GetTransform(), "Continue", {0, 800}, {1600, 40},
                  "<I>- press any key to continue -</I>", 22, kCream, TextAnchor::MiddleCenter)
             .GetObject();
}

void About(Transform& canvas) {
    Window w = MakeWindow("About", canvas, {960, 620}, "ABOUT KORVANE");
    auto& about = w.root->GetObject().AddComponent<Korvane_UI::UIAbout>();
    LabelBox(*w.body, "Text", {50, 30}, {860, 420}, FrontEndScreens::kAboutText, 21, kText,
             TextAnchor::UpperLeft)
        .SetLineSpacing(1.15f);
    about.buttonBack = UIButton(&MakeButton(*w.body, "ButtonBack", {710, 486}, {200, 52}, "Back"));
}

// Creates the set of screens for one scene. Later siblings lie over earlier ones, so the backdrop
// has to come first, and the intro, an opaque full-screen panel, comes last to cover the rest.
// Save, load, options and credits exist in both sets, while mech list, campaign setup, sponsors
// and about belong to the main menu alone.
void BuildScreens(Transform& canvas, bool isMainMenu) {
    if (isMainMenu) {
        Backdrop(canvas);
        MainMenu(canvas);
        MechList(canvas);
        NewGameOptions(canvas);
        SaveScreen(canvas, true);
        SponsorChoice(canvas);
        LoadScreen(canvas);
        Options(canvas);
        About(canvas);
        Credits(canvas, true);
        Intro(canvas);
        return;
    }
    PauseMenu(canvas);
    SaveScreen(canvas, false);
    LoadScreen(canvas);
    Options(canvas);
    GameOver(canvas);
    Credits(canvas, false);
}

}  // namespace

// Shown by Credits as a single label, with line breaks and bold marks in the text itself. It makes
// 17 lines if none wraps, and additions have to fit the 1000 x 560 box there.
const char* const FrontEndScreens::kCreditsText =
    "<B>Design and Programming</B>\nThe Korvane team\n\n"
    "<B>Mechs, Ships and Worlds</B>\nBuilt in code from boxes, wedges, hexes and spheres\n\n"
    "<B>Music and Sound</B>\nSynthesised at start-up from short patterns\n\n"
    "<B>Interface Type</B>\nDejaVu Sans, with icons from Font Awesome\n\n"
    "<B>Built With</B>\nSDL2, OpenGL, FreeType, OpenAL Soft, GLM, nlohmann-json, libpng\n\n"
    "Thank you for leading the company.\nThe fringe will remember your name.";

const char* const FrontEndScreens::kAboutText =
    "Korvane is a game of mech mercenaries on the edge of a cold war. You lead a small "
    "company for a crime syndicate's front: take contracts across the sector, fight turn-based "
    "battles on hex grids, and keep your pilots, crew and machines alive between jumps.\n\n"
    "Every battle you win brings credits, parts and salvage. Every mech you lose stays lost in "
    "an Ironman campaign. Choose your sponsor well, read your contracts closely, and watch "
    "your supplies: a company that runs dry in deep space does not come home.\n\n"
    "Press Escape or Back to return to the menu.";

void FrontEndScreens::Build(Transform& canvas, bool isMainMenu) {
    // One blueprint, so that every screen meets its creation step fully wired.
    Object& holder =
        Object::Instantiate(engine::Blueprint{"FrontEnd",
                                              [isMainMenu](Object& holder) {
                                                  // Anchors at opposite corners with no extra size
                                                  // make the holder exactly as large as the canvas, so
                                                  // screens placed against it land as if they hung
                                                  // from the canvas directly.
                                                  auto& r = holder.AddComponent<RectTransform>();
                                                  r.SetAnchors({0, 0}, {1, 1});
                                                  r.SetSizeDelta({0, 0});
                                                  BuildScreens(holder.GetTransform(), isMainMenu);
                                              }},
                            &canvas);
    // The menus stack under the canvas' pop-up, which must cover their confirmations.
    for (int i = 0; i < canvas.ChildCount(); ++i) {
        if (canvas.Child(i)->GetObject().Name() != "PopUp") continue;
        // Taking the index of the pop-up pushes the pop-up one place up: canvas children A, PopUp,
        // holder become A, holder, PopUp. Without a child of that name the holder stays where it
        // was created.
        holder.GetTransform().SetSiblingIndex(i);
        // The loop has to stop here. The pop-up now stands at i + 1, so another round would find
        // it again and move the holder back above it.
        break;
    }
}

}  // namespace Korvane
