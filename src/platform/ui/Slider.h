#pragma once

#include "platform/Event.h"
#include "platform/FreshOnCopy.h"
#include "platform/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

// A value in a range, shown by a fill rectangle (anchored from the start to the value) and an
// optional handle. With whole numbers the value is rounded to the nearest whole number (a half
// to the even one). Pressing or dragging the primary pointer on it sets the value from the
// pointer's place along the fill's parent (the handle's parent when there is a handle) while it
// is interactable. ValueChanged is raised when the value changes, not when it is set to itself.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetRange(float min, float max);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* rect);
    // The image of the fill rectangle, whose colour the screens set.
    Image* FillImage() const;

    Event<float>& ValueChanged() { return changed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals() const;
    void UpdateDrag(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    FreshOnCopy<Event<float>> changed_;  // a copy has no handlers
};

}  // namespace engine
