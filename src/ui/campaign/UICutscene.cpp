/*
 * Plays story cutscenes: a picture, pages typed one after another, and a press to go on after
 * each. Requests come from quest and encounter events or the static calls; _Show clears the stage
 * and opens at once or through OpenWithPicture, and UpdateDisplay then puts up the picture and
 * starts DisplayRoutine. After the last page that routine either calls Hide or cross-fades into
 * nextIdx and goes through UpdateDisplay again. The handle display_ keeps the routine in charge,
 * so that a new _Show can stop it, and showing tells a routine waiting for its picture whether the
 * screen was closed meanwhile.
 */
#include "ui/campaign/UICutscene.h"

#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "presentation/ScreenState.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UIUtility.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

engine::Ref<UICutscene> UICutscene::instance;

KORVANE_REGISTER_RESET(UICutscene) {
    UICutscene::instance = nullptr;
}

// ---- Life ---------------------------------------------------------------------------------------

void UICutscene::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
    Korvane::QuestManager::onCutsceneQueueE.Add(this, [this](std::int32_t idx) {
        // Queue and Show act on the current instance, so a listener on any other screen object
        // must not pass the event on as well.
        if (instance.Get() == this) Queue(idx);
    });
    Korvane::QuestManager::onCutsceneE.Add(this, [this](std::int32_t idx) {
        if (instance.Get() == this) Show(idx);
    });
    Korvane::EncManager::onCutsceneE.Add(this, [this](std::int32_t idx) {
        if (instance.Get() == this) Show(idx);
    });
    // The answer goes through the static IsShowing and captures nothing, so it reads whichever
    // instance is current when the question is asked.
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::CutsceneShowing, this,
                                    [] { return IsShowing(); });
}

void UICutscene::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // A cutscene may have been shown before the first frame; switching the object off then would
    // cut it short.
    if (!showing && thisObj) thisObj->SetActive(false);
}

// ---- Class-wide ---------------------------------------------------------------------------------

void UICutscene::Show(std::int32_t idx) {
    if (UICutscene* self = instance.Get()) self->_Show(idx);
}

void UICutscene::Queue(std::int32_t idx) {
    UICutscene* self = instance.Get();
    if (!self) return;
    engine::Log::Info("Queue   " + std::to_string(idx));
    // There is one slot: queueing 3 and then 4 leaves 4. Nothing starts here; DisplayRoutine reads
    // the slot after its last page, so a cutscene can be queued while another is still being read.
    self->nextIdx = idx;
}

bool UICutscene::IsShowing() {
    const UICutscene* self = instance.Get();
    return self && self->showing;
}

void UICutscene::Hide() {
    UICutscene* self = instance.Get();
    if (!self) return;
    UIMain::SetSMCamTilt(true);
    UITopPanel::SetFFButtonStatus(true);
    UITopPanel::SetOptionButtonStatus(true);
    UIMain::OnHUB();
    // Cleared before the 0.25 s fade, so IsShowing is already false while the picture is still
    // fading. An OpenWithPicture that is still waiting sees it and ends without opening.
    self->showing = false;
    self->_Hide(0.25f);
}

std::int32_t UICutscene::GetShownIdx() {
    const UICutscene* self = instance.Get();
    if (!self || !self->showing) return -1;
    // _Show switches all pictures off and CrossFade drops the old one before it raises the next,
    // so the first active image is the one on show. While a picture is awaited the result is -1,
    // although IsShowing is true.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(self->imageList.size()); ++i)
        if (const engine::Image* img = self->imageList[i].Get();
            img && img->GetObject().ActiveSelf())
            return i;
    return -1;
}

bool UICutscene::AnyPress() {
    if (engine::Input::AnyKeyDown()) return true;
    // Touches made from the mouse are skipped, because AnyKeyDown already reports mouse buttons.
    // Counting just the Began phase keeps a resting finger from closing page after page.
    for (const engine::Touch& t : engine::Input::Touches())
        if (t.phase == engine::TouchPhase::Began && !t.fromMouse) return true;
    return false;
}

// ---- Showing ------------------------------------------------------------------------------------

engine::Image* UICutscene::Picture(std::int32_t idx) const {
    // An index without a picture gives null rather than an error, and the callers go on without
    // one; this lets an unknown cutscene still show its page.
    if (idx < 0 || idx >= static_cast<std::int32_t>(imageList.size())) return nullptr;
    return imageList[idx].Get();
}

void UICutscene::AskForPicture(std::int32_t idx) {
    if (engine::Image* img = Picture(idx); img && makePicture)
        makePicture(idx, engine::Ref<engine::Image>(img));
}

bool UICutscene::PictureReady(std::int32_t idx) const {
    // Without the hook each picture counts as ready. With it, true means ready, and the hook also
    // receives null for an index that has no image: it has to answer true there too, or the
    // routines waiting on this would never go on.
    return !pictureReady || pictureReady(Picture(idx));
}

void UICutscene::_Show(std::int32_t idx) {
    engine::Log::Info("_Show   " + std::to_string(idx));
    // A cutscene shown over another one replaces it: one display routine types at a time.
    display_.Stop();
    // Set before OpenWithPicture starts, since that routine gives up when it finds the flag false.
    showing = true;
    UIMain::SetSMCamTilt(false);
    if (label) label->SetText("");
    if (labelContinue) labelContinue->SetActive(false);
    // All pictures go off, including the one a stopped routine left up, so that UpdateDisplay's
    // picture is the only one.
    for (const engine::Ref<engine::Image>& img : imageList)
        if (img) img->GetObject().SetActive(false);
    UIMain::ClearAllScreen();
    Korvane::TimeControl::PauseGame();
    UITopPanel::SetFFButtonStatus(false);
    UITopPanel::SetOptionButtonStatus(false);
    // A picture no cutscene has shown yet is made now. Until it is there, the screen stands
    // clear over the scene (taking the input, as a showing screen does) and its fade-in waits,
    // so the player never sees it without its picture.
    AskForPicture(idx);
    if (PictureReady(idx)) {
        UIScreen::_Show();
        UpdateDisplay(idx);
        return;
    }
    if (canvasGroup) {
        // A fade still running, such as the one from a Hide just before, would go on changing the
        // alpha that is set to 0 here.
        UIUtility::CancelFade(canvasGroup.Get());
        canvasGroup->SetAlpha(0.0f);
        canvasGroup->SetInteractable(true);
        canvasGroup->SetBlocksRaycasts(true);
    }
    if (thisObj) thisObj->SetActive(true);
    // Kept in display_ like the display routine itself, so a further _Show also stops a cutscene
    // that is still waiting for its picture.
    display_ = StartRoutine(OpenWithPicture(idx));
}

engine::Routine UICutscene::OpenWithPicture(std::int32_t idx) {
    co_await engine::WaitUntil{[this, idx] { return PictureReady(idx); }};
    if (!showing) co_return;
    UIScreen::_Show();
    // This puts the new display routine into display_ in place of this one, which ends right
    // after.
    UpdateDisplay(idx);
}

void UICutscene::UpdateDisplay(std::int32_t idx) {
    if (engine::Image* img = Picture(idx)) {
        // A picture that was cross-faded away earlier was switched off with its alpha near 0, so
        // full opacity is restored before it is shown again.
        img->SetColor(glm::vec4(1.0f));
        img->GetObject().SetActive(true);
    } else {
        engine::Log::Warning("cutscene " + std::to_string(idx) + " has no picture");
    }
    display_ = StartRoutine(DisplayRoutine(idx));
}

engine::Routine UICutscene::DisplayRoutine(std::int32_t idx) {
    engine::Log::Info("DisplayRoutine   " + std::to_string(idx) + "     " +
                      std::to_string(nextIdx));
    co_await engine::WaitSeconds{0.5};
    // The loop keeps the returned vector alive until it ends, so page stays valid across the waits
    // inside.
    for (const std::string& page : GetText(idx)) {
        if (label) label->SetText("");
        if (labelContinue) labelContinue->SetActive(false);
        co_await UI::RollingText(label.Get(), page, 0.0f, true, 0.01f);
        co_await engine::WaitSeconds{0.25};
        if (labelContinue) labelContinue->SetActive(true);
        // AnyPress looks at the current frame alone, and the next page has its typing and 0.25 s
        // before it asks again, so one press closes one page.
        co_await engine::WaitUntil{[] { return AnyPress(); }};
    }
    engine::Log::Info(" done  ");
    if (nextIdx < 0) {
        Hide();
        co_return;
    }
    engine::Log::Info(" __Display Next in queue  ");
    if (labelContinue) labelContinue->SetActive(false);
    // The queued picture is made while this one fades out.
    AskForPicture(nextIdx);
    // The wait covers the whole change: the old picture out, the new one ready, the new one in.
    // The next text starts after that, with the 0.5 s pause of its own DisplayRoutine.
    co_await CrossFade(idx, nextIdx);
    const std::int32_t next = nextIdx;
    // Emptied before the next display begins; otherwise that cutscene would find itself in the
    // queue after its last page and repeat without end.
    nextIdx = -1;
    UpdateDisplay(next);
}

engine::Routine UICutscene::CrossFade(std::int32_t from, std::int32_t to) {
    // Four times the frame time per frame: each half of the fade takes 0.25 s.
    const glm::vec4 textColour = label ? label->Color() : glm::vec4(1.0f);
    // With frames of 0.0625 s, t takes the values 0, 0.25, 0.5 and 0.75, which is four frames or
    // 0.25 s. The alpha goes 1, 0.75, 0.5, 0.25 and does not reach 0, so the steps after the loop
    // finish the job by clearing the text and switching the picture off.
    for (float t = 0.0f; t < 1.0f; t += engine::Time::DeltaTime() * 4.0f) {
        if (engine::Image* img = Picture(from)) img->SetColor({1.0f, 1.0f, 1.0f, 1.0f - t});
        if (label) label->SetColor({textColour.r, textColour.g, textColour.b, 1.0f - t});
        co_await engine::NextFrame{};
    }
    if (label) {
        label->SetText("");
        // The label is empty by now, so making it opaque again shows nothing, and the next page is
        // typed in full colour.
        label->SetColor({textColour.r, textColour.g, textColour.b, 1.0f});
    }
    if (engine::Image* img = Picture(from)) img->GetObject().SetActive(false);
    // Stands between the two halves: a picture that takes longer than the fade-out leaves a pause
    // without a picture, and one that is ready lets the fade-in follow.
    co_await engine::WaitUntil{[this, to] { return PictureReady(to); }};
    engine::Image* queued = Picture(to);
    if (queued) {
        // Made transparent before it is switched on, so it does not flash up at full strength
        // ahead of its fade-in.
        queued->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        queued->GetObject().SetActive(true);
    }
    for (float t = 0.0f; t < 1.0f; t += engine::Time::DeltaTime() * 4.0f) {
        if (queued) queued->SetColor({1.0f, 1.0f, 1.0f, t});
        co_await engine::NextFrame{};
    }
    // The loop ends with t below 1 on its last drawn frame, so the full alpha is set here.
    if (queued) queued->SetColor(glm::vec4(1.0f));
}

// ---- Pages --------------------------------------------------------------------------------------

std::vector<std::string> UICutscene::GetText(std::int32_t idx) const {
    // Each string of the result is one page that waits for its own press; a double line break only
    // parts paragraphs within a page. New cases also need a picture at the same index in
    // imageList, or UpdateDisplay logs a warning and shows text alone.
    switch (idx) {
        case 0:
            return {
                "The contract is done, and the ink on the new one is dry: the company now flies "
                "as a privateer of the Alliance. Steady pay, Alliance papers, and plenty of "
                "work for anyone who can fight.\n\nAlong the border the fleets are gathering. "
                "Nobody says it out loud yet, but everyone can feel it. War is coming."};
        case 1:
            return {
                "The contract is done, and the ink on the new one is dry: the company now flies "
                "as a privateer of the Federation. Steady pay, Federation papers, and plenty "
                "of work for anyone who can fight.\n\nAlong the border the fleets are "
                "gathering. Nobody says it out loud yet, but everyone can feel it. War is "
                "coming."};
        case 2:
            return {
                "One of the Alliance's great colonies is gone. Its cities burned through a "
                "single night, and by morning there was nothing left to save.\n\nThe Alliance "
                "has sworn retribution on whoever is behind it. No one has declared anything, "
                "and no one has to: the war has begun."};
        case 3:
            return {
                "The data from the last job tells a story nobody wanted to hear. The strikes "
                "that lit this war were planned, and every trail leads back to the "
                "Syndicate.\n\nWestman denies any part in it. Whoever pulled the strings, "
                "they are still out there, and they are not done yet."};
        case 4:
            return {
                "Westman has finally talked. The name behind every incident, every strike and "
                "every burned colony is the one he was afraid to say: Ridora, the head of the "
                "Syndicate herself.\n\nWith proof in hand, the company now holds the one "
                "thing that could end this war."};
        case 5: {
            // The side taken changes the opening sentences alone; the end of the first page and
            // the whole second page are common to both.
            std::string first =
                Korvane::QuestManager::sideWithRidora
                    ? std::string(
                          "You present your finding to both alliance and federation, "
                          "with Westman doing what he can.") +
                          " Thanks to the new found information that both factions has agreed to "
                          "a cease-fire. "
                    : std::string(
                          "Thanks to the new found information that both alliance and "
                          "federation has agreed to a cease-fire. ");
            return {first + "The guns fall silent along the border, one fleet at a time.",
                    "Neither side ever wanted an all-out war, and neither could afford one. The "
                    "treaties are thin and the grudges run deep, but for now the sector holds "
                    "its breath.\n\nA fragile peace, and the company lived to see it."};
        }
        case 6:
            return {
                "With Ridora gone, the Syndicate was left without a head, and Westman did not "
                "wait to be asked. Within weeks the old families had fallen in line behind "
                "him.\n\nThe Syndicate has a new boss, and he remembers who helped him get "
                "there."};
        case 7:
            return {
                "Ridora did not wait for the factions to come for her. She mobilised the "
                "whole Syndicate in a single night, and one by one those behind the scheme "
                "were found and apprehended.",
                "The truth came out in the interrogations. The attacks were never meant to "
                "start a war for profit: the schemer's plan was to pin them on Ridora and "
                "have the factions remove her.\n\nThe plan failed. The schemer did not live "
                "to see it."};
        case 8:
            return {
                "The war burned through the sector. Colony after colony went dark, and the "
                "fleets that were meant to protect them were lost with them.",
                "No one counts the dead any more; there are too many of them. Those who are "
                "left call it the darkest period in the history of mankind.\n\nThe company's "
                "story ends here, among the ruins."};
        default:
            // One page rather than none, so an unknown index still waits for a press before
            // DisplayRoutine closes the screen or moves on to the queue.
            return {"-"};
    }
}

}  // namespace Korvane_UI
