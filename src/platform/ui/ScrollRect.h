#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/FreshOnCopy.h"
#include "platform/Ref.h"
#include "platform/ui/PointerReceiver.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

// A scroll view: moves its content rectangle inside the viewport (its own rectangle unless one
// is set; give the viewport a RectMask to clip), by dragging with the primary pointer and by
// the mouse wheel, on the axes it allows. The content is kept inside the viewport: it never
// shows empty room beyond its ends, and content smaller than the viewport stays at its pivot's
// side. Normalized positions run from 0 (bottom, left) to 1 (top, right).
class ScrollRect : public Component, public PointerReceiver {
public:
    ScrollRect();

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    // Interface units per wheel step.
    float ScrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float s) { sensitivity_ = s; }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }

    // Raised with the normalized position when the content moves.
    Event<glm::vec2>& ValueChanged() { return changed_; }

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    struct Bounds {
        glm::vec2 min, max;
        glm::vec2 Size() const { return max - min; }
    };
    bool Measure(Bounds& view, Bounds& content) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    // Moves the content to an anchored position, held inside the viewport.
    void MoveContent(glm::vec2 anchored);
    glm::vec2 Offset(glm::vec2 delta) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    float sensitivity_ = 30.0f;
    FreshOnCopy<bool> dragging_;  // a copy is not being dragged
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    FreshOnCopy<Event<glm::vec2>> changed_;  // a copy has no handlers
};

}  // namespace engine
