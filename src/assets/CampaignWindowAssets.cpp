#include "assets/CampaignWindowAssets.h"

#include "assets/UiKit.h"
#include "assets/models/ModelMaterials.h"
#include "ui/battle/UIInfoOverlay.h"
#include "ui/battle/UIObjective.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UIJumpScreen.h"

#include "platform/Object.h"
#include "platform/render/ParticleSystem.h"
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

// One row of the payout: a caption on the left, the value on the right.
engine::Text& PayoutRow(Transform& body, const std::string& name, float y,
                        const std::string& caption, const glm::vec4& colour = kText) {
    LabelBox(body, name + "Caption", {50, y}, {380, 44}, caption, 24, colour);
    return LabelBox(body, name + "Value", {400, y}, {190, 44}, "-", 26, colour,
                    TextAnchor::MiddleRight);
}

void ContractSummary(Transform& canvas) {
    Window w = MakeWindow("ContractSummary", canvas, {640, 400}, "CONTRACT PAYOUT");
    auto& screen = w.root->GetObject().AddComponent<Korvane_UI::UIContractSummary>();
    Transform& body = *w.body;
    LabelBox(body, "Heading", {50, 18}, {540, 36}, "<I>The client has settled the account.</I>", 20,
             kDim);
    screen.lbValueBase = &PayoutRow(body, "Base", 66, "Contract reward");
    screen.lbValueExtra = &PayoutRow(body, "Extra", 112, "Optional objectives");
    screen.lbValueBonus = &PayoutRow(body, "Bonus", 158, "");
    screen.lbValueBonusLabel = &LabelBox(body, "BonusLabel", {50, 158}, {300, 44}, "", 21, kDim);
    screen.lbValueBonusDetail = &LabelBox(body, "BonusDetail", {350, 158}, {110, 44}, "", 19, kDim);
    Fill(Box("Rule", body, {50, 214}, {540, 2}), kRim);
    screen.lbValueTotal = &PayoutRow(body, "Total", 228, "<B>Total paid</B>", kAmber);
    screen.lbValueTotal->SetFontSize(30);

    // The cut and the item rows of the scene stay hidden: no contract pays them.
    RectTransform& extra = Box("Extra", body, {50, 250}, {540, 40});
    screen.extraObj = &extra.GetObject();
    screen.lbValueCut = &LabelBox(extra.GetTransform(), "CutValue", {390, 0}, {150, 40}, "-", 22,
                                  kText, TextAnchor::MiddleRight);
    screen.lbValueCutDetail =
        &LabelBox(extra.GetTransform(), "CutDetail", {0, 0}, {380, 40}, "", 20, kDim);
    screen.lbValue = &LabelBox(extra.GetTransform(), "Value", {0, 0}, {0, 0}, "", 20);
    screen.lbValueDetail = &LabelBox(extra.GetTransform(), "ValueDetail", {0, 0}, {0, 0}, "", 20);
    screen.lbValueSum = &LabelBox(extra.GetTransform(), "ValueSum", {0, 0}, {0, 0}, "", 20);

    screen.buttonContinue =
        UIButton(&MakeButton(body, "ButtonContinue", {200, 284}, {240, 52}, "Continue"));
}

// Bright motes rushing at the camera from far ahead: the drive's tunnel while it spools up.
void JumpParticles(Korvane_UI::UIJumpScreen& screen, Transform* camera) {
    if (!camera) return;
    Object& fx = Object::Create("JumpParticles", camera);
    fx.GetTransform().SetLocalPosition({0.0f, 0.0f, 30.0f});
    fx.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // the cone faces the camera
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.shape = engine::ParticleSystem::Shape::Cone;
    ps.shapeRadius = 2.0f;
    ps.coneAngle = 35.0f;
    ps.rateOverTime = 320.0f;
    ps.maxParticles = 1200;
    ps.startLifetime = {0.8f, 1.2f};
    ps.startSpeed = {22.0f, 34.0f};
    ps.startSize = {0.25f, 0.6f};
    ps.startColor = {0.75f, 0.88f, 1.0f, 1.0f};
    ps.startColorAlt = {1.0f, 0.85f, 0.6f, 1.0f};
    ps.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    ps.endSize = 3.0f;
    ps.SetSharedMaterial(ModelMaterials::Sparks());
    screen.pSystem = &ps;
}

void JumpScreen(Transform& canvas, Transform* camera) {
    RectTransform& root = Centred("JumpScreen", &canvas, {0, 0}, {1600, 900});
    // See-through, so the drive's particles over the star map show, but it takes the pointer.
    Fill(root, {0.01f, 0.015f, 0.03f, 0.55f}, true);
    auto& screen = root.GetObject().AddComponent<Korvane_UI::UIJumpScreen>();
    LabelBox(root.GetTransform(), "Caption", {0, 360}, {1600, 50}, "<B>JUMP DRIVE ENGAGED</B>", 30,
             kCream, TextAnchor::MiddleCenter);
    screen.label = &LabelBox(root.GetTransform(), "Label", {0, 420}, {1600, 60}, ". loading .", 34,
                             kAmber, TextAnchor::MiddleCenter);
    LabelBox(root.GetTransform(), "Hint", {0, 486}, {1600, 36},
             "<I>Plotting a course into the next sector</I>", 20, kDim, TextAnchor::MiddleCenter);
    JumpParticles(screen, camera);
}

// The panel hangs off the right screen edge: its local x 0 is fully out, hidingX leaves only
// its tab on screen. It hangs below the top panel's own objective box (the bar, 12 apart, then
// 120 tall), so that neither covers the other.
void ObjectivePanel(Transform& canvas) {
    RectTransform& dock = Rect("ObjectiveDock", canvas, {1, 1}, {1, 1}, {1, 1}, {0, -200}, {0, 0});
    constexpr glm::vec2 kSize{380, 132};
    RectTransform& panel =
        Rect("Objective", dock.GetTransform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, kSize);
    Fill(panel, kRim, true);
    Fill(Inset("Back", panel.GetTransform(), 2), kPanel);
    auto& objective = panel.GetObject().AddComponent<Korvane_UI::UIObjective>();
    objective.rectT = &panel;
    RectTransform& tab = Box("Tab", panel.GetTransform(), {2, 2}, {31, kSize.y - 4});
    Fill(tab, kTitleBar);
    objective.hoverObj = &tab.GetObject();
    LabelBox(tab.GetTransform(), "Arrow", {0, 0}, {31, kSize.y - 4}, "\u25C0", 18, kAmber,
             TextAnchor::MiddleCenter);
    objective.lbContract = &LabelBox(panel.GetTransform(), "Heading", {48, 12}, {316, 32},
                                     "No Active Contract:", 21, kAmber);
    objective.lbContractObjective = &LabelBox(panel.GetTransform(), "ObjectiveText", {48, 46},
                                              {316, 76}, "", 18, kText, TextAnchor::UpperLeft);
    objective.lbAcc = &LabelBox(panel.GetTransform(), "Acc", {48, 104}, {316, 22}, "", 16, kDim);
    panel.SetLocalPosition({objective.hidingX, panel.LocalPosition().y, 0.0f});
}

// One line of the preview: a caption and its value.
engine::Text& PreviewRow(Transform& panel, const std::string& name, float y,
                         const std::string& caption) {
    LabelBox(panel, name + "Caption", {18, y}, {170, 28}, caption, 18, kDim);
    return LabelBox(panel, name, {170, y}, {142, 28}, "", 20, kText, TextAnchor::MiddleRight);
}

void HoverPreview(Transform& canvas) {
    RectTransform& root = Centred("InfoOverlay", &canvas, {0, 0}, {1600, 900});
    auto& overlay = root.GetObject().AddComponent<Korvane_UI::UIInfoOverlay>();
    // At the right, under the objective panel, clear of the battle's own bars.
    RectTransform& panel =
        Rect("Preview", root.GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-56, -300}, {330, 206});
    Fill(panel, kRim);
    Fill(Inset("Back", panel.GetTransform(), 2), kPanel);
    overlay.overlayRectT = &panel;
    Transform& p = panel.GetTransform();
    Fill(Box("TitleBar", p, {2, 2}, {326, 38}), kTitleBar);
    overlay.lbType = &LabelBox(p, "Type", {18, 2}, {294, 38}, "ATTACK", 21, kCream);
    overlay.lbHitAttRoll = &PreviewRow(p, "AttRoll", 48, "Attack roll");
    overlay.lbHitDefRoll = &PreviewRow(p, "DefRoll", 78, "Defence roll");
    overlay.lbHitChance = &PreviewRow(p, "HitChance", 108, "Hit chance");
    overlay.lbCritChance = &PreviewRow(p, "CritChance", 138, "Critical chance");
    overlay.lbDamage = &PreviewRow(p, "Damage", 168, "Damage");
    overlay.lbDamage->SetColor(kAmber);
    // The critical roll labels of the layout are not filled; they stay hidden.
    overlay.lbCritAttRoll = &LabelBox(p, "CritAttRoll", {0, 0}, {0, 0}, "", 16);
    overlay.lbCritDefRoll = &LabelBox(p, "CritDefRoll", {0, 0}, {0, 0}, "", 16);
    overlay.lbCritAttRoll->GetObject().SetActive(false);
    overlay.lbCritDefRoll->GetObject().SetActive(false);
}

}  // namespace

void CampaignWindowAssets::Build(Transform& canvas, Transform* starmapCamera) {
    // Built under an inactive holder, so that no screen is created before its fields are set,
    // whether or not the interface is live already.
    RectTransform& holder = Inset("CampaignWindows", canvas, 0);
    holder.GetObject().SetActive(false);
    Transform& root = holder.GetTransform();
    ContractSummary(root);
    JumpScreen(root, starmapCamera);
    ObjectivePanel(root);
    HoverPreview(root);
    holder.GetObject().SetActive(true);
}

}  // namespace Korvane
