/*
 * Plays scripted two-sided conversations as coroutines. A static entry point activates the screen
 * and starts a routine, which fills parallel side and text lists, has Check prepare the labels,
 * then awaits DisplayingText to put the lines up one at a time. The two display counters are the
 * shared state: they pick the next label, trigger each column's fade-in and, through ScrollTarget,
 * tell OnUpdate how far to lift the columns. They have to be back at zero before another
 * conversation starts.
 */
#include "ui/campaign/UIDialogueSequence.h"

#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/framework/UI.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Korvane_UI {

engine::Ref<UIDialogueSequence> UIDialogueSequence::instance;

KORVANE_REGISTER_RESET(UIDialogueSequence) {
    UIDialogueSequence::instance = nullptr;
}

namespace {

constexpr std::size_t kInitialLines = 10;  // lines per side made at creation
constexpr float kLineRise = 30.0f;         // units the columns rise per line beyond seven
constexpr std::int32_t kLinesInView = 7;

void SetAlpha(const engine::Ref<engine::CanvasGroup>& g, float a) {
    if (engine::CanvasGroup* group = g.Get()) group->SetAlpha(a);
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------------

void UIDialogueSequence::OnCreate() {
    instance = this;
    SetAlpha(canvasGContinue, 0.0f);
    SetAlpha(canvasGch1, 0.0f);
    SetAlpha(canvasGch2, 0.0f);
    // One more than kInitialLines because of the template: a shorter list grows to 11 entries, of
    // which 1 to 10 can hold lines.
    Extend(lbList1, kInitialLines + 1);
    Extend(lbList2, kInitialLines + 1);
    HideAllLabels();
    if (auto* r = GetComponent<engine::RectTransform>()) r->SetAnchoredPosition({0.0f, 0.0f});
}

void UIDialogueSequence::OnStart() {
    if (textAnchorT) textAnchorDPos = textAnchorT->LocalPosition();
    GetObject().SetActive(false);
}

void UIDialogueSequence::OnUpdate() {
    if (!rolling || !textAnchorT) return;
    const glm::vec3 at = textAnchorT->LocalPosition();
    // Each frame covers a fraction of the distance left, so the columns slow down near the target.
    // At a delta of 0.02 s the step is 1% of the remainder: with 120 units to go, 1.2 units. Once
    // rolling drops, the anchor stays where it is, even short of the target.
    textAnchorT->SetLocalPosition(glm::mix(at, ScrollTarget(), engine::Time::DeltaTime() * 0.5f));
}

glm::vec3 UIDialogueSequence::ScrollTarget() const {
    // Both sides count together, as they share one anchor. The opening conversation has 7 + 4 = 11
    // lines, so 4 lie beyond the view and the target is 4 * 30 = 120 units up; with seven or fewer
    // the max keeps it at rest.
    const std::int32_t beyond = std::max(0, displayCount1 + displayCount2 - kLinesInView);
    return textAnchorDPos + glm::vec3(0.0f, kLineRise * static_cast<float>(beyond), 0.0f);
}

// ---- Class-wide ---------------------------------------------------------------------------------

void UIDialogueSequence::ShowIntroSequence() {
    UIDialogueSequence* self = instance.Get();
    if (!self) return;
    self->GetObject().SetActive(true);
    self->StartRoutine(self->IntroRoutine());
}

void UIDialogueSequence::ShowEndingSequence() {
    UIDialogueSequence* self = instance.Get();
    if (!self) return;
    self->GetObject().SetActive(true);
    self->StartRoutine(self->EndingRoutine());
}

// ---- Conversations ------------------------------------------------------------------------------

void UIDialogueSequence::SetupIntroSequence1() {
    // Entry i names the speaker of textList[i], so the two lists must keep the same length and
    // order. A line without a side entry would land in the second column.
    sideList = {0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0};
    textList = {
        "Well, look who made it back. I didn't think I'd see you this side of the border again.",
        "Good to see you too, Chief. It's been a long few years.",
        "Exile is hard on everybody. So what brings you to my door?",
        "I need credits. Or a job that pays them, and soon.",
        "How much are we talking about?",
        "50 grands. It's for the syndicate. Long story.",
        "With the syndicate it always is.",
        "Listen. I've got a unit out on the rim sitting idle. Good mechs, good crew.",
        "What they haven't got is someone to lead them.",
        "I'm listening.",
        "Sit tight. Let me make a few calls, and I'll get back to you.",
    };
    Check();
}

void UIDialogueSequence::SetupIntroSequence2() {
    sideList = {0, 0, 0, 0, 0, 1, 0};
    textList = {
        "Right, here's the deal. I had a word with your friends at the syndicate.",
        "They'll wait for their money. I bought you time, that's all.",
        "You take command of my unit and work the contracts I send your way.",
        "The company keeps its pay, and I take my cut of every job.",
        "Pay them off and you walk free. Until then, you work for me.",
        "Thanks, Chief. I won't forget this.",
        "Good. Now get to work son.",
    };
    Check();
}

void UIDialogueSequence::SetupEndingSequence() {
    sideList = {0, 0, 1, 0, 0, 1, 0, 1, 0, 0};
    textList = {
        "Word is the syndicate got its money. Every last credit.",
        "Your debt is paid, son. You're free to go wherever you like.",
        "Then I guess this is where we part ways.",
        "Not so fast. Look at what you've built out there.",
        "That unit runs better under you than it ever did under me.",
        "What are you saying, Chief?",
        "I'm saying stay. Not as my hired gun. As my partner.",
        "Partner... I could get used to that.",
        "Then it's settled.",
        "Welcome on board, the real work starts now!",
    };
    Check();
}

void UIDialogueSequence::Check() {
    // Sides other than 0 count for the second column, just as DisplayingText sorts them. The extra
    // one below is the template: seven lines on side 0 need eight entries, which the eleven made
    // at creation cover.
    const auto side0 = static_cast<std::size_t>(std::count(sideList.begin(), sideList.end(), 0));
    const auto side1 = sideList.size() - side0;
    if (side0 + 1 > lbList1.size() || side1 + 1 > lbList2.size()) {
        Extend(lbList1, side0 + 1);
        Extend(lbList2, side1 + 1);
    }
    HideAllLabels();
}

void UIDialogueSequence::Extend(std::vector<engine::Ref<engine::Text>>& list, std::size_t count) {
    // Without a template nothing can be cloned, and DisplayingText then skips the lines that have
    // no label.
    if (list.empty() || !list[0]) return;
    // Refers to the label's object, not to the list entry, so it stays valid when emplace_back
    // moves the entries.
    const engine::Object& tmpl = list[0]->GetObject();
    while (list.size() < count) {
        engine::Object& copy = UI::Clone(tmpl, tmpl.Name() + std::to_string(list.size()), {});
        list.emplace_back(copy.GetComponent<engine::Text>());
    }
}

void UIDialogueSequence::HideAllLabels() {
    for (auto* list : {&lbList1, &lbList2})
        for (const engine::Ref<engine::Text>& lb : *list)
            if (lb) lb->GetObject().SetActive(false);
}

// ---- Routines -----------------------------------------------------------------------------------

engine::Routine UIDialogueSequence::DisplayingText() {
    rolling = true;
    for (std::size_t i = 0; i < textList.size(); ++i) {
        // A press cuts short only this pause between lines; the first line comes without one.
        if (i > 0) co_await Wait(1.0f, true);
        const bool first = i < sideList.size() && sideList[i] == 0;
        std::int32_t& count = first ? displayCount1 : displayCount2;
        std::vector<engine::Ref<engine::Text>>& list = first ? lbList1 : lbList2;
        // Raised before use, so a side's first line takes label 1 and passes over the template.
        // This also moves ScrollTarget before the line is typed, so the columns start to rise as
        // it appears.
        ++count;
        if (count == 1)
            co_await FadeCanvasGroup(first ? canvasGch1.Get() : canvasGch2.Get(), 0, 1, 0.5f);
        if (count >= static_cast<std::int32_t>(list.size())) continue;  // Check gives enough
        engine::Text* lb = list[static_cast<std::size_t>(count)].Get();
        if (!lb) continue;
        lb->GetObject().SetActive(true);
        // Moves the label to the end of its siblings, so the order under a shared parent follows
        // the order in which the lines were shown.
        lb->GetTransform().SetSiblingIndex(
            lb->GetTransform().Parent() ? lb->GetTransform().Parent()->ChildCount() - 1 : 0);
        co_await UI::RollingText(lb, textList[i], 0.0f, true, 0.01f);
    }
    rolling = false;
}

engine::Routine UIDialogueSequence::FadeCanvasGroup(engine::CanvasGroup* group, float start,
                                                    float end, float duration) {
    engine::Ref<engine::CanvasGroup> g(group);
    if (g) g->SetAlpha(start);
    for (float t = 0.0f; t < 1.0f;) {
        co_await engine::NextFrame{};
        // t is the share of the fade done: with 0.5 s and a delta of 0.1 s it gains 0.2 a frame. A
        // duration of zero or less finishes after one frame instead of dividing by it.
        t += duration > 0.0f ? engine::Time::DeltaTime() / duration : 1.0f;
        if (g) g->SetAlpha(glm::mix(start, end, std::min(t, 1.0f)));
    }
    if (g) g->SetAlpha(end);
}

engine::Routine UIDialogueSequence::Wait(float duration, bool skippable) {
    for (float left = duration; left > 0.0f; left -= engine::Time::DeltaTime()) {
        co_await engine::NextFrame{};
        if (skippable && UICutscene::AnyPress()) co_return;
    }
}

engine::Routine UIDialogueSequence::WaitForPress() {
    // Lets the current frame pass first, so a press already made in it does not dismiss the prompt
    // at once.
    co_await engine::NextFrame{};
    co_await engine::WaitUntil{[] { return UICutscene::AnyPress(); }};
}

engine::Routine UIDialogueSequence::NewGameRoutine() {
    UILoadingScreen::LoadGameScene(true);
    co_return;
}

engine::Routine UIDialogueSequence::IntroRoutine() {
    co_await Wait(1.0f, false);
    SetupIntroSequence1();
    co_await DisplayingText();
    co_await Wait(1.0f, false);
    co_await FadeCanvasGroup(canvasGContinue.Get(), 0, 1, 0.25f);
    co_await WaitForPress();
    co_await FadeCanvasGroup(canvasG.Get(), 1, 0, 0.5f);
    // The reset runs while canvasG is faded out. Without it the counters would stay at 7 and 4:
    // the chief's next line would take label 8, his column would not fade in again because that
    // needs a count of 1, and the scroll would start from 12 lines.
    HideAllLabels();
    displayCount1 = 0;
    displayCount2 = 0;
    SetAlpha(canvasGch1, 0.0f);
    SetAlpha(canvasGch2, 0.0f);
    if (textAnchorT) textAnchorT->SetLocalPosition(textAnchorDPos);
    co_await Wait(1.0f, false);
    SetAlpha(canvasGContinue, 0.0f);
    co_await FadeCanvasGroup(canvasG.Get(), 0, 1, 0.5f);
    SetupIntroSequence2();
    co_await DisplayingText();
    co_await Wait(1.0f, false);
    co_await FadeCanvasGroup(canvasGContinue.Get(), 0, 1, 0.25f);
    co_await WaitForPress();
    co_await FadeCanvasGroup(canvasG.Get(), 1, 0, 0.5f);
    co_await engine::NextFrame{};
    co_await NewGameRoutine();
}

engine::Routine UIDialogueSequence::EndingRoutine() {
    SetAlpha(canvasG, 0.0f);
    SetAlpha(canvasGContinue, 0.0f);
    co_await Wait(1.0f, false);
    co_await FadeCanvasGroup(canvasG.Get(), 0, 1, 0.5f);
    SetupEndingSequence();
    co_await DisplayingText();
    co_await Wait(1.0f, false);
    UIEndCredit::Show();
}

}  // namespace Korvane_UI
