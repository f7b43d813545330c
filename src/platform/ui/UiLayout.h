#pragma once

#include <vector>

namespace engine {

class LayoutController;
class LayoutSource;
class Object;
class RectTransform;

// One element of a layout pass: its enabled layout sources and controllers (self controllers
// first), in the walk order from the root down.
struct UiLayoutNode {
    std::vector<LayoutSource*> sources;
    std::vector<LayoutController*> controllers;
};

// The layout pass of a canvas, and the sizes an element asks for. The pass runs in four steps
// over the active rectangles below the root: horizontal sizes are asked from the children up
// and widths set from the parents down, then the same for heights, so that a wrapped text's
// height follows the width its layout gave it.
class UiLayout {
public:
    static void Run(RectTransform& root);
    // The pass over elements already collected (the toolkit keeps them per canvas).
    static void Run(const std::vector<UiLayoutNode>& nodes);

    // The sizes an element asks for on an axis (0 width, 1 height) from its layout sources:
    // minimum, preferred (never below the minimum) and flexible share of spare room.
    static float MinSize(const RectTransform& rect, int axis);
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    // An element whose layout element says so is left alone by the groups it sits in.
    static bool IgnoresLayout(const Object& object);
};

}  // namespace engine
