#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class CanvasScaler;
class RectTransform;

// The root of an interface tree drawn over the screen. Its rectangle covers the screen: the
// canvas is the screen's size divided by the scale factor (pixels per interface unit), centred,
// so interface units times the factor are pixels and the lower left corner is the origin.
// A canvas scaler on the same object sets the factor from a reference resolution.
// The canvases also drive the toolkit's frame: pointer events before the per-frame calls of
// the frame's first canvas; layout and drawing follow in the drawing service's overlay pass.
class Canvas : public Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Pixels per interface unit.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    // Canvases draw in ascending order; equal orders in the order they were enabled.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // The canvas's size in interface units, and a screen point (pixels) in interface units
    // from the canvas's lower left corner.
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;

    RectTransform& Rect() const;
    // Places the canvas over a screen of the given size in pixels (the toolkit does this every
    // frame; callers do it to read sizes before the first frame).
    void Fit(glm::vec2 screen);

private:
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    // The scaler and the rectangle the last fit found, while the object trees stand as they
    // did then (a copy's count differs: it was attached since).
    std::uint64_t partsSeen_ = 0;
    const CanvasScaler* scaler_ = nullptr;
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
