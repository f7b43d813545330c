#include "assets/BattleReportAssets.h"

#include "assets/UiKit.h"
#include "presentation/OscImageAlpha.h"
#include "ui/battle/UIBattleReport.h"
#include "ui/battle/UITextOverlay.h"
#include "ui/battle/UIUnitOverlayManager.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane {

using namespace UiKit;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

// The bars read by brightness on every ground: light fills inside a near-black frame, on a
// dark plate, so a pale desert shows the plate and a dark basalt or open space the fills.
constexpr glm::vec4 kPlate{0.035f, 0.045f, 0.075f, 0.78f};
constexpr glm::vec4 kFriendlyHull{0.42f, 1.0f, 0.50f, 1.0f};
constexpr glm::vec4 kHostileHull{1.0f, 0.72f, 0.62f, 1.0f};
constexpr glm::vec4 kFriendlyShield{0.62f, 0.90f, 1.0f, 1.0f};
constexpr glm::vec4 kHostileShield{1.0f, 0.86f, 0.62f, 1.0f};
constexpr glm::vec4 kLossMarker{1.0f, 1.0f, 1.0f, 1.0f};
constexpr char32_t kEyeIcon = 0xF06E;

// Floating texts: pale tints of the bar colours, so they stay light on every ground.

// Keeps a screen's object inactive while its parts are made and wired, so that the screen is
// created with them all, whether or not a blueprint is being built.
class Building {
public:
    explicit Building(engine::Object& obj) : obj_(obj) { obj_.SetActive(false); }
    ~Building() { obj_.SetActive(true); }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

private:
    engine::Object& obj_;
};

// A slider from 0 to 1 in the bar layout: child 0 the frame (coloured with the bar) over a
// dark track, child 1 the fill area whose fill holds the loss marker, a second slider that
// grows from the fill's end.
engine::Slider& Bar(engine::Transform& parent, const std::string& name, glm::vec2 pos,
                    glm::vec2 size) {
    RectTransform& r = Rect(name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, pos, size);
    RectTransform& frame = Inset("Background", r.GetTransform(), -1.5f);
    Fill(frame, kText);
    Fill(Inset("Track", frame.GetTransform(), 1.5f), kNight);
    engine::Slider& slider = MakeGauge(r, kText, 1.0f);
    RectTransform& marker = Rect("Marker", slider.FillRect()->GetTransform(), {1, 0}, {1, 1},
                                 {0, 0.5f}, {0, 0}, {size.x, 0});
    MakeGauge(marker, kLossMarker, 0.0f, 0.0f);
    return slider;
}

void UnitBars(engine::Transform& canvas) {
    RectTransform& root =
        Rect("UnitOverlayManager", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    const Building building(root.GetObject());
    auto& manager = root.GetObject().AddComponent<Korvane_UI::UIUnitOverlayManager>();
    manager.colorHP_F = kFriendlyHull;
    manager.colorSH_F = kFriendlyShield;
    manager.colorAR_F = kCream;
    manager.colorHP_H = kHostileHull;
    manager.colorSH_H = kHostileShield;
    manager.colorAR_H = kAmber;

    // Hangs under the unit's screen point, which lies one step towards the camera from its feet.
    RectTransform& set =
        Rect("UnitOverlay", root.GetTransform(), {0, 0}, {0, 0}, {0.5f, 1}, {0, 0}, {176, 40});
    engine::Transform& t = set.GetTransform();
    Label(Inset("Label", t, 0), "", 14, TextAnchor::UpperCenter);
    Fill(Rect("Plate", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {150, 36}), kPlate);
    Fill(Rect("OverwatchIcon", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {86, -4}, {22, 22}), kAmber)
        .SetIcon(kEyeIcon);
    Bar(t, "SliderHP", {0, -5}, {160, 16});
    engine::Slider& shield = Bar(t, "SliderAlt1", {0, -18}, {160, 7});
    // A disabled shield's fill pulses between a quarter and nearly full strength (the bar set
    // switches the pulse on while the shield is down).
    auto& pulse = shield.FillRect()->GetObject().AddComponent<OscImageAlpha>();
    pulse.freq = 1.5f;
    pulse.min = 0.25f;
    pulse.max = 0.95f;
    pulse.SetEnabled(false);
    Bar(t, "SliderAlt2", {0, -28}, {160, 5});
    // With one action left only the left pip stays.
    Fill(Rect("ActionPoint1", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {10, -28}, {16, 5}), kAmber);
    Fill(Rect("ActionPoint2", t, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-10, -28}, {16, 5}), kAmber);
    manager.overlayObj = &set.GetObject();
}

void Texts(engine::Transform& canvas) {
    RectTransform& root = Rect("TextOverlay", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    const Building building(root.GetObject());
    auto& screen = root.GetObject().AddComponent<Korvane_UI::UITextOverlay>();

    RectTransform& carrier =
        Rect("Text", root.GetTransform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {260, 44});
    engine::Text& layout = Label(carrier, "", 26, TextAnchor::MiddleCenter, kCream);
    layout.SetWrap(false);
    carrier.GetObject().AddComponent<engine::CanvasGroup>();
    engine::Text& shown =
        Label(Inset("Shown", carrier.GetTransform(), 0), "", 26, TextAnchor::MiddleCenter, kCream);
    shown.SetWrap(false);
    shown.SetFontStyle(engine::Text::Style::Bold);
    // A dark shadow keeps pale texts readable over sand and sparks.
    shown.SetShadow({0.02f, 0.03f, 0.05f, 0.85f}, {2, -2});
    screen.textOverlayList = {&layout};
}

// One mech row: portrait, name and status, and the salvage button on the row, so that a
// hidden row hides its button.
engine::Object& MechRow(engine::Transform& body, int i, engine::Object*& salvage) {
    RectTransform& row =
        Box("UnitItem" + std::to_string(i + 1), body, {30, 20 + i * 84.0f}, {840, 76});
    Fill(row, kTitleBar);
    Fill(Box("Image", row.GetTransform(), {6, 6}, {64, 64}), glm::vec4(1.0f));
    LabelBox(row.GetTransform(), "Text", {86, 6}, {480, 34}, "", 24, kCream)
        .SetFontStyle(engine::Text::Style::Bold);
    LabelBox(row.GetTransform(), "TextAlt", {86, 38}, {480, 32}, "", 21, kText);
    salvage = &MakeButton(row.GetTransform(), "ButtonSalvage", {660, 16}, {164, 44}, "Salvage");
    salvage->SetActive(false);
    return row.GetObject();
}

engine::Object& RewardRow(engine::Transform& body, int i) {
    RectTransform& row =
        Box("RewardItem" + std::to_string(i + 1), body, {30, 176 + i * 92.0f}, {840, 86});
    Fill(Inset("Highlight", row.GetTransform(), 0), kTitleBar).SetEnabled(false);
    Fill(Box("Image", row.GetTransform(), {8, 14}, {56, 56}), glm::vec4(1.0f));
    LabelBox(row.GetTransform(), "Text", {80, 4}, {500, 30}, "", 22, kCream)
        .SetFontStyle(engine::Text::Style::Bold);
    LabelBox(row.GetTransform(), "TextAlt", {80, 34}, {740, 48}, "", 16, kDim,
             TextAnchor::UpperLeft)
        .SetTruncate(true);
    LabelBox(row.GetTransform(), "TextAlt2", {600, 4}, {230, 30}, "", 20, kAmber,
             TextAnchor::MiddleRight)
        .SetFontStyle(engine::Text::Style::Bold);
    return row.GetObject();
}

engine::CanvasGroup& Page(engine::Transform& parent, const std::string& name) {
    RectTransform& page = Inset(name, parent, 0);
    return page.GetObject().AddComponent<engine::CanvasGroup>();
}

}  // namespace

void BattleReportAssets::BuildWorldOverlays(engine::Transform& canvas) {
    UnitBars(canvas);
    Texts(canvas);
}

engine::Object& BattleReportAssets::BuildReport(engine::Transform& canvas) {
    RectTransform& root = Inset("BattleReport", canvas, 0);
    Fill(root, {0, 0, 0, 0.6f}, true);
    engine::Object& made = root.GetObject();
    {
        const Building building(made);
        auto& report = root.GetObject().AddComponent<Korvane_UI::UIBattleReport>();

        // The squad after the battle.
        engine::CanvasGroup& first = Page(root.GetTransform(), "PageBattle");
        Window w = MakeWindow("Window", first.GetTransform(), {900, 640}, "Battle Report");
        for (int i = 0; i < kMechRows; ++i) {
            engine::Object* salvage = nullptr;
            engine::Object& row = MechRow(*w.body, i, salvage);
            report.itemList.emplace_back(&row);
            report.salvageButtonList.emplace_back(salvage);
        }
        report.lbSalvageCost =
            &LabelBox(*w.body, "TextSalvageCost", {30, 516}, {520, 50}, "", 24, kText);
        report.buttonContinueBattle = Korvane_UI::UIButton(
            &MakeButton(*w.body, "ButtonContinue", {670, 516}, {200, 54}, "Continue", 24));
        report.canvasBattle = &first;

        // The rewards of a won battle.
        engine::CanvasGroup& second = Page(root.GetTransform(), "PageSalvage");
        Window r = MakeWindow("Window", second.GetTransform(), {900, 640}, "Battle Rewards");
        report.labelSupplies = &LabelBox(*r.body, "TextSupplies", {40, 20}, {800, 40}, "", 26);
        report.labelParts = &LabelBox(*r.body, "TextParts", {40, 68}, {800, 40}, "", 26);
        report.labelCredits = &LabelBox(*r.body, "TextCredits", {40, 116}, {800, 40}, "", 26);
        for (int i = 0; i < kRewardRows; ++i)
            report.rewardItemList.emplace_back(&RewardRow(*r.body, i));
        report.buttonContinueSalvage = Korvane_UI::UIButton(
            &MakeButton(*r.body, "ButtonContinue", {670, 516}, {200, 54}, "Continue", 24));
        report.canvasSalvage = &second;
    }
    return made;
}

}  // namespace Korvane
