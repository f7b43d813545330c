/*
 * Runs alpha and blur fades as routines on one host component, and adds small helpers for widgets
 * that may be absent. The fade entry points create the host when needed; StartFade stops an
 * earlier fade of the same group, and Fade then writes the alpha once per frame from unscaled
 * time. fades_ keeps a handle for each running fade so that a later request or CancelFade can find
 * and stop it, while the blur needs just one handle because a new blur fade replaces the last.
 */
#include "ui/framework/UIUtility.h"

#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/render/BlurEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <limits>

namespace Korvane_UI {

engine::Ref<UIUtility> UIUtility::instance;

KORVANE_REGISTER_RESET(UIUtility) {
    UIUtility::instance = nullptr;
}

namespace {

// Progress per second of real time; a duration of 0 ends the fade on the next frame.
float TimeMul(float duration) {
    // A duration of 0.25 gives 4, so progress goes from 0 to 1 in 0.25 s; zero and negative
    // durations both give infinity.
    return duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
}

float Advance(float progress, float timeMul) {
    if (timeMul == std::numeric_limits<float>::infinity()) return 1.0f;  // no 0 x infinity
    return progress + engine::Time::UnscaledDeltaTime() * timeMul;
}

// The first step runs in the starting call, then one per frame. The handles read empty once the
// screen is gone, and the fade then ends quietly.
engine::Routine Fade(engine::Ref<engine::CanvasGroup> group, engine::Ref<engine::Object> obj,
                     float timeMul, bool in) {
    const bool hasObj = static_cast<bool>(obj);
    if (in && obj) obj->SetActive(true);
    float progress = 0.0f;
    while (progress < 1.0f) {
        if (!group) co_return;
        // The alpha is written before progress advances, so a fade in starts from 0 and a fade out
        // from 1, whatever alpha the group had before.
        group->SetAlpha(in ? progress : 1.0f - progress);
        progress = Advance(progress, timeMul);
        co_await engine::NextFrame{};
    }
    // The loop leaves once progress reaches or passes 1, without writing that step. The exact end
    // value is set here, so an overshoot such as 1.03 never reaches the group.
    if (group) group->SetAlpha(in ? 1.0f : 0.0f);
    if (!in && hasObj && obj) obj->SetActive(false);
}

engine::Routine BlurFade(engine::Ref<engine::BlurEffect> blur, float startValue,
                         float targetValue) {
    if (!blur) co_return;
    blur->SetEnabled(true);
    float progress = 0.0f;
    while (progress < 1.0f) {
        if (!blur) co_return;
        blur->size = startValue + (targetValue - startValue) * progress;
        // Four units of progress per second make the blur fade last 0.25 s.
        progress += engine::Time::UnscaledDeltaTime() * 4.0f;
        co_await engine::NextFrame{};
    }
    if (!blur) co_return;
    blur->size = targetValue;
    // The comparison is with the target as passed in, not with an accumulated sum, so an exact 0
    // matches reliably. Other targets leave the effect on.
    if (targetValue == 0.0f) blur->SetEnabled(false);
    if (targetValue == 1.0f) blur->SetEnabled(true);
}

engine::Routine RealWait(double until) {
    while (engine::Time::RealTime() < until) co_await engine::NextFrame{};
}

}  // namespace

void UIUtility::Init() {
    // The handle reads empty once the host has gone with its scene, so the next call makes a new
    // host.
    if (instance) return;
    engine::Object& host = engine::Object::Create("UI_Utility");
    instance = &host.AddComponent<UIUtility>();
}

void UIUtility::StopFade(const engine::CanvasGroup* group) {
    // Also forgets the fades that ended or whose group is gone.
    std::erase_if(fades_, [group](const Running& r) {
        // With a null group no running fade of a live group matches, so just the stale entries are
        // dropped.
        if (r.group && r.group.Get() != group && r.handle.IsRunning()) return false;
        r.handle.Stop();
        return true;
    });
}

void UIUtility::StartFade(engine::CanvasGroup* group, float duration, engine::Object* obj,
                          bool in) {
    // The last request for a group wins: the earlier fade stops before the new one writes.
    StopFade(group);
    if (!group) return;
    Running entry{group, {}};
    entry.handle = StartRoutine(Fade(group, obj, TimeMul(duration), in));
    // A handle is worth keeping only while there is something left to stop.
    if (entry.handle.IsRunning()) fades_.push_back(std::move(entry));
}

void UIUtility::FadeIn(engine::CanvasGroup* canvasGroup, float duration, engine::Object* obj) {
    Init();
    instance->StartFade(canvasGroup, duration, obj, true);
}

void UIUtility::FadeOut(engine::CanvasGroup* canvasGroup, float duration, engine::Object* obj) {
    Init();
    instance->StartFade(canvasGroup, duration, obj, false);
}

void UIUtility::CancelFade(engine::CanvasGroup* canvasGroup) {
    if (instance) instance->StopFade(canvasGroup);
}

void UIUtility::FadeBlur(engine::BlurEffect* blurEff, float startValue, float targetValue) {
    Init();
    // Without an effect the call returns before the stop below, so a blur fade already running
    // goes on.
    if (!blurEff) return;
    instance->blurFade_.Stop();
    instance->blurFade_ = instance->StartRoutine(BlurFade(blurEff, startValue, targetValue));
}

engine::Routine UIUtility::WaitForRealSeconds(float time) {
    Init();
    // The end is fixed once as an absolute time, so frame lengths add no drift; the wait ends on
    // the first frame at or after it.
    co_await RealWait(engine::Time::RealTime() + time);
}

engine::Object& UIUtility::Clone(const engine::Object& srcObj, const std::string& name,
                                 const glm::vec3& posOffset) {
    engine::Object& copy = UI::Clone(srcObj, name, posOffset);
    copy.GetTransform().SetLocalScale(glm::vec3(1.0f));
    return copy;
}

// ---- Widget helpers ---------------------------------------------------------------------------

void UIUtility::SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void UIUtility::SetActive(const engine::Ref<engine::Object>& obj, bool flag) {
    if (obj) obj->SetActive(flag);
}

void UIUtility::SetActive(UIButton& button, bool flag) {
    if (button.rootObj) button.SetActive(flag);
}

void UIUtility::SetInteractable(UIButton& button, bool flag) {
    if (button.button) button.button->SetInteractable(flag);
}

bool UIUtility::Interactable(const UIButton& button) {
    return button.button && button.button->Interactable();
}

void UIUtility::MakeRows(std::vector<UIButton>& rows, std::int32_t count) {
    if (rows.empty() || !rows[0].rootObj) {
        rows.clear();
        return;
    }
    // Drops everything but the template, so a repeated call builds the list afresh instead of
    // appending to the old rows.
    rows.resize(1);
    rows[0].Init();
    // Refers to the engine object and not to the vector element, so it stays valid when push_back
    // reallocates the rows.
    const engine::Object& src = *rows[0].rootObj;
    // The template counts as the first row: a count of 3 adds "Item2" and "Item3", and a count of
    // 1 or less adds nothing but still leaves the template in the list.
    for (std::int32_t i = 1; i < count; ++i)
        rows.push_back(UIButton::Clone(src, "Item" + std::to_string(i + 1), {}));
}

}  // namespace Korvane_UI
