/*
 * Keeps a canvas's rectangle and scale matched to the screen, and registers the canvas with
 * UiSystem while it is enabled. Fit takes the factor from an enabled scaler first, then derives
 * both the size and the local scale from it, so that the two multiply back to the screen's pixels.
 */
#include "platform/ui/Canvas.h"

#include "platform/Object.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::OnCreate() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
    Fit(UiSystem::ScreenSize());
}

void Canvas::OnEnable() {
    UiSystem::Register(*this);
}

void Canvas::OnDisable() {
    UiSystem::Unregister(*this);
}

void Canvas::OnUpdate() {
    UiSystem::BeginFrame();
}

void Canvas::SetScaleFactor(float factor) {
    // The negated comparison refuses NaN as well as zero and negatives, which matters because
    // sizes and points are divided by the factor.
    if (!(factor > 0.0f) || factor == scaleFactor_) return;
    scaleFactor_ = factor;
    UiSystem::NoteChange();
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    UiSystem::NoteChange();
}

RectTransform& Canvas::Rect() const {
    RectTransform* r = GetComponent<RectTransform>();
    return r ? *r : GetObject().AddComponent<RectTransform>();
}

glm::vec2 Canvas::Size() const {
    return Rect().Size();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
    return pixels / scaleFactor_;
}

void Canvas::Fit(glm::vec2 screen) {
    // Every canvas fits every frame: its parts are looked up only after the trees changed.
    if (partsSeen_ != Object::TreeChanges()) {
        scaler_ = GetComponent<CanvasScaler>();
        rect_ = &Rect();
        partsSeen_ = Object::TreeChanges();
    }
    if (scaler_ && scaler_->IsEnabled()) SetScaleFactor(scaler_->FactorFor(screen));
    RectTransform& r = *rect_;
    r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    r.SetPivot({0.5f, 0.5f});
    // On a 1920 by 1080 screen with factor 2, the size is 960 by 540 units and the centre sits at
    // (960, 540).
    r.SetSizeDelta(screen / scaleFactor_);
    r.SetAnchoredPosition(screen * 0.5f);
    GetTransform().SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
}

}  // namespace engine
