/*
 * Drives the panel with the resource counters, the clock, the pause, option and objective buttons,
 * the supply tooltip and two notices. Each frame OnUpdate rolls the shown amounts toward those in
 * RscControl and rewrites only the labels whose value changed. Events from the core classes arrive
 * through handlers added in OnCreate and go to the static functions, which act on the current
 * instance and do nothing without one. The low-supply warning and the power-core notice run as
 * routines; the warning is steered through the shared showWarning flag.
 */
#include "ui/campaign/UITopPanel.h"

#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "presentation/AudioManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"
#include "ui/framework/UIUtility.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Korvane_UI {

engine::Ref<UITopPanel> UITopPanel::instance;

KORVANE_REGISTER_RESET(UITopPanel) {
    UITopPanel::instance = {};
}

namespace {

// Units per second at which each counter rolls toward its value.
constexpr float kPartRate = 150.0f;
constexpr float kCreditRate = 120.0f;
constexpr float kSupplyRate = 90.0f;
// How far the objective panel slides in and out.
constexpr float kObjectiveSlide = 360.0f;

// Moves shown toward real by at most rate times the frame time. Taking the smaller of that and the
// remaining gap prevents overshooting: from 100 toward 103 with a step of 15 the result is 103,
// while from 200 toward 100 with a step of 3 it is 197.
float Roll(float shown, float real, float rate) {
    const float step = std::min(engine::Time::DeltaTime() * rate, std::fabs(shown - real));
    return shown < real ? shown + step : shown - step;
}

// Formats with a fixed number of decimals, so 1.5 with two decimals gives "1.50". snprintf cuts a
// longer text to fit the buffer.
std::string Fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// The shortest text that reads back as the same float (0.035, 0.07).
std::string Shortest(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The clock's text, "<day>d <hour>:<minute>h", with a 0 before an hour or minute under 10. It
// changes nearly every frame while time runs, so it is put together in place.
std::string ClockText(std::int32_t day, std::int32_t hour, std::int32_t min) {
    char buf[48];
    // An int32 needs at most 11 characters with its sign, so the limit of 12 is enough for each
    // number and 48 holds the whole text. Day 3, hour 7, minute 5 gives "3d 07:05h".
    char* at = std::to_chars(buf, buf + 12, day).ptr;
    *at++ = 'd';
    *at++ = ' ';
    if (hour < 10) *at++ = '0';
    at = std::to_chars(at, at + 12, hour).ptr;
    *at++ = ':';
    if (min < 10) *at++ = '0';
    at = std::to_chars(at, at + 12, min).ptr;
    *at++ = 'h';
    return std::string(buf, at);
}

}  // namespace

// ---- Class-wide operations --------------------------------------------------------------------

void UITopPanel::UpdatePauseButton() {
    UITopPanel* self = instance.Get();
    if (self && self->buttonPause.imgHighlight)
        self->buttonPause.imgHighlight->SetEnabled(Korvane::TimeControl::IsPaused());
}

// The flag means enabled, while the stored field means disabled, hence the negation. OnPauseButton
// reads the field, so it and the button's pressable state must be set together.
void UITopPanel::SetTimeControlStatus(bool flag) {
    UITopPanel* self = instance.Get();
    if (!self) return;
    self->disableTimeControl = !flag;
    self->buttonPause.SetInteractable(flag);
}

void UITopPanel::SetFFButtonStatus(bool flag) {
    SetTimeControlStatus(flag);
}

// Without a panel this answers false, so time control counts as enabled.
bool UITopPanel::IsTimeControlDisabled() {
    return instance && instance->disableTimeControl;
}

void UITopPanel::SetOptionButtonStatus(bool flag) {
    engine::Log::Info(std::string("SetOptionButtonStatus ") + (flag ? "True" : "False"));
    UITopPanel* self = instance.Get();
    if (!self) return;
    // False only makes the button unpressable and leaves it visible; true also activates its
    // object, in case it was hidden.
    self->buttonOption.SetInteractable(flag);
    if (flag && self->buttonOption.rootObj) self->buttonOption.SetActive(true);
}

engine::Text* UITopPanel::GetBattleRoundText() {
    return instance ? instance->battleRoundText.Get() : nullptr;
}

void UITopPanel::LowSupplyWarning(bool flag) {
    UITopPanel* self = instance.Get();
    if (!self) return;
    if (!flag) {
        self->showWarning = false;  // the routine hides the warning and ends at its next step
        return;
    }
    if (self->showWarning) return;
    // A stop and a restart within one frame would leave the old routine blinking beside the new
    // one, out of step; only one may run.
    self->warningRoutine_.Stop();
    // The routine itself sets showWarning when it runs. A second call that comes before then
    // passes the test above, but the Stop still leaves a single routine.
    self->warningRoutine_ = self->StartRoutine(self->LowSupplyWarningRoutine());
}

void UITopPanel::GainPowerCore() {
    if (UITopPanel* self = instance.Get()) self->StartRoutine(self->GainPowerCoreRoutine());
}

std::string UITopPanel::GetUpkeepText() {
    return UpkeepText(Korvane::KVCrewManager::GetCrewCount(),
                      Korvane::KVUnitManager::GetPlayerUnitCount(),
                      Korvane::KVCrewManager::GetUpkeepMultiplier());
}

// Adds crew and mech costs and scales the sum by k. If the hourly rates were 0.035 and 0.07, 10
// crew and 4 mechs would cost 0.35 + 0.28 = 0.63, and k = 0.9 would bring that to 0.567, shown as
// 0.57. The two detail lines show the rates before k is applied.
std::string UITopPanel::UpkeepText(int n, std::int32_t m, float k) {
    const float crewUpkeep = Korvane::MainControl::GetUpkeepCrew();
    const float mechUpkeep = Korvane::MainControl::GetUpkeepMech();
    const float total =
        (crewUpkeep * static_cast<float>(n) + mechUpkeep * static_cast<float>(m)) * k;
    std::string text = "<B>HOURLY UPKEEP: <I>" + UI::TextToRed(Fixed(total, 2)) + "</I></B>\n\n";
    text += " - Crew: <B><I>" +
            UI::TextToColor3(std::to_string(n) + " x " + UI::TextToRed(Shortest(crewUpkeep))) +
            "</I></B>\n";
    text += " - Mech: <B><I>" +
            UI::TextToColor3(std::to_string(m) + " x " + UI::TextToRed(Shortest(mechUpkeep))) +
            "</I></B>";
    // The bonus line appears only when k differs from 1. It shows the signed change in percent, so
    // k = 0.9 reads -10.0%.
    if (k != 1.0f)
        text += "\n\n - Logistic bonus: <B><I>" +
                UI::TextToGreen(Fixed((k - 1.0f) * 100.0f, 1) + "%") + "</I></B>";
    return text;
}

// ---- Life --------------------------------------------------------------------------------------

void UITopPanel::OnCreate() {
    instance = this;
    Korvane::MainControl::onFFButtonStatusE.Add(this, [this](bool flag) {
        if (instance.Get() == this) SetFFButtonStatus(flag);
    });
    Korvane::KVUnitManager::onPowerCoreGainedE.Add(this, [this] {
        if (instance.Get() == this) GainPowerCore();
    });
    Korvane::RscControl::onLowSupplyE.Add(this, [this](bool low) {
        if (instance.Get() == this) LowSupplyWarning(low);
    });
    Korvane::TimeControl::onPauseChangedE.Add(this, [this] {
        if (instance.Get() == this) UpdatePauseButton();
    });
    const engine::Ref<UITopPanel> self(this);
    // The handlers capture a Ref to the panel, so a press after the panel is gone does nothing.
    // The lambda bind itself takes self by reference and is only used within this function.
    const auto bind = [&self](UIButton& b, void (UITopPanel::*handler)()) {
        if (!b.rootObj) return;
        b.Init();
        b.SetCallback(
            nullptr, nullptr,
            [self, handler](engine::Object*, int) {
                if (UITopPanel* p = self.Get()) (p->*handler)();
            },
            nullptr);
    };
    bind(buttonOption, &UITopPanel::OnOptionButton);
    bind(buttonObjective, &UITopPanel::OnObjectiveButton);
    bind(buttonPause, &UITopPanel::OnPauseButton);
    if (supplyHoverObj.rootObj) {
        supplyHoverObj.Init();
        supplyHoverObj.SetCallback(
            [self](engine::Object*) {
                if (UITopPanel* p = self.Get()) p->OnHoverSupplyObj();
            },
            [self](engine::Object*) {
                if (UITopPanel* p = self.Get()) p->OnExitSupplyObj();
            },
            nullptr, nullptr);
    }
    // The notice starts transparent and inactive; GainPowerCoreRoutine fades it in later.
    if (canvasGainPowerCore) {
        canvasGainPowerCore->SetAlpha(0.0f);
        canvasGainPowerCore->GetObject().SetActive(false);
    }
    if (battleRoundText)
        if (engine::Transform* parent = battleRoundText->GetTransform().Parent())
            parent->GetObject().SetActive(false);
    if (warningObj) warningObj->SetActive(false);
}

void UITopPanel::OnStart() {
    // The counters start at the company's resources, without rolling.
    parts = static_cast<float>(Korvane::RscControl::GetParts());
    credits = static_cast<float>(Korvane::RscControl::GetCredits());
    supplies = static_cast<float>(Korvane::RscControl::GetSupplies());
    UpdatePauseButton();
    // A new game or a battle skips this, so the time and option buttons then keep the state they
    // already have. The option button's object is still activated below in either case.
    if (!Korvane::MainControl::startNewGame && !Korvane::MainControl::IsInBattle()) {
        SetTimeControlStatus(true);
        SetOptionButtonStatus(true);
    }
    if (buttonOption.rootObj) buttonOption.SetActive(true);
}

void UITopPanel::OnUpdate() {
    UpdateCounters();
}

void UITopPanel::UpdateCounters() {
    // The rolled amounts stay floats so that steps smaller than one unit add up over the frames;
    // rounding happens only for the labels.
    parts = Roll(parts, static_cast<float>(Korvane::RscControl::GetParts()), kPartRate);
    credits = Roll(credits, static_cast<float>(Korvane::RscControl::GetCredits()), kCreditRate);
    supplies = Roll(supplies, static_cast<float>(Korvane::RscControl::GetSupplies()), kSupplyRate);
    // The labels are written again only when the whole number or the minute they show changes:
    // building their texts every frame is most of this panel's cost while nothing changes.
    const Shown now{Korvane::KVMath::RoundHalfEven(credits),  Korvane::KVMath::RoundHalfEven(parts),
                    Korvane::KVMath::RoundHalfEven(supplies), Korvane::TimeControl::GetDay(),
                    Korvane::TimeControl::GetHour(),          Korvane::TimeControl::GetMin()};
    // Until the first pass has finished, shown_ holds nothing that was written to a label, so
    // every label present is written. After that a roll from 10.1 to 10.3 leaves its label alone,
    // as both round to 10.
    const bool all = !shownValid_;
    if (lbCredit && (all || now.credits != shown_.credits))
        lbCredit->SetText(std::to_string(now.credits));
    if (lbPart && (all || now.parts != shown_.parts)) lbPart->SetText(std::to_string(now.parts));
    if (lbSupply && (all || now.supplies != shown_.supplies))
        lbSupply->SetText(std::to_string(now.supplies));
    if (lbTime &&
        (all || now.day != shown_.day || now.hour != shown_.hour || now.min != shown_.min))
        lbTime->SetText(ClockText(now.day, now.hour, now.min));
    shown_ = now;
    shownValid_ = true;
}

// ---- Handlers ----------------------------------------------------------------------------------

void UITopPanel::OnPauseButton() {
    // Tests the field and not the button's state, so a press is refused even if the button object
    // still delivers it.
    if (disableTimeControl) return;
    Korvane::TimeControl::TogglePause(true);
}

void UITopPanel::OnOptionButton() {
    if (buttonOption.button && !buttonOption.button->Interactable()) return;
    UIMain::PauseGame();
}

void UITopPanel::OnObjectiveButton() {
    // The flag flips first, and the slide then follows its new value. The move is relative:
    // opening shifts x by -360 and closing by +360, so a pair of presses returns the panel to
    // where it was. The flag must match the panel's real position from the start, or it would
    // slide the wrong way.
    showingObjective = !showingObjective;
    if (objectiveT) {
        glm::vec3 p = objectiveT->LocalPosition();
        p.x += showingObjective ? -kObjectiveSlide : kObjectiveSlide;
        objectiveT->SetLocalPosition(p);
    }
    // Mirrors the highlight image horizontally while the panel is closed.
    if (buttonObjective.imgHighlight)
        buttonObjective.imgHighlight->GetTransform().SetLocalScale(
            showingObjective ? glm::vec3(1, 1, 1) : glm::vec3(-1, 1, 1));
}

void UITopPanel::OnHoverSupplyObj() {
    // The text is built at the moment of hovering; an open tooltip does not follow later changes
    // in crew, mechs or multiplier.
    UITooltip::Show(GetUpkeepText(), UI::GetCorner(supplyHoverObj.rectT.Get(), 0), 1,
                    glm::vec3(0.0f, -0.25f, 0.0f), nullptr, 300.0f);
}

void UITopPanel::OnExitSupplyObj() {
    UITooltip::Hide();
}

// ---- Routines ----------------------------------------------------------------------------------

engine::Routine UITopPanel::LowSupplyWarningRoutine() {
    // Blinks the warning until showWarning turns false: 1 s visible, then 0.75 s hidden. The flag
    // is tested once a frame, so clearing it takes effect at the next step and the routine hides
    // the object itself before it ends.
    Korvane::AudioManager::PlayWarning();
    if (warningObj) warningObj->SetActive(true);
    showWarning = true;
    float countdown = 1.0f;
    while (true) {
        if (!showWarning) {
            if (warningObj) warningObj->SetActive(false);
            co_return;
        }
        if (!Korvane::MainControl::IsInBattle()) {
            // Time counts only outside battle. If a battle begins with 0.4 s left, the warning is
            // hidden at once and, after the battle, stays hidden for those 0.4 s before it shows
            // again with a fresh 1 s.
            countdown -= engine::Time::DeltaTime();
            if (countdown <= 0.0f && warningObj) {
                // The new state is the opposite of the current one, and it decides the length of
                // the phase that follows.
                const bool shown = !warningObj->ActiveSelf();
                warningObj->SetActive(shown);
                countdown = shown ? 1.0f : 0.75f;
            }
        } else if (warningObj && warningObj->ActiveSelf()) {
            warningObj->SetActive(false);  // no warning over a battle; the countdown waits
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine UITopPanel::GainPowerCoreRoutine() {
    // The notice waits 1.5 s before fading in. The fade is not awaited, so the 3 s below include
    // its 0.25 s, and the fade-out begins about 4.5 s after the gain.
    co_await engine::WaitSeconds{1.5};
    if (canvasGainPowerCore)
        UIUtility::FadeIn(canvasGainPowerCore.Get(), 0.25f, &canvasGainPowerCore->GetObject());
    co_await engine::WaitSeconds{3.0};
    // Tested again, because the canvas may have been destroyed during the wait.
    if (canvasGainPowerCore)
        UIUtility::FadeOut(canvasGainPowerCore.Get(), 1.0f, &canvasGainPowerCore->GetObject());
}

}  // namespace Korvane_UI
