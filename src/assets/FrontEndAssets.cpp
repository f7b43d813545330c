/*
 * Builds the interface trees of the splash, first-launch note, loading screen, message feed,
 * pop-up and tutorial in code, from small layout helpers. A typical builder lays out the
 * rectangles first, then adds the controlling component to the root or canvas object and hands it
 * pointers to the parts it drives; showing, filling and timing them is left to that component. The
 * splash and loading screen go through a blueprint and so own their canvas, while the others hang
 * under a canvas passed in. Sibling order matters throughout, since later children draw over
 * earlier ones. Scene registration ties the scene names to the functions that build them.
 */
#include "assets/FrontEndAssets.h"

#include "assets/GameSceneBuilder.h"
#include "assets/InterfaceRoot.h"
#include "assets/MenuSceneBuilder.h"
#include "assets/UiKit.h"
#include "assets/presentation/PresentationBlueprints.h"
#include "ui/campaign/UIHUBHanger_Tut.h"
#include "ui/campaign/UIMessage.h"
#include "ui/campaign/UITutorial.h"
#include "ui/campaign/UITutorial_UnitInfoButton.h"
#include "ui/framework/UIButton.h"
#include "ui/frontend/UIFirstLaunchNote.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/frontend/UISplash.h"
#include "ui/hub/UIUnitItem.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <array>
#include <cstdint>
#include <string>

namespace Korvane {

namespace {

using engine::RectTransform;
using engine::TextAnchor;

using namespace UiKit;

// A framed window: a rim, the panel inside and a title bar with its label ("Title").
struct Notice {
    // Both pointers are borrowed from the tree under the parent given to MakeNotice, so they are
    // of use only while that window exists.
    RectTransform* frame;
    engine::Text* title;
};
// The window starts centred in its parent. Content added by callers has to keep clear of the top
// 50 units, which are the 2-unit rim plus the 48-unit title bar.
Notice MakeNotice(const std::string& name, engine::Transform& parent, glm::vec2 size,
                  const std::string& title) {
    RectTransform& frame = At(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    Fill(frame, kRim, true);
    Fill(Inset("Back", frame.GetTransform(), 2), kPanel);
    // Stretched across the top with 4 units taken off the width and 2 off the top, so the rim
    // stays visible. In a 760-wide frame the bar is 756 wide.
    RectTransform& bar =
        Rect("TitleBar", frame.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -2}, {-4, 48});
    Fill(bar, kTitleBar);
    RectTransform& accent =
        Rect("Accent", bar.GetTransform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {6, 0});
    Fill(accent, kCream);
    // Taking 40 off the width and shifting by 10 leaves 30 units on the left and 10 on the right,
    // which keeps the label clear of the 6-unit accent strip.
    RectTransform& titleRect =
        Rect("Title", bar.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-40, 0});
    engine::Text& label =
        Label(titleRect, "<B>" + title + "</B>", 24, TextAnchor::MiddleLeft, kCream);
    // The frame is returned so that callers can add content or move the window, and the label so
    // that the title can be changed later.
    return {&frame, &label};
}

// A button with its label child "Text" and a hover mark.
engine::Object& MakeNoticeButton(const std::string& name, engine::Transform& parent,
                                 glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                                 const std::string& text, const glm::vec4& color = kButton) {
    // The position refers to the button's own corner or edge that matches the anchor. With anchor
    // {0.5, 0} and position {0, 28}, the bottom edge sits 28 units above the parent's bottom edge.
    RectTransform& r = At(name, parent, anchor, pos, size);
    Fill(r, kRim, true);
    r.GetObject().AddComponent<engine::Button>();
    Fill(Inset("Face", r.GetTransform(), 2), color);
    // Only the image of the hover mark is disabled, not its object. It comes after the face and
    // before the text, so when lit it tints the face and leaves the label on top.
    RectTransform& hover = Inset("HoverHighlight", r.GetTransform(), 2);
    Fill(hover, {1, 1, 1, 0.12f}).SetEnabled(false);
    Label(Inset("Text", r.GetTransform(), 6), text, 21, TextAnchor::MiddleCenter);
    return r.GetObject();
}

// Small stars over the dark backgrounds of the full-screen covers, from a fixed pattern so that
// the game's own random draws stay untouched.
void Stars(engine::Transform& parent, int count, std::uint32_t seed) {
    // A private generator state keeps the pattern repeatable: the same seed and count give the
    // same sky each time. Adding or removing a draw inside the loop shifts every later star.
    std::uint32_t s = seed;
    auto next = [&s] {
        // The unsigned multiply and add wrap at 32 bits, which is well defined and wanted here.
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and stays below 1. The low bits of such a generator are also its least random
        // ones.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // Braces fix the order of evaluation, so the first draw is x and the second is y. With
        // parentheses the order would be up to the compiler and the sky could differ between
        // builds.
        const glm::vec2 at{next(), next()};
        // Multiplying two draws favours small stars: sizes run from 1.5 to just under 4, with an
        // average near 2.1. Two draws of 0.5 give 1.5 + 2.5 * 0.25 = 2.125.
        const float size = 1.5f + 2.5f * next() * next();
        const float light = 0.35f + 0.6f * next();
        // Both anchors are the same fraction of the parent, so stars spread out with the screen
        // while their size stays fixed in units.
        RectTransform& star = Rect("Star", parent, at, at, {0.5f, 0.5f}, {0, 0}, {size, size});
        Fill(star, {light * 0.85f, light * 0.9f, light, 1.0f});
    }
}

// A full-screen backdrop: deep space with a faint band of light across it.
void Backdrop(engine::Transform& parent, std::uint32_t seed) {
    RectTransform& back = Inset("Backdrop", parent, 0);
    Fill(back, kNight, true);
    // The band is sized by its anchors alone, as the size offset is zero. On a parent 900 units
    // high it covers heights 270 to 558, and the brighter core inside it covers 360 to 468.
    RectTransform& band =
        Rect("Band", back.GetTransform(), {0, 0.30f}, {1, 0.62f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Fill(band, {0.10f, 0.14f, 0.24f, 0.35f});
    RectTransform& core =
        Rect("BandCore", back.GetTransform(), {0, 0.40f}, {1, 0.52f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Fill(core, {0.16f, 0.20f, 0.32f, 0.30f});
    // Added last so that the translucent bands do not dim the stars.
    Stars(back.GetTransform(), 160, seed);
}

// The size tags inside the string set the two line sizes, so changing the 26 passed to the label
// does not resize either line.
engine::Text& GameTitle(engine::Transform& parent, glm::vec2 pos) {
    RectTransform& r = At("GameTitle", parent, {0.5f, 0.5f}, pos, {1000, 200});
    return Label(r,
                 "<B><size=110>KORVANE</size></B>\n<size=26><color=#a9b8ccff>a mercenary "
                 "company among the stars</color></size>",
                 26, TextAnchor::MiddleCenter, kCream);
}

// A loading icon that turns about its own centre; `pos` places its corner at `anchor`.
engine::Transform& Spinner(engine::Transform& parent, glm::vec2 anchor, glm::vec2 pos, float size) {
    // The pivot has to be the centre for the icon to turn in place, so the corner position is
    // converted to a centre. Anchor {1, 0}, position {-410, 36} and size 34 give -410 - 17 = -427
    // and 36 + 17 = 53.
    const glm::vec2 centre = pos + (glm::vec2(0.5f) - anchor) * size;
    RectTransform& r =
        Rect("LoadingIcon", parent, anchor, anchor, {0.5f, 0.5f}, centre, {size, size});
    Fill(r, kCream).SetIcon(U'\uf1ce');
    return r.GetTransform();
}

}  // namespace

// ---- Splash ----------------------------------------------------------------------------------

namespace {

// Must run inside the blueprint callback in Splash, which supplies the holder's transform as the
// parent.
Korvane_UI::UISplash& WireSplash(engine::Transform* parent) {
    engine::Canvas& canvas = MakeCanvas("SplashCanvas", parent, 0);
    engine::Transform& c = canvas.GetTransform();
    Backdrop(c, 7u);
    engine::Text& caption = GameTitle(c, {0, 40});
    auto& progress = At("TextLoading", c, {1, 0}, {-40, 36}, {360, 40});
    engine::Text& label = Label(progress, "", 22, TextAnchor::MiddleRight, kDim);
    // The progress label reaches from 40 to 400 units off the right edge, so a corner at -410 puts
    // the icon 10 units to its left on the same baseline. Widening the label means moving the icon
    // too.
    engine::Transform& icon = Spinner(c, {1, 0}, {-410, 36}, 34);
    // The group sits on the canvas object itself, so its alpha covers the backdrop, title,
    // progress label and icon together.
    auto& group = canvas.GetObject().AddComponent<engine::CanvasGroup>();
    auto& splash = canvas.GetObject().AddComponent<Korvane_UI::UISplash>();
    splash.text = &caption;
    splash.canvas = &group;
    splash.textLoading = &label;
    splash.loadingIconT = &icon;
    return splash;
}

}  // namespace

Korvane_UI::UISplash& FrontEndAssets::Splash(engine::Transform* parent) {
    // Filled in by the callback while Instantiate runs. The callback holds a reference to this
    // local, so the blueprint must not be kept and run again after this function returns.
    Korvane_UI::UISplash* made = nullptr;
    engine::Object::Instantiate(engine::Blueprint{"Splash",
                                                  [&made](engine::Object& holder) {
                                                      made = &WireSplash(&holder.GetTransform());
                                                  }},
                                parent);
    return *made;
}

// The sound service, music and camera are created before the splash, so they are already there
// when its component starts. The camera clears to the same colour as the backdrop.
void FrontEndAssets::BuildSplashScene() {
    engine::Object::Instantiate(PresentationBlueprints::SoundService());
    engine::Object::Instantiate(PresentationBlueprints::Music(MusicPlayer::_Mode::Menu));
    engine::Object::Create("SplashCamera").AddComponent<engine::Camera>().backgroundColor = kNight;
    Splash(nullptr);
}

// Nothing is built here; the functions are only stored under their names. Code that loads a scene
// has to use exactly these strings.
void FrontEndAssets::RegisterScenes() {
    engine::World::RegisterScene("Splash", BuildSplashScene);
    engine::World::RegisterScene("Korvane_MenuScene", MenuSceneBuilder::Build);
    engine::World::RegisterScene("Korvane_GameScene", GameSceneBuilder::Build);
}

// ---- First-launch note -----------------------------------------------------------------------

Korvane_UI::UIFirstLaunchNote& FrontEndAssets::FirstLaunchNote(engine::Transform& canvas) {
    RectTransform& root = Inset("FirstLaunchNote", canvas, 0);
    Fill(root, {0, 0, 0, 0.6f}, true);
    Notice w = MakeNotice("Notice", root.GetTransform(), {760, 440}, "Welcome aboard, Commander");
    // In the 760 x 440 window this leaves a text area of 688 x 260. It ends 96 units above the
    // bottom, 18 above the button, and 84 below the top, 34 under the title bar. Longer text needs
    // a taller window.
    RectTransform& body =
        Rect("Body", w.frame->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-72, -180});
    Label(body,
          "Your company starts with a few mechs, a skeleton crew and a sponsor who expects "
          "results. Every choice on the star map costs time and supplies, and running out of "
          "supplies ends the campaign.\n\n"
          "The campaign saves itself as you go. Help pages open the first time you reach each "
          "part of the ship; they can be switched off or shown again from the options.\n\n"
          "Good hunting out there.",
          21, TextAnchor::UpperLeft);
    engine::Object& button = MakeNoticeButton("ButtonContinue", w.frame->GetTransform(), {0.5f, 0},
                                              {0, 28}, {220, 50}, "<B>Continue</B>");
    auto& note = root.GetObject().AddComponent<Korvane_UI::UIFirstLaunchNote>();
    note.buttonContinue = Korvane_UI::UIButton(&button);
    return note;
}

// ---- Loading screen --------------------------------------------------------------------------

namespace {

// Builds the whole tree and returns the component. The tip block and the status line are
// independent, so the tip can be hidden without touching the loading label.
Korvane_UI::UILoadingScreen& WireLoadingScreen(engine::Transform* parent) {
    engine::Canvas& canvas = MakeCanvas("LoadingCanvas", parent, 90);
    RectTransform& root = Inset("LoadingScreen", canvas.GetTransform(), 0);
    Backdrop(root.GetTransform(), 11u);
    GameTitle(root.GetTransform(), {0, 110});

    RectTransform& tip = At("Tip", root.GetTransform(), {0.5f, 0.5f}, {0, -250}, {1000, 120});
    // The pivot is at the bottom while the anchors are on the tip's top edge, so the caption
    // stands above the block and does not move when the tip text grows.
    RectTransform& caption =
        Rect("TipCaption", tip.GetTransform(), {0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 32});
    Label(caption, "<B>TIP</B>", 20, TextAnchor::LowerCenter, kCream);
    // Made before the text so that it lies behind it. The pivot at the top means that a change of
    // height extends the plate downwards, in step with the text.
    RectTransform& highlight =
        Rect("TipHighlight", tip.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, 40});
    Fill(highlight, {0.12f, 0.16f, 0.24f, 0.95f});
    // Both edge lines are anchored to the plate's own edges, so they follow when its height
    // changes.
    Fill(Rect("EdgeTop", highlight.GetTransform(), {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 2}),
         kCream);
    Fill(Rect("EdgeBottom", highlight.GetTransform(), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 2}),
         kRim);
    RectTransform& tipText =
        Rect("TipText", tip.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -8.5f}, {-60, 30});
    engine::Text& labelTip = Label(tipText, "", 24, TextAnchor::UpperCenter);
    // The fitter replaces the initial height of 30 with the height the text needs; a tip that
    // wraps grows downwards from its top pivot.
    tipText.GetObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);

    RectTransform& status = At("Status", root.GetTransform(), {1, 0}, {-48, 40}, {420, 48});
    engine::Text& label = Label(status, "<B>Loading</B>", 28, TextAnchor::MiddleRight, kText);
    // The icon lies inside the label's 420-unit rectangle, with its right edge 222 units left of
    // the label's right edge. The text is right-aligned, so a status line wider than that would
    // run under the icon.
    engine::Transform& icon = Spinner(root.GetTransform(), {1, 0}, {-270, 40}, 38);

    // The fields are set after the component is added, which works because the blueprint holds
    // back the creation step until this function has returned. Keep all the wiring inside it.
    auto& screen = root.GetObject().AddComponent<Korvane_UI::UILoadingScreen>();
    screen.label = &label;
    screen.loadingIconT = &icon;
    // This is the parent of the caption, plate and text, so switching it off hides all three.
    screen.tipObj = &tip.GetObject();
    screen.tipHighlightT = &highlight;
    screen.labelTip = &labelTip;
    return screen;
}

}  // namespace

Korvane_UI::UILoadingScreen& FrontEndAssets::LoadingScreen() {
    // Its own top object, built whole before its creation step runs.
    Korvane_UI::UILoadingScreen* made = nullptr;
    engine::Object& top = engine::Object::Instantiate(engine::Blueprint{
        "Loading",
        [&made](engine::Object& holder) { made = &WireLoadingScreen(&holder.GetTransform()); }});
    (void)top;
    return *made;
}

// ---- Message feed ----------------------------------------------------------------------------

Korvane_UI::UIMessage& FrontEndAssets::MessageFeed(engine::Transform& canvas) {
    RectTransform& root = Inset("MessageFeed", canvas, 0);
    // The toasts start under the hub's tab bar (146 units down), clear of its tabs.
    RectTransform& stack = At("Stack", root.GetTransform(), {0.5f, 1}, {0, -156}, {620, 600});
    // The group only places the toasts and leaves their size alone, since control and expansion
    // are off. Each 46-unit toast plus 6 of spacing takes a step of 52, so eleven fit into the
    // 600-unit stack.
    auto& layout = stack.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(6);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);

    // The template toast: its accent image first, its label second, on a dark plate of its own.
    RectTransform& toast = At("TextMessage", stack.GetTransform(), {0.5f, 1}, {0, 0}, {560, 46});
    Fill(toast, {0.13f, 0.16f, 0.22f, 0.95f});
    RectTransform& accent =
        Rect("Image", toast.GetTransform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {5, 0});
    Fill(accent, kCream);
    RectTransform& text =
        Rect("Text", toast.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {6, 0}, {-40, 0});
    Label(text, "", 21, TextAnchor::MiddleCenter, kCream);
    // A group on the toast itself lets each one fade on its own, with its plate, accent and label
    // together.
    toast.GetObject().AddComponent<engine::CanvasGroup>();

    auto& feed = root.GetObject().AddComponent<Korvane_UI::UIMessage>();
    feed.messageObj = &toast.GetObject();
    return feed;
}

// ---- Pop-up ----------------------------------------------------------------------------------

Korvane_UI::UIPopUp& FrontEndAssets::PopUp(engine::Transform& canvas) {
    RectTransform& root = Inset("PopUp", canvas, 0);
    Fill(root, {0, 0, 0, 0.55f}, true);
    Notice w = MakeNotice("Notice", root.GetTransform(), {640, 280}, "Notice");
    // The message area is 576 x 130, from 85 units above the bottom to 65 below the top. The
    // buttons reach up to 76, so there are 9 units between them and the text.
    RectTransform& msg = Rect("Message", w.frame->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                              {0, 10}, {-64, -150});
    engine::Text& label = Label(msg, "", 23, TextAnchor::MiddleCenter);
    engine::Transform& ft = w.frame->GetTransform();
    // Continue spans -110 to 110 around the centre, while Confirm spans -235 to -15 and Cancel 15
    // to 235. It overlaps both, so it is an alternative to the pair and must not be shown with
    // them.
    engine::Object& cont =
        MakeNoticeButton("ButtonContinue", ft, {0.5f, 0}, {0, 26}, {220, 50}, "Continue");
    engine::Object& confirm =
        MakeNoticeButton("ButtonConfirm", ft, {0.5f, 0}, {-125, 26}, {220, 50}, "Confirm");
    engine::Object& cancel =
        MakeNoticeButton("ButtonCancel", ft, {0.5f, 0}, {125, 26}, {220, 50}, "Cancel", kButtonAlt);
    auto& popUp = root.GetObject().AddComponent<Korvane_UI::UIPopUp>();
    popUp.labelMsg = &label;
    popUp.buttonContinue = Korvane_UI::UIButton(&cont);
    popUp.buttonConfirm = Korvane_UI::UIButton(&confirm);
    popUp.buttonCancel = Korvane_UI::UIButton(&cancel);
    return popUp;
}

// ---- Tutorial --------------------------------------------------------------------------------

const char* const FrontEndAssets::kPageBodies[14] = {
    // Tutorial
    "Welcome to the bridge, Commander. This is where the company's work begins: you pick where "
    "the ship flies, which jobs it takes and which fights it picks.\n\n"
    "These pages come up the first time you reach each part of the ship. Read them once, or "
    "switch them off in the options; the game is paused while one is open.",
    // Resources
    "Along the top you keep the company's three resources.\n\n"
    "<B>Credits</B> buy mechs, items and services at stations.\n"
    "<B>Parts</B> build and repair: the workshop turns them into weapons and modules.\n"
    "<B>Supplies</B> keep the crew fed and the mechs running. Every mech and crew member adds "
    "to the upkeep, and when supplies run out the campaign is over.",
    // Starmap
    "The star map shows the sector around your ship. Click a location to set course; the ship "
    "travels there in its own time and anything you meet on the way stops it.\n\n"
    "Stations trade, contracts pay, and the blank spaces between them often hold something "
    "worth a look. The jump gate takes you on to the next sector.",
    // Time Control
    "Time only passes while the clock runs. Use the buttons at the top right to pause and to "
    "speed up, or press Space to pause and resume.\n\n"
    "Choosing a new destination starts the clock again. Repairs, research and training all "
    "move on while time passes, and so does the upkeep.",
    // HUB
    "The HUB is the inside of your ship: the Mech Bay, the crew quarters, the workshop and the "
    "hold. Use the tabs to move between them.",
    // Mech Bay
    "The Mech Bay holds your mechs. The first bays form the squad that deploys to battle; "
    "drag mechs between bays to change who goes.\n\n"
    "Click a mech to open its configuration and fit weapons and modules.",
    // Mech Bay, status
    "Each bay shows the mech's type, its name and its condition.\n\n"
    "A damaged mech repairs itself slowly over time, but it goes into battle with less hull "
    "until it is whole again. A wrecked mech has to be restored before it can fight.",
    // Mech Bay, power
    "Below each mech sit its ability slots. Power cores, earned by winning battles, switch "
    "abilities on.\n\n"
    "Pick abilities that work together: the right set wins fights that raw firepower cannot.",
    // Crew
    "Your crew work in three departments: logistics, engineering and combat. Each department "
    "can have an officer whose special perk only works while they lead it.\n\n"
    "Crew members get better at what they are asked to do, and training lifts them to new "
    "perks.",
    // Workshop
    "The workshop researches schematics and builds items from them. Both take time and parts, "
    "and the engineering department sets the pace.\n\n"
    "Researching a schematic opens the way to its higher tiers.",
    // Mech Configuration
    "Here you fit a mech's weapons and modules. Every item draws power, so keep an eye on the "
    "mech's power capacity; upgrading its power unit raises it.\n\n"
    "Fitted items cannot be taken off again, and fitting over an occupied slot destroys the "
    "item that was there. Click the mech's name to rename it.",
    // Contracts
    "Contracts are paid jobs from the people of the sector. Take one from the contract board "
    "at a station and follow its objectives on the star map.\n\n"
    "When a contract is done the payout is credited to the company, with a bonus from a good "
    "logistics department.",
    // Battle
    "Battles are fought in turns on a hex grid. Select a mech to see where it can move and "
    "whom it can hit, then give it its orders.\n\n"
    "Shields soak up damage before the hull takes any. A badly damaged mech can retreat from "
    "the fight to save it.",
    // Loot Crates
    "A destroyed hostile sometimes leaves a crate behind. Move a mech onto it to collect what "
    "is inside before the battle ends.",
};

namespace {

// One page: its body text, fitted to its height.
engine::RectTransform& Page(const std::string& name, engine::Transform& content, const char* body) {
    // Every page sits at the top of the content, so pages overlap unless just one is shown. The
    // height of 100 is provisional, as the fitter sets it from the text.
    RectTransform& r = Rect(name, content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-24, 100});
    Label(r, body, 21, TextAnchor::UpperLeft);
    r.GetObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    return r;
}

// A callout beside the window: a framed panel with an icon and a line of text.
engine::Object& Callout(const std::string& name, engine::Transform& canvas, glm::vec2 anchor,
                        glm::vec2 pos, glm::vec2 size, char32_t icon, const std::string& text) {
    RectTransform& r = At(name, canvas, anchor, pos, size);
    Fill(r, kCream);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel);
    // Has to stay the second child, after the back panel: Tutorial fetches the battle callout's
    // icon by index 1. The icon is a square 32 units smaller than the callout's height.
    RectTransform& img = Rect("Icon", r.GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0},
                              {size.y - 32, size.y - 32});
    Fill(img, kCream).SetIcon(icon);
    // The offsets work out to a left margin of the height plus 16 and a right margin of 8. At
    // height 76 the icon ends at 60 and the text starts at 92.
    RectTransform& label = Rect("Text", r.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                {size.y / 2 + 4, 0}, {-size.y - 24, -12});
    Label(label, text, 19, TextAnchor::MiddleLeft);
    // Callouts start hidden, and whoever shows a page has to activate the one that belongs to it.
    r.GetObject().SetActive(false);
    return r.GetObject();
}

// One bay item of the Mech Bay overlay.
engine::Object& BayItem(engine::Transform& parent) {
    // Anchored to the parent's bottom-left corner with the pivot at the top centre, so a position
    // tells where the item's top centre goes. Until it is placed, it hangs below the parent's
    // bottom edge.
    RectTransform& r = Rect("Item", parent, {0, 0}, {0, 0}, {0.5f, 1}, {0, 0}, {200, 84});
    Fill(r, {0.06f, 0.08f, 0.11f, 0.88f});
    Fill(Rect("Edge", r.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2}), kCream);
    Fill(Rect("TypeIcon", r.GetTransform(), {0, 1}, {0, 1}, {0, 1}, {10, -10}, {30, 30}), kCream);
    Label(Rect("TextName", r.GetTransform(), {0, 1}, {1, 1}, {0, 1}, {48, -8}, {-58, 34}), "Mech",
          20, TextAnchor::MiddleLeft);
    // The bar runs from 10 to 134 in the 200-unit item, leaving the right end for the status text.
    RectTransform& bg =
        Rect("SliderBG", r.GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {-28, 18}, {-76, 16});
    Fill(bg, {0.16f, 0.19f, 0.24f, 1});
    MakeGauge(Inset("Slider", bg.GetTransform(), 0), kCondition, 2.0f, 0.0f);
    // A child of the bar but centred on the whole item: 124 + 56 = 180 wide and shifted by 28, it
    // covers 10 to 190. Its text starts disabled.
    RectTransform& restore =
        Rect("Text", bg.GetTransform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {28, 0}, {56, 30});
    Label(restore, "<I>Wrecked - restore it to fight</I>", 17, TextAnchor::MiddleCenter,
          {1.0f, 0.55f, 0.45f, 1.0f})
        .SetEnabled(false);
    Label(Rect("TextStatus", r.GetTransform(), {1, 0}, {1, 0}, {1, 0}, {-8, 10}, {60, 30}), "", 18,
          TextAnchor::MiddleRight);
    return r.GetObject();
}

// One ability row: three slots, each with its icon ("Image") and selected mark ("Highlight").
engine::Object& AbilityRow(engine::Transform& parent) {
    RectTransform& r = Rect("Item", parent, {0, 0}, {0, 0}, {0.5f, 1}, {0, 0}, {204, 64});
    for (int i = 0; i < 3; ++i) {
        // Slots start at 0, 70 and 140 and are 62 wide, so there are gaps of 8 and the last one
        // ends at 202 of 204. The names count from 1, not 0.
        RectTransform& slot = Rect("ButtonAB" + std::to_string(i + 1), r.GetTransform(), {0, 0.5f},
                                   {0, 0.5f}, {0, 0.5f}, {i * 70.0f, 0}, {62, 62});
        Fill(slot, kCream);
        Fill(Inset("Back", slot.GetTransform(), 2), kPanel);
        Fill(Inset("Image", slot.GetTransform(), 9), kText);
        // Drawn over the icon as a light tint; only its image is off at the start, so the child
        // can still be found.
        Fill(Inset("Highlight", slot.GetTransform(), 2), {1, 1, 1, 0.25f}).SetEnabled(false);
    }
    return r.GetObject();
}

// Bays and ability rows sit in separate full-size layers, so either set can be positioned in the
// same coordinates as the canvas.
Korvane_UI::UIHUBHanger_Tut& HangarOverlay(engine::Transform& canvas) {
    RectTransform& root = Inset("HangerTut", canvas, 0);
    RectTransform& bays = Inset("Bays", root.GetTransform(), 0);
    RectTransform& rows = Inset("Abilities", root.GetTransform(), 0);
    engine::Object& power =
        Callout("Power", root.GetTransform(), {0.5f, 0}, {0, 40}, {640, 84}, U'\uf0e7',
                "Power cores switch abilities on. You earn them by winning "
                "battles.");
    auto& overlay = root.GetObject().AddComponent<Korvane_UI::UIHUBHanger_Tut>();
    overlay.unitItemList = {Korvane_UI::UIUnitItem(&BayItem(bays.GetTransform()))};
    overlay.unitItemList_AB = {Korvane_UI::UIUnitItem(&AbilityRow(rows.GetTransform()))};
    overlay.powerObj = &power;
    // The power callout is inactive in its own right as well, so showing it takes activating both
    // this root and the callout.
    root.GetObject().SetActive(false);
    return overlay;
}

}  // namespace

// Returns the component with its window, pages and side objects wired. The page texts, page names
// and field assignments below share one index order and have to be changed together.
Korvane_UI::UITutorial& FrontEndAssets::Tutorial(engine::Transform& canvas) {
    RectTransform& root = Inset("Tutorial", canvas, 0);
    // The side objects first, so that the window draws over them where they meet.
    engine::Object& resourceObj =
        Callout("ResourceSide", root.GetTransform(), {0, 1}, {24, -70}, {520, 76}, U'\uf0aa',
                "Credits, parts and supplies: the company's three resources.");
    engine::Object& timeObj =
        Callout("TimeSide", root.GetTransform(), {1, 1}, {-24, -70}, {470, 76}, U'\uf017',
                "Pause and speed up the clock here, or press Space.");
    engine::Object& contractObj =
        Callout("ContractSide", root.GetTransform(), {0, 0}, {24, 120}, {470, 76}, U'\uf15c',
                "The contract button opens the board at a station.");
    // Takes the same place and size as the contract callout, so the two must not be visible at
    // once.
    engine::Object& battleObj =
        Callout("BattleSide", root.GetTransform(), {0, 0}, {24, 120}, {470, 76}, U'\uf05a',
                "The unit whose turn it is; click it to see its details.");
    // Index 1 is the icon that Callout adds after its back panel. The new component gets that
    // icon's own image to work on.
    if (auto* icon = battleObj.GetTransform().Child(1)) {
        auto& unitInfo = icon->GetObject().AddComponent<Korvane_UI::UITutorial_UnitInfoButton>();
        unitInfo.img = icon->GetObject().GetComponent<engine::Image>();
    }
    Korvane_UI::UIHUBHanger_Tut& overlay = HangarOverlay(root.GetTransform());

    // Docked on the right, so that the hangar's first bays stay in view beside it.
    Notice w = MakeNotice("Notice", root.GetTransform(), {680, 520}, "Tutorial");
    // The window was made centred, so anchors and pivot both have to move to the right edge before
    // the offset means a 40-unit gap. On a canvas 1600 wide it then covers 880 to 1560.
    w.frame->SetAnchors({1, 0.5f}, {1, 0.5f});
    w.frame->SetPivot({1, 0.5f});
    w.frame->SetAnchoredPosition({-40, 0});
    engine::Transform& wt = w.frame->GetTransform();
    // The visible area is 632 x 360. It ends 74 units above the bottom, just over the close
    // button, whose top is at 72.
    RectTransform& view =
        Rect("Scroll View", wt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {-48, -160});
    view.GetObject().AddComponent<engine::RectMask>();
    // Pinned to the top of the view, so a change of height extends it downwards. The page fitters
    // resize only the pages, not this rectangle, which starts at 400.
    RectTransform& content =
        Rect("Content", view.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400});
    auto& scroll = view.GetObject().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&view);
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    engine::Object& close =
        MakeNoticeButton("ButtonClose", wt, {1, 0}, {-24, 22}, {200, 50}, "Close");

    // Entry i names the page that shows kPageBodies[i]. Leaving one out would still compile but
    // put a null pointer at the end, which must not be turned into a string.
    static const std::array<const char*, 14> names = {
        "First",       "Resource", "Starmap",  "TimeControl", "Hub",      "Hanger", "HangerStatus",
        "HangerPower", "Crew",     "Workshop", "MechView",    "Contract", "Battle", "Battle_C"};
    std::array<RectTransform*, 14> pages{};
    for (std::size_t i = 0; i < names.size(); ++i)
        pages[i] = &Page(names[i], content.GetTransform(), kPageBodies[i]);

    auto& tut = root.GetObject().AddComponent<Korvane_UI::UITutorial>();
    tut.scrollRect = &scroll;
    tut.contentRect = &content;
    tut.lbTitle = w.title;
    // From here on the index ties each field to its page: 7, for example, is the page named
    // HangerPower with the text on power cores.
    tut.first = pages[0];
    tut.resource = pages[1];
    tut.starmap = pages[2];
    tut.timecontrol = pages[3];
    tut.hub = pages[4];
    tut.hanger = pages[5];
    tut.hangerStatus = pages[6];
    tut.hangerPower = pages[7];
    tut.crew = pages[8];
    tut.workshop = pages[9];
    tut.mechView = pages[10];
    tut.contract = pages[11];
    tut.battle = pages[12];
    tut.battle_C = pages[13];
    tut.resourceObj = &resourceObj;
    tut.timecontrolObj = &timeObj;
    tut.contractObj = &contractObj;
    // This is the overlay's root, which holds the bay items, ability rows and power callout, so
    // the component can switch them as one.
    tut.hangerObj = &overlay.GetObject();
    tut.battleObj = &battleObj;
    tut.buttonClose = Korvane_UI::UIButton(&close);
    return tut;
}

}  // namespace Korvane
