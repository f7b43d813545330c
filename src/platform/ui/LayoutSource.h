#pragma once

namespace engine {

// What an element tells the layout about its size on each axis. The layout asks the horizontal
// values first (children before parents), places widths, then asks the vertical values (which
// may depend on the width, as a wrapped text's height does) and places heights. A negative
// value means "not set"; of several sources on one object the one of highest priority that sets
// a value decides.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0.0f; }
    virtual float PreferredWidth() const { return 0.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return 0.0f; }
    virtual float PreferredHeight() const { return 0.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets rectangle sizes and positions during the layout: layout groups set their
// children, size fitters their own object (self controllers run before groups on one object).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool IsSelfController() const { return false; }
};

}  // namespace engine
