#include "ui/framework/UITooltip.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UITooltip> UITooltip::instance;

KORVANE_REGISTER_RESET(UITooltip) {
    UITooltip::instance = nullptr;
}

namespace {

// The pivot of each corner; any other number keeps the pivot.
bool CornerPivot(int corner, glm::vec2& pivot) {
    static constexpr glm::vec2 kPivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (corner < 0 || corner > 3) return false;
    pivot = kPivots[corner];
    return true;
}

}  // namespace

void UITooltip::OnCreate() {
    UIScreen::OnCreate();
    labelRectT = label ? label->GetComponent<engine::RectTransform>() : nullptr;
    instance = this;
}

void UITooltip::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    closeButton.Init();
    // The click (not the press) closes; the handler goes with the tooltip.
    if (closeButton.button) closeButton.button->Clicked().Add(this, [this] { OnCloseButton(); });
    GetObject().SetActive(false);
}

void UITooltip::Show(const std::string& txt, const glm::vec3& pos, int pivotCorner,
                     const glm::vec3& offset, engine::RectTransform* canvasT, float width) {
    UITooltip* self = instance.Get();
    if (!self) return;
    self->GetObject().SetActive(true);
    // A show still laying itself out gives way to the later one.
    self->showing_.Stop();
    self->showing_ =
        self->StartRoutine(self->ShowRoutine(txt, pos, pivotCorner, offset, canvasT, width));
}

void UITooltip::Hide() {
    if (UITooltip* self = instance.Get()) self->OnCloseButton();
}

void UITooltip::OnCloseButton() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    GetObject().SetActive(false);  // also ends a show still laying itself out
}

engine::Routine UITooltip::ShowRoutine(std::string txt, glm::vec3 pos, int pivotCorner,
                                       glm::vec3 offset, engine::Ref<engine::RectTransform> canvasT,
                                       float width) {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    co_await engine::NextFrame{};
    if (label) label->SetText(txt);
    Place(pos, pivotCorner, offset, canvasT.Get(), width);
    co_await engine::NextFrame{};  // the label lays itself out
    FitHeight();
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void UITooltip::Place(const glm::vec3& pos, int pivotCorner, const glm::vec3& offset,
                      engine::RectTransform* canvasT, float width) {
    if (!rectT) return;
    glm::vec2 pivot = rectT->Pivot();
    if (CornerPivot(pivotCorner, pivot)) rectT->SetPivot(pivot);
    rectT->SetSize({width, 30.0f});
    glm::vec3 at = pos + offset;
    if (!ignoreCanvasOffset) {
        // Elements on another canvas than the tooltip's are placed by that canvas's offset.
        engine::RectTransform* from = canvasT ? canvasT : canvasT1.Get();
        if (from && canvasT2) at -= from->WorldPosition() - canvasT2->WorldPosition();
    }
    rectT->SetWorldPosition(at);
}

void UITooltip::FitHeight() {
    if (!rectT || !labelRectT) return;
    const float labelHeight = labelRectT->Size().y;
    rectT->SetHeight(labelHeight + 20.0f + (labelHeight > 60.0f ? 5.0f : 0.0f));
}

}  // namespace Korvane_UI
