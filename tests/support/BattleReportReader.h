#pragma once

// Leaves the battle report the way a player does, through its own buttons: on the first page
// it may salvage the lost mechs first, then presses Continue and confirms the salvage warning;
// on the reward page it presses Continue. Each call presses at most one button.

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/RscControl.h"
#include "ui/battle/UIBattleReport.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

#include <cstddef>
#include <cstdint>

namespace Korvane::testing {

class BattleReportReader {
public:
    // Whether the report is open and a page takes input.
    static bool IsOpen() {
        const Korvane_UI::UIBattleReport* r = Korvane_UI::UIBattleReport::instance.Get();
        return r && r->GetObject().ActiveSelf() && r->canvasGroup &&
               r->canvasGroup->Interactable() &&
               (Takes(r->canvasBattle) || Takes(r->canvasSalvage));
    }

    // One press; false when the report is not waiting for one.
    static bool Read(bool salvage) {
        Korvane_UI::UIBattleReport* r = Korvane_UI::UIBattleReport::instance.Get();
        if (!IsOpen()) return false;
        if (Takes(r->canvasSalvage)) {
            r->OnContinueButtonSalvage(r->buttonContinueSalvage.rootObj.Get(), -1);
            return true;
        }
        if (Korvane_UI::UIPopUp::IsOn()) {
            Korvane_UI::UIPopUp::instance->OnConfirmButton();
            return true;
        }
        // A salvage the company cannot pay is not tried: the button would stay and be pressed
        // again for ever.
        for (std::size_t i = 0; salvage && i < r->salvageButtonList.size(); ++i) {
            const auto& b = r->salvageButtonList[i];
            const auto mech = KVUnitManager::GetPlayerUnit(static_cast<std::int32_t>(i));
            if (b.rootObj && b.rootObj->ActiveInHierarchy() && mech &&
                RscControl::GetCredits() >= mech->GetSalvageCost()) {
                r->OnSalvageMechButton(b.rootObj.Get(), -1);
                return true;
            }
        }
        r->OnContinueButtonBattle(r->buttonContinueBattle.rootObj.Get(), -1);
        // Without a pop-up in the scene the warning cannot ask: the player's answer is yes.
        if (r->salvageCount > 0 && !Korvane_UI::UIPopUp::instance) r->ContinueConfirm();
        return true;
    }

private:
    static bool Takes(const engine::Ref<engine::CanvasGroup>& page) {
        return page && page->GetObject().ActiveSelf() && page->Interactable();
    }
};

}  // namespace Korvane::testing
