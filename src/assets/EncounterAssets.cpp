#include "assets/EncounterAssets.h"

#include "assets/CutscenePictures.h"
#include "assets/PortraitPainter.h"
#include "assets/UiKit.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIDialogueSequence.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/framework/UIButton.h"

#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

namespace {

using engine::RectTransform;
using engine::TextAnchor;
using namespace UiKit;

// A steel face that darkens towards its lower edge. Shown white it keeps these colours; the
// window tints it grey for a choice that cannot be taken.
std::shared_ptr<engine::Sprite> ButtonFace() {
    constexpr int kH = 32;
    std::vector<std::uint8_t> px;
    for (int y = 0; y < kH; ++y) {
        const float t = static_cast<float>(y) / (kH - 1);  // 0 bottom, 1 top
        const glm::vec3 c =
            glm::mix(glm::vec3(0.10f, 0.15f, 0.23f), glm::vec3(0.22f, 0.32f, 0.46f), t);
        for (int x = 0; x < 2; ++x) {
            px.push_back(static_cast<std::uint8_t>(c.r * 255));
            px.push_back(static_cast<std::uint8_t>(c.g * 255));
            px.push_back(static_cast<std::uint8_t>(c.b * 255));
            px.push_back(255);
        }
    }
    auto tex = engine::Texture::FromPixels(2, kH, px);
    tex->name = "EncounterButton";
    return engine::Sprite::Create(tex);
}

// Thin rim lines along the four sides of a rectangle, drawn over its contents.
void Frame(RectTransform& r, const glm::vec4& colour, float width) {
    engine::Transform& t = r.GetTransform();
    Fill(Rect("EdgeTop", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, width}), colour);
    Fill(Rect("EdgeBottom", t, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, width}), colour);
    Fill(Rect("EdgeLeft", t, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {width, 0}), colour);
    Fill(Rect("EdgeRight", t, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {width, 0}), colour);
}

// A speaker portrait, placed as `Box` places it: the picture with a rim over it.
engine::Image& Portrait(engine::Transform& parent, const std::string& name, glm::vec2 pos,
                        glm::vec2 size) {
    RectTransform& r = Box(name, parent, pos, size);
    engine::Image& img = Fill(r, glm::vec4(1.0f));
    Frame(r, kRim, 3);
    return img;
}

// A choice button: the face takes the hover and press tints, "Text" the choice.
engine::Object& ChoiceButton(engine::Transform& parent, int i, glm::vec2 pos, glm::vec2 size,
                             const std::shared_ptr<engine::Sprite>& face) {
    RectTransform& r = Box("ButtonChoice" + std::to_string(i), parent, pos, size);
    engine::Image& img = Fill(r, glm::vec4(1.0f), true);
    img.SetSprite(face);
    auto& button = r.GetObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&img);
    engine::Selectable::ColorBlock tints;
    tints.normal = {1.0f, 1.0f, 1.0f, 1.0f};
    tints.highlighted = {1.3f, 1.3f, 1.3f, 1.0f};
    tints.pressed = {0.75f, 0.75f, 0.75f, 1.0f};
    tints.disabled = {1.0f, 1.0f, 1.0f, 1.0f};  // the window greys a disabled choice itself
    button.SetColors(tints);
    Frame(r, {kRim.r, kRim.g, kRim.b, 0.6f}, 1);
    Fill(Box("HoverHighlight", r.GetTransform(), {0, 0}, {6, size.y}), kAmber).SetEnabled(false);
    LabelBox(r.GetTransform(), "Text", {22, 0}, {size.x - 44, size.y}, "", 21, kAmber,
             TextAnchor::MiddleLeft);
    return r.GetObject();
}

// A reward row: icon, item name, kind, and the band that marks every other row.
engine::Object& RewardRow(engine::Transform& parent, int i, float width) {
    constexpr float kRowH = 72;
    RectTransform& r =
        Box("Reward" + std::to_string(i), parent, {0, 40 + i * kRowH}, {width, kRowH});
    Fill(r, {0, 0, 0, 0});
    Fill(Inset("Highlight", r.GetTransform(), 2), {1, 1, 1, 0.07f}).SetEnabled(false);
    RectTransform& icon = Box("Image", r.GetTransform(), {8, 8}, {56, 56});
    Fill(icon, glm::vec4(1.0f));
    engine::Text& name =
        LabelBox(r.GetTransform(), "Text", {74, 8}, {width - 84, 30}, "", 16, kText);
    name.SetFontStyle(engine::Text::Style::Bold);
    name.SetWrap(false);
    name.SetTruncate(true);
    LabelBox(r.GetTransform(), "TextAlt", {74, 38}, {width - 82, 26}, "", 16, kCream);
    return r.GetObject();
}

}  // namespace

// ---- The encounter window -----------------------------------------------------------------------

Korvane_UI::UIEncounter& EncounterAssets::EncounterWindow(engine::Transform& canvas) {
    // The window covers the screen with a dim veil, so the map behind takes no clicks.
    RectTransform& root = Inset("Encounter", canvas, 0);
    Fill(root, {0.0f, 0.0f, 0.0f, 0.55f}, true);
    constexpr glm::vec2 kSize{1420, 730};
    RectTransform& frame = At("Window", root.GetTransform(), {0.5f, 0.5f}, {0, 0}, kSize);
    Fill(frame, kRim, true);
    RectTransform& back = Inset("Back", frame.GetTransform(), 2);
    Fill(back, kPanel);
    engine::Transform& body = back.GetTransform();
    Fill(Rect("Accent", body, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4}), kCream);

    // Portrait columns either side of the page.
    constexpr glm::vec2 kPortrait{260, 320};
    engine::Image& iconL = Portrait(body, "IconL", {24, 28}, kPortrait);
    engine::Image& iconR = Portrait(body, "IconR", {kSize.x - 28 - kPortrait.x, 28}, kPortrait);

    // The page between the portraits.
    constexpr float kPageX = 312;
    const float pageW = kSize.x - 2 * kPageX;
    engine::Text& title =
        LabelBox(body, "Title", {kPageX, 24}, {pageW, 44}, "", 30, kCream, TextAnchor::UpperLeft);
    title.SetFontStyle(engine::Text::Style::Bold);
    engine::Text& content =
        LabelBox(body, "Content", {kPageX, 76}, {pageW, 290}, "", 22, kText, TextAnchor::UpperLeft);
    content.SetLineSpacing(1.15f);
    engine::Text& hint = LabelBox(body, "Continue", {kPageX, 366}, {pageW, 24},
                                  "<I>- continue -</I>", 18, kDim, TextAnchor::MiddleRight);

    // The choices under the page.
    auto& window = root.GetObject().AddComponent<Korvane_UI::UIEncounter>();
    const std::shared_ptr<engine::Sprite> face = ButtonFace();
    for (int i = 0; i < kChoiceButtons; ++i) {
        engine::Object& b = ChoiceButton(body, i, {kPageX, 386 + i * 54.0f}, {pageW, 46}, face);
        window.buttonChoiceList.emplace_back(&b);
    }

    // The rewards in the right column, under the portrait.
    constexpr float kRewardW = kPortrait.x;
    RectTransform& rewards = Box("Reward", body, {kSize.x - 28 - kRewardW, 372}, {kRewardW, 260});
    Fill(rewards, {0.12f, 0.15f, 0.21f, 1.0f});
    Frame(rewards, {kRim.r, kRim.g, kRim.b, 0.7f}, 1);
    LabelBox(rewards.GetTransform(), "Caption", {12, 6}, {kRewardW - 24, 30}, "<B>Rewards</B>", 20,
             kCream);
    for (int i = 0; i < kRewardRows; ++i)
        window.rewardItemList.emplace_back(&RewardRow(rewards.GetTransform(), i, kRewardW));

    window.iconL = &iconL;
    window.iconR = &iconR;
    window.labelTitle = &title;
    window.labelContent = &content;
    window.labelContinue = &hint.GetObject();
    window.rewardObj = &rewards.GetObject();
    return window;
}

// ---- The cutscene screen ------------------------------------------------------------------------

Korvane_UI::UICutscene& EncounterAssets::Cutscene(engine::Transform& canvas) {
    RectTransform& root = Inset("Cutscene", canvas, 0);
    Fill(root, {0.0f, 0.0f, 0.0f, 1.0f}, true);
    // The picture across the top, at the proportions the pictures are rendered in, with the
    // page under it.
    constexpr float kPicW = 1300;
    constexpr float kPicH = kPicW * CutscenePictures::kHeight / CutscenePictures::kWidth;
    RectTransform& frame = Rect("Pictures", root.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                {0, -24}, {kPicW, kPicH});
    auto& screen = root.GetObject().AddComponent<Korvane_UI::UICutscene>();
    for (int i = 0; i < Korvane_UI::UICutscene::kCount; ++i) {
        RectTransform& pic = Inset("Picture" + std::to_string(i), frame.GetTransform(), 0);
        engine::Image& img = Fill(pic, glm::vec4(1.0f));
        pic.GetObject().SetActive(false);
        screen.imageList.emplace_back(&img);
    }
    Frame(frame, {kRim.r, kRim.g, kRim.b, 0.5f}, 2);
    RectTransform& page = Rect("Text", root.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                               {0, -24 - kPicH - 26}, {kPicW - 60, 900 - kPicH - 110});
    engine::Text& label = Label(page, "", 25, TextAnchor::UpperLeft, kText);
    label.SetLineSpacing(1.2f);
    RectTransform& hint =
        Rect("Continue", root.GetTransform(), {1, 0}, {1, 0}, {1, 0}, {-40, 24}, {520, 32});
    Label(hint, "<I>- press any key to continue -</I>", 19, TextAnchor::MiddleRight, kDim);
    hint.GetObject().SetActive(false);

    screen.label = &label;
    screen.labelContinue = &hint.GetObject();
    // Each picture is made when a cutscene first needs it.
    screen.makePicture = &CutscenePictures::Request;
    screen.pictureReady = &CutscenePictures::Ready;
    return screen;
}

// ---- The dialogue screen ------------------------------------------------------------------------

namespace {

PortraitPainter::Face ChiefFace() {
    PortraitPainter::Face f;
    f.background = {0.18f, 0.22f, 0.30f};
    f.skin = {0.80f, 0.62f, 0.50f};
    f.hair = {0.72f, 0.72f, 0.74f};
    f.clothes = {0.22f, 0.27f, 0.24f};
    f.trim = {0.85f, 0.72f, 0.35f};
    f.hairStyle = PortraitPainter::Hair::Short;
    f.hat = PortraitPainter::Hat::PeakedCap;
    f.dress = PortraitPainter::Dress::Uniform;
    f.beard = true;
    f.moustache = true;
    f.scar = true;
    f.jaw = 1.1f;
    return f;
}

PortraitPainter::Face PlayerFace() {
    PortraitPainter::Face f;
    f.background = {0.28f, 0.20f, 0.16f};
    f.skin = {0.86f, 0.68f, 0.54f};
    f.hair = {0.20f, 0.13f, 0.08f};
    f.clothes = {0.30f, 0.24f, 0.20f};
    f.trim = {0.75f, 0.75f, 0.72f};
    f.hairStyle = PortraitPainter::Hair::SidePart;
    f.dress = PortraitPainter::Dress::Coat;
    return f;
}

// One speaker: portrait and name at the top of the column, in its own alpha group.
engine::CanvasGroup& Speaker(engine::Transform& parent, const std::string& name, float x,
                             const std::string& caption, const PortraitPainter::Face& face) {
    RectTransform& r = Box(name, parent, {x, 40}, {700, 190});
    auto& group = r.GetObject().AddComponent<engine::CanvasGroup>();
    RectTransform& pic = Box("Portrait", r.GetTransform(), {0, 0}, {160, 190});
    Fill(pic, glm::vec4(1.0f)).SetSprite(PortraitPainter::Paint(face));
    Frame(pic, kRim, 3);
    LabelBox(r.GetTransform(), "Name", {180, 120}, {500, 40}, "<B>" + caption + "</B>", 28, kCream);
    return group;
}

// A column of lines: label 0 is the template, copied for every line.
engine::Text& Column(engine::Transform& anchor, const std::string& name, float x,
                     const glm::vec4& colour) {
    RectTransform& col = Rect(name, anchor, {0, 1}, {0, 1}, {0, 1}, {x, 0}, {680, 2000});
    auto& layout = col.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(14);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildForceExpandHeight(false);
    RectTransform& line = Box("Line", col.GetTransform(), {0, 0}, {680, 30});
    engine::Text& text = Label(line, "", 23, TextAnchor::UpperLeft, colour);
    return text;
}

}  // namespace

Korvane_UI::UIDialogueSequence& EncounterAssets::DialogueScreen(engine::Transform& canvas) {
    RectTransform& root = Inset("DialogueSequence", canvas, 0);
    Fill(root, kNight, true);
    auto& whole = root.GetObject().AddComponent<engine::CanvasGroup>();
    engine::CanvasGroup& ch1 =
        Speaker(root.GetTransform(), "Speaker1", 80, "The Chief", ChiefFace());
    engine::CanvasGroup& ch2 = Speaker(root.GetTransform(), "Speaker2", 820, "You", PlayerFace());

    // The lines scroll inside a window under the portraits.
    RectTransform& view = Box("Lines", root.GetTransform(), {0, 260}, {1600, 560});
    view.GetObject().AddComponent<engine::RectMask>();
    RectTransform& anchor =
        Rect("TextAnchor", view.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    engine::Text& left = Column(anchor.GetTransform(), "Column1", 80, kText);
    engine::Text& right = Column(anchor.GetTransform(), "Column2", 820, kCream);

    RectTransform& hint =
        Rect("Continue", root.GetTransform(), {1, 0}, {1, 0}, {1, 0}, {-40, 24}, {520, 32});
    Label(hint, "<I>- press any key to continue -</I>", 19, TextAnchor::MiddleRight, kDim);
    auto& hintGroup = hint.GetObject().AddComponent<engine::CanvasGroup>();

    auto& seq = root.GetObject().AddComponent<Korvane_UI::UIDialogueSequence>();
    seq.canvasG = &whole;
    seq.canvasGContinue = &hintGroup;
    seq.canvasGch1 = &ch1;
    seq.canvasGch2 = &ch2;
    seq.textAnchorT = &anchor;
    seq.lbList1 = {&left};
    seq.lbList2 = {&right};
    return seq;
}

EncounterAssets::Made EncounterAssets::Build(engine::Transform& canvas) {
    Made made;
    // Later siblings draw over earlier ones: a cutscene over the window it follows.
    const int first = canvas.ChildCount();
    made.encounter = &EncounterWindow(canvas);
    made.cutscene = &Cutscene(canvas);
    made.dialogue = &DialogueScreen(canvas);
    // Under the menus and the pop-up: the pause menu opened during a briefing, and a
    // confirmation, show over the page rather than behind it.
    if (const engine::Transform* menus = canvas.Find("FrontEnd")) {
        const int at = menus->SiblingIndex();
        for (int i = first; i < canvas.ChildCount(); ++i)
            canvas.Child(i)->SetSiblingIndex(at + (i - first));
    }
    return made;
}

}  // namespace Korvane
