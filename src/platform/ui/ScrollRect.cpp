/*
 * Scrolls a content rectangle by changing its anchored position. Drags, the wheel, the normalized
 * setters and the late update all end in MoveContent, which asks Offset for the correction that
 * keeps the content within its limits, then raises the change event. Limits and normalized
 * positions both come from Measure, which puts view and content in the viewport's local space so
 * that their edges can be compared.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {
// The content's edges are measured through the screen and back: a content resting against its
// limit comes out a rounding error past it, now on one side, now on the other. Within this
// much of its limit it is taken to be there, so that a still view stays still.
constexpr float kRestSlack = 1e-3f;
}  // namespace

ScrollRect::ScrollRect()
    : PointerReceiver(PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag |
                      PointerEvent::Scroll) {}

void ScrollRect::OnCreate() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

// Two opposite corners are enough for the content's box; they are sorted by min and max, so either
// may be the lower one. On false neither output is written.
bool ScrollRect::Measure(Bounds& view, Bounds& content) const {
    const RectTransform* v = Viewport();
    const RectTransform* c = content_.Get();
    if (!v || !c) return false;
    const UiRect vr = v->LocalRect();
    view = {vr.Min(), vr.Max()};
    const auto corners = c->WorldCorners();
    const glm::vec2 a = v->ScreenToLocal(glm::vec2(corners[0]));
    const glm::vec2 b = v->ScreenToLocal(glm::vec2(corners[2]));
    content = {glm::min(a, b), glm::max(a, b)};
    return true;
}

// Gives what must be added to a move by `delta` to keep it in bounds. With a view of 0..100 and
// content of 0..300, a delta of 20 puts the lower edge at 20, so the offset is -20.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    Bounds view{}, content{};
    glm::vec2 offset(0.0f);
    if (!Measure(view, content)) return offset;
    const glm::vec2 pivot = content_->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        float lo = content.min[axis] + delta[axis];
        float hi = content.max[axis] + delta[axis];
        const float excess = view.Size()[axis] - content.Size()[axis];
        // Content smaller than the view is widened to the view's size around its pivot. In a view
        // of 0..100, content of size 60 with pivot 1 counts as filling the view when it stands at
        // 40..100.
        if (excess > 0.0f) {
            lo -= excess * pivot[axis];
            hi += excess * (1.0f - pivot[axis]);
        }
        // After the widening the span is at least as long as the view, so at most one end can show
        // a gap.
        if (lo > view.min[axis] + kRestSlack)
            offset[axis] = view.min[axis] - lo;
        else if (hi < view.max[axis] - kRestSlack)
            offset[axis] = view.max[axis] - hi;
    }
    return offset;
}

void ScrollRect::MoveContent(glm::vec2 anchored) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const glm::vec2 current = c->AnchoredPosition();
    if (!horizontal_) anchored.x = current.x;
    if (!vertical_) anchored.y = current.y;
    anchored += Offset(anchored - current);
    // A still view stops here, so the late update raises no event for it.
    if (anchored == current) return;
    c->SetAnchoredPosition(anchored);
    changed_.Raise(glm::vec2(HorizontalNormalizedPosition(), VerticalNormalizedPosition()));
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view{}, content{};
    if (!Measure(view, content)) return 0.0f;
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // With nothing hidden there is no length to divide by, so the answer is one end or the other.
    if (hidden <= 0.0f) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    Bounds view{}, content{};
    if (!Measure(view, content)) return;
    RectTransform* c = content_.Get();
    float lo = content.min[axis];
    const float excess = view.Size()[axis] - content.Size()[axis];
    if (excess > 0.0f) lo -= excess * c->Pivot()[axis];
    const float hidden = std::max(0.0f, -excess);
    const float target = view.min[axis] - std::clamp(value, 0.0f, 1.0f) * hidden;
    glm::vec2 anchored = c->AnchoredPosition();
    anchored[axis] += target - lo;
    MoveContent(anchored);
}

float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOnAxis(1, value);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOnAxis(0, value);
}

// Moving the content to where it already is applies the limits again, after a change of size or a
// position set from elsewhere.
void ScrollRect::OnLateUpdate() {
    if (content_) MoveContent(content_->AnchoredPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    const RectTransform* v = Viewport();
    if (!data.IsPrimaryButton() || !v || !content_) return;
    dragging_ = true;
    // From where the press began, so the content stays under the finger.
    pointerStart_ = v->ScreenToLocal(data.pressPosition);
    contentStart_ = content_->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    const RectTransform* v = Viewport();
    if (!dragging_ || !data.IsPrimaryButton() || !v) return;
    // Measured from the start of the drag, not from the last event, so movement lost against a
    // limit does not build up between pointer and content.
    MoveContent(contentStart_ + (v->ScreenToLocal(data.position) - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.IsPrimaryButton()) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content_) return;
    glm::vec2 delta = data.scrollDelta;
    // A plain wheel scrolls a view that only moves sideways along its one axis.
    if (horizontal_ && !vertical_ && delta.x == 0.0f) delta.x = -delta.y;
    // The wheel turned up shows what lies above: the content moves down.
    MoveContent(content_->AnchoredPosition() + glm::vec2(delta.x, -delta.y) * sensitivity_);
}

}  // namespace engine
