/*
 * Plays the back story on a scene object and then hands over to the loading screen. Show activates
 * the object and starts ShowRoutine, which types the text, reveals the continue hint and waits for
 * a press. NewGameRoutine then fades the group and asks for the game scene as a new game. The
 * static Show reaches the object through the instance that OnCreate sets, and does nothing while
 * there is none.
 */
#include "ui/frontend/UIIntroSequence.h"

#include "ui/framework/UI.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UIIntroSequence> UIIntroSequence::instance;

KORVANE_REGISTER_RESET(UIIntroSequence) {
    UIIntroSequence::instance = nullptr;
}

// clang-format off
const std::string UIIntroSequence::kIntroText =
    "The year is 3056. Humanity has spread across much of known space, and the Federation "
    "holds every colony in its iron grip, from the core worlds to the farthest mining rock.\n\n"
    "Not everyone bowed. The worlds that refused joined into the Alliance and fought the "
    "Federation for eleven long years, until an exhausted truce let them settle, free at last, "
    "on the fringe of known space.\n\n"
    "The peace was never more than thin ice. Convoys vanish, patrols trade fire over border "
    "beacons, and every week brings a new incident between Alliance and Federation. Everyone "
    "can hear the ice cracking.\n\n"
    "You fought that war in a Federation mech and came home with nothing but the scars.  Then "
    "an old friend calls, a man who now sits high in one of the sector's most powerful crime "
    "syndicates. He has put together a squad of mercenary pilots and machines, and he wants "
    "someone he trusts to lead it. You said yes.\n\n";
// clang-format on

namespace {
bool PressedThisFrame() {
    return engine::Input::AnyKeyDown();  // keys and pointer buttons
}
}  // namespace

void UIIntroSequence::OnCreate() {
    instance = this;
    if (auto* r = GetComponent<engine::RectTransform>()) r->SetAnchoredPosition({0.0f, 0.0f});
    if (labelContinue) labelContinue->GetObject().SetActive(false);
    if (label) label->SetText("");
    GetObject().SetActive(false);
}

void UIIntroSequence::Show() {
    UIIntroSequence* self = instance.Get();
    if (!self) return;
    // OnCreate left the object inactive, and a fade may have left the group transparent, so both
    // are restored before the text starts.
    self->GetObject().SetActive(true);
    if (self->canvasG) self->canvasG->SetAlpha(1.0f);
    self->StartRoutine(self->ShowRoutine());
}

engine::Routine UIIntroSequence::ShowRoutine() {
    co_await UI::RollingText(label.Get(), kIntroText, 0.0f, true, 0.01f);
    co_await engine::WaitSeconds{1.0};
    if (labelContinue) labelContinue->GetObject().SetActive(true);
    // The press that showed the rest of the text does not count: only one after the hint.
    while (true) {
        // Yielding before the check makes the frame after the hint appears the earliest one in
        // which a press counts.
        co_await engine::NextFrame{};
        if (PressedThisFrame()) break;
    }
    StartRoutine(NewGameRoutine());
}

engine::Routine UIIntroSequence::NewGameRoutine() {
    if (canvasG) UIUtility::FadeOut(canvasG.Get(), 0.25f, nullptr);
    // The fade is started, not awaited: this wait covers its 0.25 s and leaves about as long again
    // before the load is requested.
    co_await engine::WaitSeconds{0.5};
    UILoadingScreen::LoadGameScene(true);
}

}  // namespace Korvane_UI
