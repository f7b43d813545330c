#include "assets/CampaignBarsAssets.h"

#include "assets/UiKit.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIContractBattleEndPopUp.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane {

namespace {

using engine::Object;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using Korvane_UI::UIButton;

using namespace UiKit;

constexpr float kBarHeight = 56.0f;
constexpr glm::vec4 kWarnRed{0.86f, 0.22f, 0.18f, 1.0f};

// A root rectangle over the whole canvas, kept inactive while its screen is put together.
RectTransform& Root(const std::string& name, Transform& canvas) {
    RectTransform& r = Inset(name, canvas, 0);
    r.GetObject().SetActive(false);
    return r;
}

// An icon with a counter to its right, on a rectangle of its own.
engine::Text& Counter(Transform& parent, const std::string& name, float x, char32_t icon,
                      const glm::vec4& tint, RectTransform** out = nullptr) {
    RectTransform& r = Box(name, parent, {x, 0}, {150, kBarHeight});
    Fill(At("Icon", r.GetTransform(), {0, 0.5f}, {18, 0}, {26, 26}), tint).SetIcon(icon);
    if (out) *out = &r;
    return LabelBox(r.GetTransform(), "Value", {54, 0}, {96, kBarHeight}, "0", 24, kText);
}

// A square icon button: "Highlight" under the fill (the caller sets its look), then the icon.
Object& IconButton(Transform& parent, const std::string& name, glm::vec2 anchorPos, char32_t icon,
                   engine::Image** highlight) {
    RectTransform& r = Rect(name, parent, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, anchorPos, {44, 44});
    Fill(r, kRim, true);
    *highlight = &Fill(Inset("Highlight", r.GetTransform(), 1), kAmber);
    engine::Image& fill = Fill(Inset("Fill", r.GetTransform(), 3), kButtonFill);
    auto& button = r.GetObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&fill);
    Fill(Inset("Image", r.GetTransform(), 11), kCream).SetIcon(icon);
    return r.GetObject();
}

}  // namespace

// ---- Top panel ---------------------------------------------------------------------------------

Korvane_UI::UITopPanel& CampaignBarsAssets::TopPanel(Transform& canvas) {
    RectTransform& root = Root("TopPanel", canvas);
    Transform& t = root.GetTransform();
    // The bar stops short of the interface root's menu button in the top right corner.
    RectTransform& bar = Rect("Bar", t, {0, 1}, {1, 1}, {0, 1}, {0, 0}, {-68, kBarHeight});
    Fill(bar, kRim);
    Fill(Rect("Back", bar.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 1}, {0, -2}), kPanel);
    Transform& b = bar.GetTransform();

    auto& panelObj = root.GetObject();
    engine::Text& credit = Counter(b, "Credits", 12, U'\uf0d6', kAmber);
    engine::Text& part = Counter(b, "Parts", 172, U'\uf013', kDim);
    RectTransform* supplyArea = nullptr;
    engine::Text& supply =
        Counter(b, "Supplies", 332, U'\uf1b3', {0.55f, 0.85f, 0.60f, 1}, &supplyArea);
    Fill(*supplyArea, {0, 0, 0, 0}, true);  // catches the pointer for the upkeep tooltip

    // Day and time with the pause button beside them, in the middle of the bar.
    RectTransform& clock =
        Rect("Clock", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 44});
    Fill(clock, kTrack);
    engine::Text& time =
        LabelBox(clock.GetTransform(), "Time", {16, 0}, {180, 44}, "1d 00:00h", 24, kCream);
    time.SetFontStyle(engine::Text::Style::Bold);
    engine::Image* pauseMark = nullptr;
    Object& pause = IconButton(clock.GetTransform(), "ButtonPause", {0, 0}, U'\uf04c', &pauseMark);
    pauseMark->SetEnabled(false);

    // The objective button's mark is the arrow that says which way the panel goes; it is
    // mirrored while the panel is in.
    RectTransform& objectiveR =
        Rect("ButtonObjective", b, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-64, 0}, {44, 44});
    Fill(objectiveR, kRim, true);
    engine::Image& objectiveFill = Fill(Inset("Fill", objectiveR.GetTransform(), 3), kButtonFill);
    objectiveR.GetObject().AddComponent<engine::Button>().SetTargetGraphic(&objectiveFill);
    Fill(Inset("Highlight", objectiveR.GetTransform(), 12), kCream).SetIcon(U'\uf054');
    Object& objective = objectiveR.GetObject();
    engine::Image* optionMark = nullptr;
    Object& option = IconButton(b, "ButtonOption", {-12, 0}, U'\uf0c9', &optionMark);
    optionMark->SetColor({0, 0, 0, 0});

    // The objective panel, out under the bar's right end at the start. It lies on a layer of
    // its own just over the hub's screens and under every window and notice, which open over
    // the same corner (the mech editor's close button, the options, the battle rewards, the
    // tutorial's callouts) and must never be hidden by it.
    RectTransform& under = Inset("TopPanelUnderWindows", canvas, 0);
    if (const Transform* hub = canvas.Find("Hub"))
        under.GetTransform().SetSiblingIndex(hub->SiblingIndex() + 1);
    // 328 wide, it ends left of the battle report's window (900 wide and centred, so 350
    // units in from each side at the reference width of 1600): the battle's screens are on a
    // canvas under this one.
    RectTransform& obj = Rect("Objective", under.GetTransform(), {1, 1}, {1, 1}, {1, 1},
                              {-12, -kBarHeight - 12}, {328, 120});
    Fill(obj, kRim);
    Fill(Inset("Back", obj.GetTransform(), 2), kPanel);
    LabelBox(obj.GetTransform(), "Title", {18, 10}, {300, 30}, "<B>OBJECTIVE</B>", 20, kAmber);
    LabelBox(obj.GetTransform(), "Text", {18, 42}, {294, 66},
             "Keep the company flying: take contracts, keep the holds stocked.", 18, kText,
             TextAnchor::UpperLeft)
        .SetWrap(true);

    // The low-supply warning, under the hub's tab bar (which ends 146 units down), clear of
    // its tabs and left of the message feed.
    RectTransform& warn = Box("LowSupplyWarning", t, {24, 156}, {360, 40});
    Fill(warn, kWarnRed);
    Fill(At("Icon", warn.GetTransform(), {0, 0.5f}, {12, 0}, {22, 22}), kCream).SetIcon(U'\uf071');
    LabelBox(warn.GetTransform(), "Text", {44, 0}, {310, 40},
             "<B>LOW SUPPLIES</B> - restock before the holds run dry", 17, kCream);

    // The power-core banner, across the upper middle of the screen.
    RectTransform& core = Rect("PowerCoreBanner", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                               {0, -kBarHeight - 90}, {620, 96});
    auto& coreGroup = core.GetObject().AddComponent<engine::CanvasGroup>();
    coreGroup.SetBlocksRaycasts(false);
    Fill(core, kAmber);
    Fill(Inset("Back", core.GetTransform(), 2), kPanel);
    Fill(At("Icon", core.GetTransform(), {0, 0.5f}, {28, 0}, {48, 48}), kAmber).SetIcon(U'\uf0e7');
    LabelBox(core.GetTransform(), "Title", {100, 12}, {500, 40}, "<B>POWER CORE ACQUIRED</B>", 28,
             kCream);
    LabelBox(core.GetTransform(), "Text", {100, 52}, {500, 30},
             "A fresh core waits in the hangar, ready to be socketed.", 18, kDim);

    // The battle round label under the bar; the battle HUD fills it.
    RectTransform& round =
        Rect("BattleRound", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kBarHeight - 10}, {240, 40});
    Fill(round, kTitleBar);
    engine::Text& roundText =
        Label(Inset("Text", round.GetTransform(), 0), "", 22, TextAnchor::MiddleCenter, kCream);

    auto& panel = panelObj.AddComponent<Korvane_UI::UITopPanel>();
    panel.lbCredit = &credit;
    panel.lbPart = &part;
    panel.lbSupply = &supply;
    panel.lbTime = &time;
    panel.supplyHoverObj = Korvane_UI::UIObject(&supplyArea->GetObject());
    panel.buttonPause = UIButton(&pause);
    panel.buttonObjective = UIButton(&objective);
    panel.buttonOption = UIButton(&option);
    panel.objectiveT = &obj;
    panel.warningObj = &warn.GetObject();
    panel.canvasGainPowerCore = &coreGroup;
    panel.battleRoundText = &roundText;
    panelObj.SetActive(true);
    return panel;
}

// ---- Star-map action bar ------------------------------------------------------------------------

Korvane_UI::UIStarmap& CampaignBarsAssets::StarmapBar(Transform& canvas) {
    RectTransform& root = Root("StarmapBar", canvas);
    Transform& t = root.GetTransform();
    // The hover tag sits on a layer whose pivot is the screen's bottom left corner, where
    // interface positions of map objects are measured from.
    RectTransform& layer = Rect("HoverLayer", t, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    RectTransform& tag =
        Rect("HoverTag", layer.GetTransform(), {0, 0}, {0, 0}, {0.5f, -0.6f}, {0, 0}, {120, 44});
    Fill(tag, kRim);
    Fill(Inset("Back", tag.GetTransform(), 2), kPanel);
    RectTransform& tagLabel = Centred("Text", &tag.GetTransform(), {0, 0}, {100, 24});
    Label(tagLabel, "", 20, TextAnchor::MiddleCenter, kCream);
    auto& fit = tagLabel.GetObject().AddComponent<engine::ContentSizeFitter>();
    fit.SetHorizontalFit(engine::ContentSizeFitter::Fit::PreferredSize);
    fit.SetVerticalFit(engine::ContentSizeFitter::Fit::PreferredSize);

    // The action row along the bottom of the screen, closing up over the actions the current
    // object does not offer.
    RectTransform& row = Rect("Actions", t, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {1100, 64});
    auto& layout = row.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(16);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    Transform& r = row.GetTransform();
    const auto button = [&r](const std::string& name, int slot, const std::string& text) {
        return UIButton(
            &MakeButton(r, name, {4 + 220.0f * static_cast<float>(slot), 4}, {204, 56}, text, 22));
    };
    auto& bar = root.GetObject().AddComponent<Korvane_UI::UIStarmap>();
    bar.buttonContract = button("ButtonContract", 0, "Contracts");
    bar.buttonJob = button("ButtonJob", 1, "Job");
    bar.buttonShop = button("ButtonShop", 2, "Shop");
    bar.buttonInvestigate = button("ButtonInvestigate", 3, "Investigate");
    bar.buttonBack = button("ButtonBack", 4, "Back");
    bar.overlayItem = Korvane_UI::UIObject(&tag.GetObject());
    root.GetObject().SetActive(true);
    return bar;
}

// ---- Contract board ----------------------------------------------------------------------------

Korvane_UI::UIContract& CampaignBarsAssets::ContractBoard(Transform& canvas) {
    RectTransform& root = Root("ContractBoard", canvas);
    Transform& t = root.GetTransform();
    Window w = MakeWindow("Board", t, {1160, 640}, "CONTRACT BOARD");
    Transform& body = *w.body;

    std::vector<UIButton> rows;
    for (int i = 0; i < 5; ++i) {
        Object& row =
            MakeButton(body, "Row" + std::to_string(i), {24, 20 + 92.0f * static_cast<float>(i)},
                       {600, 80}, "", 22, TextAnchor::UpperLeft);
        Transform& rt = row.GetTransform();
        // The title along the top, pay and issuer below it.
        for (int c = 0; c < rt.ChildCount(); ++c)
            if (rt.Child(c)->GetObject().Name() == "Text")
                if (auto* title = rt.Child(c)->GetObject().GetComponent<RectTransform>()) {
                    title->SetAnchoredPosition({22, -8});
                    title->SetSizeDelta({560, 34});
                }
        LabelBox(rt, "TextAlt", {22, 44}, {280, 28}, "", 18, kText);
        LabelBox(rt, "TextAlt2", {300, 44}, {280, 28}, "", 18, kDim, TextAnchor::MiddleRight);
        rows.emplace_back(&row);
    }
    RectTransform& desc = Box("Description", body, {648, 20}, {488, 430});
    Fill(desc, kTrack);
    engine::Text& descText =
        Label(Inset("Text", desc.GetTransform(), 16), "", 19, TextAnchor::UpperLeft, kText);
    descText.SetWrap(true);
    Object& accept = MakeButton(body, "ButtonAccept", {936, 468}, {200, 56}, "Accept", 22);
    Object& back = MakeButton(body, "ButtonBack", {648, 468}, {200, 56}, "Back", 22);

    // The pop-up over a dimmed backdrop.
    RectTransform& screen = Inset("PopUpScreen", t, 0);
    Fill(screen, {0.0f, 0.0f, 0.0f, 0.6f}, true);
    Window pop = MakeWindow("PopUp", t, {620, 300}, "SIGN THE CONTRACT?");
    LabelBox(*pop.body, "Text", {32, 20}, {556, 120},
             "Once the company signs, the ship jumps to the contract's sector. There is no "
             "turning back until the job is done or lost.",
             20, kText, TextAnchor::UpperLeft)
        .SetWrap(true);
    Object& cancel = MakeButton(*pop.body, "ButtonCancel", {32, 160}, {260, 56}, "Cancel", 22);
    Object& confirm = MakeButton(*pop.body, "ButtonConfirm", {328, 160}, {260, 56}, "Confirm", 22);

    auto& board = root.GetObject().AddComponent<Korvane_UI::UIContract>();
    board.itemList = std::move(rows);
    board.mainObj = &w.root->GetObject();
    board.lableTooltip = &descText;
    board.buttonAccept = UIButton(&accept);
    board.buttonBack = UIButton(&back);
    board.popUpObject = &pop.root->GetObject();
    board.popUpScreen = &screen.GetObject();
    board.buttonCancel = UIButton(&cancel);
    board.buttonConfirm = UIButton(&confirm);
    root.GetObject().SetActive(true);
    return board;
}

// ---- End banner --------------------------------------------------------------------------------

Korvane_UI::UIContractBattleEndPopUp& CampaignBarsAssets::EndBanner(Transform& canvas) {
    RectTransform& root = Root("EndBanner", canvas);
    Transform& t = root.GetTransform();
    RectTransform& strip = Rect("Strip", t, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, 150});
    Fill(strip, {0.02f, 0.03f, 0.05f, 0.82f});
    engine::Image& top = Fill(
        Rect("RuleTop", strip.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4}), kAmber);
    engine::Image& bottom =
        Fill(Rect("RuleBottom", strip.GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 4}),
             kAmber);
    engine::Image& left =
        Fill(Centred("MarkLeft", &strip.GetTransform(), {-380, 0}, {44, 44}), kAmber);
    left.SetIcon(U'\uf054');
    engine::Image& right =
        Fill(Centred("MarkRight", &strip.GetTransform(), {380, 0}, {44, 44}), kAmber);
    right.SetIcon(U'\uf053');
    engine::Text& title = Label(Centred("Title", &strip.GetTransform(), {0, 0}, {680, 100}), "", 64,
                                TextAnchor::MiddleCenter, kCream);
    title.SetFontStyle(engine::Text::Style::Bold);

    auto& banner = root.GetObject().AddComponent<Korvane_UI::UIContractBattleEndPopUp>();
    banner.textList = {&title};
    banner.imageList = {&top, &bottom, &left, &right};
    root.GetObject().SetActive(true);
    return banner;
}

void CampaignBarsAssets::Build(Transform& canvas) {
    StarmapBar(canvas);
    TopPanel(canvas);
    ContractBoard(canvas);
    // Under the menus and the pop-up: the pause menu opened over the board, and its save
    // screen, take the player's clicks rather than the board behind them.
    const Transform* menus = canvas.Find("FrontEnd");
    if (Transform* board = canvas.Find("ContractBoard"); board && menus)
        board->SetSiblingIndex(menus->SiblingIndex());
    EndBanner(canvas);
}

}  // namespace Korvane
