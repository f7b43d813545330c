/*
 * Decides on its first frame, from a stored flag, whether the note stays visible, and fades it out
 * on Continue.
 */
#include "ui/frontend/UIFirstLaunchNote.h"

#include "save/KVSave.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Korvane_UI {

void UIFirstLaunchNote::DisableFirstLaunch() {
    Korvane::KVSave::DisableFirstLaunch();
}

void UIFirstLaunchNote::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    if (buttonContinue.rootObj) {
        buttonContinue.Init();
        if (buttonContinue.button) {
            const engine::Ref<UIFirstLaunchNote> self(this);
            buttonContinue.button->Clicked().Add(this, [self] {
                if (UIFirstLaunchNote* note = self.Get()) note->OnContinueButton();
            });
        }
    }
    // The base OnCreate set the alpha to 0 and no show runs here, so without this the note would
    // be active but invisible.
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    // The flag must be read before DisableFirstLaunch below changes it.
    GetObject().SetActive(engine::Settings::GetInt("KV_FirstLaunch", 0) == 0);
    DisableFirstLaunch();
}

void UIFirstLaunchNote::OnContinueButton() {
    _Hide(0.25f);
}

}  // namespace Korvane_UI
