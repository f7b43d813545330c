/*
 * Offers a crew member the perks cached for it after training and applies the one that is picked.
 * Control enters through Show, which stores the member and fills the two perk buttons from its
 * cachedPerkList. A press on a perk button only records selection and moves the highlight; the
 * confirm button hands that number to the member, clears the manager's trained state and closes
 * the screen. Show and Hide act on instance, which OnCreate sets, so a Show before that has no
 * effect.
 */
#include "ui/hub/UIHUBCrewChoosePerk.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/MainControl.h"
#include "presentation/AudioManager.h"
#include "save/KVSave.h"
#include "starmap/SMFreeRoamRadar.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIUtility.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <utility>

namespace Korvane_UI {

using Korvane::KVCrewManager;

engine::Ref<UIHUBCrewChoosePerk> UIHUBCrewChoosePerk::instance;

KORVANE_REGISTER_RESET(UIHUBCrewChoosePerk) {
    UIHUBCrewChoosePerk::instance = nullptr;
}

const char* const UIHUBCrewChoosePerk::kNoSelectionMessage = "No perk has been selected yet!";

void UIHUBCrewChoosePerk::OnCreate() {
    UIScreen::OnCreate();
    // The callbacks keep this reference and look the screen up again at each press, so a press for
    // which Get returns null does nothing.
    const engine::Ref<UIHUBCrewChoosePerk> self(this);
    using Handler = void (UIHUBCrewChoosePerk::*)(engine::Object*, int);
    auto bind = [&self](UIButton& b, Handler handler) {
        if (!b.rootObj) return;
        b.Init();
        b.SetCallback(
            nullptr, nullptr,
            [self, handler](engine::Object* obj, int pointerID) {
                if (UIHUBCrewChoosePerk* s = self.Get()) (s->*handler)(obj, pointerID);
            },
            nullptr);
    };
    bind(buttonPerk1, &UIHUBCrewChoosePerk::OnPerkButton1);
    bind(buttonPerk2, &UIHUBCrewChoosePerk::OnPerkButton2);
    bind(buttonConfirm, &UIHUBCrewChoosePerk::OnConfirmButton);
    instance = this;
}

void UIHUBCrewChoosePerk::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

void UIHUBCrewChoosePerk::Show(std::shared_ptr<Korvane::KVCrew> crewMember) {
    UIHUBCrewChoosePerk* self = instance.Get();
    if (!self) return;
    if (!crewMember) {
        engine::Log::Warning("UIHUBCrewChoosePerk.Show without a crew member");
        return;
    }
    if (crewMember->cachedPerkList.empty()) {
        // Nothing to choose from: the course still counts, and nobody waits any more.
        engine::Log::Warning("UIHUBCrewChoosePerk.Show - " + crewMember->name +
                             " was offered no perk");
        // The level is capped at 10: a member at 9 rises to 10, and one at 10 stays there. This
        // path never reaches OnConfirmButton, so it has to clear the trained state itself.
        crewMember->trainingLevel = std::min(crewMember->trainingLevel + 1, 10);
        KVCrewManager::ClearCrewTrained();
        return;
    }
    self->selection = -1;
    self->crew = std::move(crewMember);
    self->UpdateDisplay();
    // The qualified call bypasses this class's own _Show, which would run UpdateDisplay a second
    // time.
    self->UIScreen::_Show();
}

void UIHUBCrewChoosePerk::Hide() {
    // The radar update is requested even when there is no instance to hide.
    Korvane::SMFreeRoamRadar::ForceUpdate();
    if (UIHUBCrewChoosePerk* self = instance.Get()) self->_Hide(0.25f);
}

void UIHUBCrewChoosePerk::_Show() {
    UpdateDisplay();
    UIScreen::_Show();
}

void UIHUBCrewChoosePerk::UpdateDisplay() {
    if (!crew) return;
    UIUtility::SetText(label, UI::WrapTxtGain(crew->name) + " has completed " +
                                  (crew->sex != 0 ? "her" : "his") + " training.");
    UIButton* buttons[] = {&buttonPerk1, &buttonPerk2};
    for (std::size_t i = 0; i < 2; ++i) {
        UIButton& b = *buttons[i];
        if (b.imgHighlight) b.imgHighlight->SetEnabled(false);
        // Only the perks offered are shown.
        if (i >= crew->cachedPerkList.size()) {
            UIUtility::SetActive(b, false);
            continue;
        }
        const Korvane::KVCrewPerk perk(crew->cachedPerkList[i]);
        if (b.imgIcon) b.imgIcon->SetSprite(perk.icon);
        UIUtility::SetText(b.label, perk.name);
        UIUtility::SetText(b.labelAlt, perk.desp);
        UIUtility::SetActive(b, true);
    }
    UIUtility::SetActive(buttonConfirm, true);
    // A refill drops the earlier pick together with its highlight, so confirming is refused until
    // a perk is pressed again.
    selection = -1;
}

void UIHUBCrewChoosePerk::OnPerkButton1(engine::Object*, int) {
    selection = 0;
    if (buttonPerk1.imgHighlight) buttonPerk1.imgHighlight->SetEnabled(true);
    if (buttonPerk2.imgHighlight) buttonPerk2.imgHighlight->SetEnabled(false);
}

void UIHUBCrewChoosePerk::OnPerkButton2(engine::Object*, int) {
    selection = 1;
    if (buttonPerk1.imgHighlight) buttonPerk1.imgHighlight->SetEnabled(false);
    if (buttonPerk2.imgHighlight) buttonPerk2.imgHighlight->SetEnabled(true);
}

void UIHUBCrewChoosePerk::OnConfirmButton(engine::Object*, int) {
    if (!crew || (selection != 0 && selection != 1)) {
        Korvane::AudioManager::PlayInvalidAction();
        Korvane::MainControl::DisplayMessage(kNoSelectionMessage, glm::vec4(0.0f));
        return;
    }
    Korvane::AudioManager::PlayCrewAssigned();
    // The number follows the order in which UpdateDisplay filled the buttons: the second button
    // shows cachedPerkList[1] and sets selection to 1.
    crew->GainPerkFromCache(selection);
    KVCrewManager::ClearCrewTrained();
    // Saving comes last, so that the gained perk and the cleared trained state are both in place
    // when an iron man game is written.
    if (Korvane::MainControl::IronMan()) Korvane::KVSave::Save();
    Hide();
}

}  // namespace Korvane_UI
