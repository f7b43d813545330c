/*
 * Shows a panel with a crew member's four skills and perks beside a given position. Show activates
 * the panel and starts ShowRoutine, which fills in the texts while the panel is transparent, waits
 * for their layout, sizes the panel and only then makes it visible. One instance serves all
 * callers, so showing_ holds the running routine and a later Show stops it. Hide and the close
 * button share OnCloseButton.
 */
#include "ui/hub/UITooltipCrew.h"

#include "core/KVCrew.h"
#include "core/KVCrewPerk.h"
#include "core/_CrewAssignment.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>

namespace Korvane_UI {

using Korvane::_CrewAssignment;

engine::Ref<UITooltipCrew> UITooltipCrew::instance;

// Until another OnCreate sets instance, Show and Hide do nothing.
KORVANE_REGISTER_RESET(UITooltipCrew) {
    UITooltipCrew::instance = nullptr;
}

const char* const UITooltipCrew::kLeaderMark = "\t\t<I><B>x2</B> leader bonus</I>";

std::string UITooltipCrew::StatsText(const Korvane::KVCrew& crew, int leader) {
    // Line order navigation, logistic, engineering, combat; the officer codes of these lines.
    const std::pair<int, int> lines[] = {
        {crew.navigation, 3}, {crew.logistic, 0}, {crew.engineering, 1}, {crew.combat, 2}};
    std::string text;
    for (const auto& [value, code] : lines) {
        text += "<I><B>" + std::to_string(value) + "</B></I>";
        if (leader == code) text += kLeaderMark;
        text += "\n";
    }
    return text;
}

// The tag ends in a space because ShowRoutine puts the perk's description directly behind it.
std::string UITooltipCrew::PerkTag(int department) {
    switch (static_cast<_CrewAssignment>(department)) {
        case _CrewAssignment::Combat:
            return "<b><I><color=#ff8080ff>(Combat)</color></I></b> ";
        case _CrewAssignment::Logistic:
            return "<b><I><color=#80ffffff>(Logistic)</color></I></b> ";
        case _CrewAssignment::Engineering:
            return "<b><I><color=#ffff80ff>(Engineering)</color></I></b> ";
        case _CrewAssignment::Navigation:
            return "<b><I><color=#80ff80ff>(Navigation)</color></I></b> ";
        default:
            return "";
    }
}

void UITooltipCrew::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UITooltipCrew::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    closeButton.Init();
    // The click (not the press) closes; the handler goes with the tooltip.
    if (closeButton.button) closeButton.button->Clicked().Add(this, [this] { OnCloseButton(); });
    // Deactivated only after the button is wired up; instance stays set, so Show can activate the
    // panel later.
    GetObject().SetActive(false);
}

void UITooltipCrew::Show(std::shared_ptr<Korvane::KVCrew> crew, int leader, const glm::vec3& pos,
                         int pivotCorner, const glm::vec3& offset, engine::RectTransform* canvasT,
                         float width, int textSize) {
    UITooltipCrew* self = instance.Get();
    if (!self) return;
    if (!crew) {
        engine::Log::Warning("UITooltipCrew.Show without a crew member");
        return;
    }
    // Activated before the routine starts, since deactivating the object is what ends a running
    // show.
    self->GetObject().SetActive(true);
    // A show still laying itself out gives way to the later one, so that an earlier one cannot
    // make the panel visible before the later one has sized it.
    self->showing_.Stop();
    self->showing_ = self->StartRoutine(self->ShowRoutine(std::move(crew), leader, pos, pivotCorner,
                                                          offset, canvasT, width, textSize));
}

void UITooltipCrew::Hide() {
    if (UITooltipCrew* self = instance.Get()) self->OnCloseButton();
}

void UITooltipCrew::OnCloseButton() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    GetObject().SetActive(false);  // also ends a show still laying itself out
}

void UITooltipCrew::SetPivot(int pivotCorner) {
    // Corners go round the panel from {0, 0}: 1 is {0, 1}, 2 is {1, 1} and 3 is {1, 0}. Other
    // values leave the pivot as it was.
    static constexpr glm::vec2 kPivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (!rectT || pivotCorner < 0 || pivotCorner > 3) return;
    rectT->SetPivot(kPivots[pivotCorner]);
}

// The arguments are taken by value, or as a Ref, because the routine outlives the call to Show
// across two frames; references to the caller's vectors could dangle by then. Show has already
// ruled out a null crew.
engine::Routine UITooltipCrew::ShowRoutine(std::shared_ptr<Korvane::KVCrew> crew, int leader,
                                           glm::vec3 pos, int pivotCorner, glm::vec3 offset,
                                           engine::Ref<engine::RectTransform> canvasT, float width,
                                           int textSize) {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    SetPivot(pivotCorner);
    engine::Log::Info("_Show   " + std::to_string(textSize));
    if (labelStats) {
        labelStats->SetText(StatsText(*crew, leader));
        labelStats->SetFontSize(static_cast<float>(textSize));
    }
    const bool hasPerks = !crew->perkList.empty();
    if (hasPerks) {
        for (std::size_t i = 0; i < perkTextList.size(); ++i) {
            engine::Text* line = perkTextList[i].Get();
            if (!line) continue;
            // Lines beyond the number of perks are hidden, as they may still hold the text of an
            // earlier crew member. Perks beyond the number of lines are not shown.
            if (i < crew->perkList.size()) {
                const Korvane::KVCrewPerk& perk = crew->perkList[i];
                line->SetText(PerkTag(static_cast<int>(perk.requirement)) + perk.GetTooltipDesp());
                if (i < perkIconList.size() && perkIconList[i])
                    perkIconList[i]->SetSprite(perk.icon);
                line->GetObject().SetActive(true);
            } else {
                line->GetObject().SetActive(false);
            }
        }
    }
    if (rectTPerk) rectTPerk->GetObject().SetActive(hasPerks);
    if (rectT) {
        // A provisional size: the height of 30 is replaced once the texts have been laid out.
        rectT->SetSize({width, 30.0f});
        glm::vec3 at = pos;
        if (ignoreCanvasOffset) {
            at -= offset;
        } else {
            engine::RectTransform* from = canvasT ? canvasT.Get() : canvasT1.Get();
            // Shifts the position by the distance between the two canvases. With the source at x
            // 100 and canvasT2 at x 40, a position of 500 becomes 440 before the offset is added.
            if (from && canvasT2) at -= from->WorldPosition() - canvasT2->WorldPosition();
            at += offset;
        }
        rectT->SetWorldPosition(at);
    }
    co_await engine::NextFrame{};  // the texts lay themselves out

    // Has to wait for the frame above, since the perk block's height depends on its laid-out text:
    // a block of 120 gives a panel of 270. Without perks the height is 115, and a width of 350
    // becomes 250 with a leader code of 0 or more, otherwise 200.
    if (rectT) {
        if (!hasPerks)
            rectT->SetSize({leader >= 0 ? rectT->Size().x - 100.0f : 200.0f, 115.0f});
        else
            rectT->SetSize({rectT->Size().x, (rectTPerk ? rectTPerk->Size().y : 0.0f) + 150.0f});
    }
    // One more frame passes with the final size before the panel turns visible.
    co_await engine::NextFrame{};

    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

}  // namespace Korvane_UI
