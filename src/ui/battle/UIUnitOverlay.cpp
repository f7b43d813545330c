#include "ui/battle/UIUnitOverlay.h"

#include "presentation/OscImageAlpha.h"
#include "tactics/units/Unit.h"
#include "ui/battle/UIUnitOverlayManager.h"
#include "ui/framework/UIMain.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>

namespace Korvane_UI {

namespace {

// Hull bar units per hull point, and the longest bar before it is scaled down.
constexpr float kUnitsPerPoint = 32.0f;
constexpr float kLongestBar = 160.0f;
constexpr float kBarScale = 0.85f;

float Lerp(float a, float b, float p) {
    return glm::mix(a, b, glm::clamp(p, 0.0f, 1.0f));
}

void SetValue(engine::Slider* s, float v) {
    if (s) s->SetValueWithoutNotify(v);
}

}  // namespace

void UIUnitOverlay::OnCreate() {
    rectT = GetObject().GetComponent<engine::RectTransform>();
    group = GetObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &GetObject().AddComponent<engine::CanvasGroup>();
    if (GetTransform().ChildCount() > 0)
        label = GetTransform().Child(0)->GetObject().GetComponent<engine::Text>();
}

void UIUnitOverlay::InitBar() {
    if (initBar) return;
    initBar = true;
    const engine::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Object& child = t.Child(i)->GetObject();
        const std::string& name = child.Name();
        if (name == "OverwatchIcon")
            imgOverwatch = child.GetComponent<engine::Image>();
        else if (name == "SliderHP")
            sliderHP = OverlaySlider(child.GetComponent<engine::Slider>());
        else if (name == "SliderAlt1") {
            sliderAlt1 = OverlaySlider(child.GetComponent<engine::Slider>());
            if (engine::Image* fill = sliderAlt1.imgFG.Get())
                shieldPulse = fill->GetObject().GetComponent<Korvane::OscImageAlpha>();
        } else if (name == "SliderAlt2")
            sliderAlt2 = OverlaySlider(child.GetComponent<engine::Slider>());
        else if (name == "ActionPoint1")
            actionObj1 = &child;
        else if (name == "ActionPoint2")
            actionObj2 = &child;
    }
    if (sliderAlt1.rootObj) sliderAlt1.rootObj->GetTransform().SetLocalScale({0.75f, 1.0f, 1.0f});
}

void UIUnitOverlay::Init(Korvane::Unit* tgtUnit, engine::Camera* c) {
    cam = c;
    unit = tgtUnit;
    InitBar();
    if (!tgtUnit) return;
    if (tgtUnit->isAIUnit) {
        sliderHP.SetColor(UIUnitOverlayManager::GetHostileHPColor());
        // A computer unit never shows its actions.
        if (actionObj1) actionObj1->SetActive(false);
        if (actionObj2) actionObj2->SetActive(false);
    } else {
        sliderHP.SetColor(UIUnitOverlayManager::GetFriendlyHPColor());
    }
    // The bar grows with the full hull up to 5 points; a stronger unit's bar is scaled down to
    // the same visible length, so its points read finer.
    const float w = tgtUnit->HPFull * kUnitsPerPoint;
    if (engine::RectTransform* r = sliderHP.rectT.Get()) {
        const float h = r->Size().y;
        r->SetSize({w, h});
        const float fit = w > 0.0f ? std::min(1.0f, kLongestBar / w) : 1.0f;
        r->GetTransform().SetLocalScale({fit * kBarScale, 0.6f, 1.0f});
        if (sliderHP.sliderSub)
            if (auto* m = sliderHP.sliderSub->GetObject().GetComponent<engine::RectTransform>())
                m->SetSize({w, h});
    }
    Reset();
}

void UIUnitOverlay::Reset() {
    const Korvane::Unit* u = unit.Get();
    if (!u) return;
    sliderAlt1.SetColor(u->isAIUnit ? UIUnitOverlayManager::GetHostileSHColor()
                                    : UIUnitOverlayManager::GetFriendlySHColor());
    if (sliderAlt2.rootObj) sliderAlt2.rootObj->SetActive(false);
    targetHPValue = u->GetHPRatio();
    SetValue(sliderHP.slider.Get(), targetHPValue);
    SetValue(sliderHP.sliderSub.Get(), 0.0f);
    targetSHValue = u->SH / 10.0f;
    SetValue(sliderAlt1.slider.Get(), targetSHValue);
    SetValue(sliderAlt1.sliderSub.Get(), 0.0f);
}

void UIUnitOverlay::Track(OverlaySlider& bar, float& target, float now) {
    if (now == target) return;
    const float d = target - now;
    target = now;
    // Running animations go on; each writes its values every frame.
    if (d > 0.0f)
        StartRoutine(DecreaseBar(&bar, now, d));
    else
        StartRoutine(IncreaseBar(&bar, -d));
}

void UIUnitOverlay::OnUpdate() {
    const Korvane::Unit* u = unit.Get();
    if (!u) {
        if (GetObject().ActiveInHierarchy()) GetObject().SetActive(false);
        return;
    }
    // Beside the unit, one step towards the camera.
    const glm::vec3 at = u->GetTransform().Position() - UIUnitOverlayManager::GetCameraDirection();
    if (rectT) rectT->SetLocalPosition(UIMain::GetScreenPos(at, cam.Get()));
    if (label) label->SetText("");
    // A hostile unit the fog of war hides is not drawn, and its bars would give it away: they
    // go with it, and come back with it (the values below still follow it meanwhile).
    if (engine::CanvasGroup* g = group.Get()) {
        const bool fogged = u->IsHiddenByFog();
        g->SetAlpha(fogged ? 0.0f : 1.0f);
        g->SetBlocksRaycasts(!fogged);
    }

    Track(sliderHP, targetHPValue, u->GetHPRatio());
    Track(sliderAlt1, targetSHValue, u->SH / 10.0f);

    if (!u->isAIUnit) {
        if (actionObj2) actionObj2->SetActive(u->actionRemain > 0);
        if (actionObj1) actionObj1->SetActive(u->actionRemain > 1);
    }
    if (imgOverwatch) imgOverwatch->SetEnabled(u->overwatching);

    // A disabled shield pulses (its fill's alpha pulse runs while it is down, in step from the
    // frame the shield goes down).
    const bool down = u->IsSHDisabled();
    if (Korvane::OscImageAlpha* pulse = shieldPulse.Get()) {
        pulse->SetEnabled(down);
        if (down) pulse->Apply();
    }
    if (engine::Image* fill = sliderAlt1.imgFG.Get(); fill && !down) {
        glm::vec4 c = fill->Color();
        c.a = 1.0f;
        fill->SetColor(c);
    }
}

engine::Routine UIUnitOverlay::DecreaseBar(OverlaySlider* oSlider, float tgtValue, float diff) {
    SetValue(oSlider->sliderSub.Get(), diff);
    SetValue(oSlider->slider.Get(), tgtValue);
    float p = 0.0f;
    while (p < 1.0f) {
        SetValue(oSlider->sliderSub.Get(), Lerp(diff, 0.0f, p));
        p += engine::Time::DeltaTime() * 3.0f;
        co_await engine::NextFrame{};
    }
    SetValue(oSlider->sliderSub.Get(), 0.0f);
}

engine::Routine UIUnitOverlay::IncreaseBar(OverlaySlider* oSlider, float diff) {
    engine::Slider* s = oSlider->slider.Get();
    const float start = s ? s->Value() : 0.0f;
    const float target = start + diff;
    float p = 0.0f;
    while (p < 1.0f) {
        SetValue(oSlider->slider.Get(), Lerp(start, target, p));
        p += engine::Time::DeltaTime() * 3.0f;
        co_await engine::NextFrame{};
    }
    SetValue(oSlider->slider.Get(), target);
}

}  // namespace Korvane_UI
