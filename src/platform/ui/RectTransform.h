#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

// An axis-aligned rectangle: the corner with the smallest coordinates and the size.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const UiRect&) const = default;
};

// The rectangle of an interface element, placed in its parent's rectangle. Anchors are fractions
// of the parent's rectangle (min and max corner); the pivot is a fraction of the element's own
// rectangle; the anchored position is the pivot's offset from the anchor point (the anchors
// blended by the pivot); the size delta is what the element adds to the anchors' span.
// Interface space is the screen in pixels, origin at the lower left, y up; canvases scale it.
// The object's transform keeps the local position: setting either one moves the other, and a
// local position set directly on the transform is taken over at the next geometry query.
// Final, so that looking one up among an object's components is a type check (ComponentAs).
class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Changing the pivot keeps the anchored position, so the rectangle moves.
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // The element's own size and one side of it, whatever the anchors.
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size);
    void SetSizeOnAxis(int axis, float size);
    void SetWidth(float w) { SetSizeOnAxis(0, w); }
    void SetHeight(float h) { SetSizeOnAxis(1, h); }

    // The rectangle in the element's own space (the pivot at the origin); LocalRectIn for a
    // parent of the given size (zero without a parent rectangle), when the caller knows it.
    UiRect LocalRect() const;
    UiRect LocalRectIn(glm::vec2 parentSize) const;
    // Local position of the transform, kept in step with the anchored position.
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(const glm::vec3& p);
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(const glm::vec3& p);

    // World positions of the corners: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
    std::array<glm::vec3, 4> WorldCorners() const;
    glm::vec3 WorldCorner(int corner) const;
    // The screen-aligned bounds of the corners.
    UiRect ScreenBounds() const;

    // A screen point (pixels, lower-left origin) in the element's own space, and the hit test.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // The hit test with the element's rectangle known to be in step (the toolkit's walk has it).
    bool ContainsScreenPoint(glm::vec2 screen, const UiRect& local) const;

    // The rectangle transform of the parent object, or none.
    RectTransform* ParentRect() const;
    // Brings the local position in step with the anchors for this element and its parents,
    // and gives the element's local rectangle as that leaves it; RefreshSelf for this element
    // only, when its parents are known to be in step (the second form with the parent's local
    // rectangle, or none without a parent rectangle, as the toolkit's walk from the root down
    // knows it).
    UiRect Refresh() const;
    void RefreshSelf() const;
    void RefreshSelf(const UiRect* parentRect) const;

private:
    // The screen point in the element's plane, its transform in step.
    glm::vec2 ToLocal(glm::vec2 screen) const;
    glm::vec2 AnchorReference() const;
    glm::vec2 AnchorReferenceIn(const UiRect* parentRect) const;
    void Adopt(const UiRect* parentRect) const;
    void Apply(const UiRect* parentRect) const;
    void Adopt() const;
    void Apply() const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec2 written_{0.0f};  // the local position last written to the transform
};

}  // namespace engine
