/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. Value and
 * range changes pass through Set, which clamps, redraws and then notifies. Pointer input goes the
 * other way: UpdateDrag turns a place on screen into a fraction, which SetNormalizedValue maps
 * onto the range.
 */
#include "platform/ui/Slider.h"

#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider::Slider() {
    AlsoReceive(PointerEvent::InitializePotentialDrag | PointerEvent::Drag);
}

int Slider::Axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // The ends are sorted first because std::clamp needs low before high, and a range may be set
    // with min above max.
    float c = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    // Ties go to the even number, as the interface's rounding does everywhere.
    if (whole_) c = std::nearbyint(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    if (next == value_) {
        // Redrawn even for an equal value, since the range may have moved under it: 5 is half of
        // 0..10 but a quarter of 0..20.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) changed_.Raise(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

// Both ends are stored before the one clamp. Going from 0..10 to 20..30 with a value of 5,
// SetMinValue then SetMaxValue would raise 10 and then 20; this raises 20 once.
void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (min_ == max_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

Image* Slider::FillImage() const {
    return fill_ ? fill_->GetComponent<Image>() : nullptr;
}

// Only the anchors along the slider's axis follow the value; across it they span the whole parent.
// At a fraction of 0.25 a reversed fill covers 0.75..1 and its handle sits at 0.75.
void Slider::UpdateVisuals() const {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        if (Reversed())
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = handle_ ? handle_->ParentRect() : (fill_ ? fill_->ParentRect() : nullptr);
    if (!area) return;
    const UiRect r = area->LocalRect();
    const int axis = Axis();
    if (r.Size()[axis] <= 0.0f) return;
    const glm::vec2 local = area->ScreenToLocal(data.position);
    // On an area from -100 to 100, a pointer at 50 gives 0.75, or 0.25 when reversed.
    float n = std::clamp((local[axis] - r.Min()[axis]) / r.Size()[axis], 0.0f, 1.0f);
    if (Reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base class notes the press even when the slider is not interactable; only the value is
    // held back.
    Selectable::OnPointerDown(data);
    if (data.IsPrimaryButton() && IsInteractable()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // The value follows the pointer from its first movement.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.IsPrimaryButton() && IsInteractable()) UpdateDrag(data);
}

}  // namespace engine
