/*
 * Flattens a tree of active rectangles into a parents-first list, then walks that list backwards
 * to compute sizes and forwards to apply them, once per axis. The size queries are separate from
 * the pass: they rescan an element's components on each call, so they give what the layout sources
 * hold at that moment. The list keeps raw pointers, so the components must outlive the pass that
 * uses it.
 */
#include "platform/ui/UiLayout.h"

#include "platform/Object.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace engine {

namespace {

// An inactive object, or one without a RectTransform, ends the walk there, so its whole subtree is
// left out. An active rectangle with no sources or controllers adds no node, but its children are
// still visited.
void Collect(const Object& o, std::vector<UiLayoutNode>& out) {
    if (!o.ActiveSelf() || !o.GetComponent<RectTransform>()) return;
    UiLayoutNode n;
    std::vector<LayoutController*> others;
    for (const auto& c : o.Components()) {
        if (!c->IsEnabled()) continue;
        // Two separate tests, since one component may be both a source and a controller and then
        // goes into both lists.
        if (auto* s = dynamic_cast<LayoutSource*>(c.get())) n.sources.push_back(s);
        if (auto* l = dynamic_cast<LayoutController*>(c.get()))
            (l->IsSelfController() ? n.controllers : others).push_back(l);
    }
    n.controllers.insert(n.controllers.end(), others.begin(), others.end());
    if (!n.sources.empty() || !n.controllers.empty()) out.push_back(std::move(n));
    const Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) Collect(t.Child(i)->GetObject(), out);
}

// The highest priority with a non-negative value wins, and equal priorities give the larger value.
// With (priority 0, 50), (1, -1), (0, 80) the result is 80.
template <class Get>
float Property(const RectTransform& rect, Get get, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.GetObject().Components()) {
        if (!c->IsEnabled()) continue;
        const auto* s = dynamic_cast<const LayoutSource*>(c.get());
        if (!s) continue;
        const int priority = s->LayoutPriority();
        if (priority < bestPriority) continue;
        const float v = get(*s);
        // A negative value counts as unset; skipping it before bestPriority changes lets lower
        // priorities still answer.
        if (v < 0.0f) continue;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

void UiLayout::Run(RectTransform& root) {
    std::vector<UiLayoutNode> nodes;
    Collect(root.GetObject(), nodes);
    Run(nodes);
}

void UiLayout::Run(const std::vector<UiLayoutNode>& nodes) {
    // Parents come before children in the list, so the reverse order has each child's sizes ready
    // before its parent computes its own: root, A, A's child runs as A's child, A, root.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (LayoutSource* s : it->sources) s->CalculateLayoutInputHorizontal();
    for (const UiLayoutNode& n : nodes)
        for (LayoutController* c : n.controllers) c->SetLayoutHorizontal();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        for (LayoutSource* s : it->sources) s->CalculateLayoutInputVertical();
    for (const UiLayoutNode& n : nodes)
        for (LayoutController* c : n.controllers) c->SetLayoutVertical();
}

float UiLayout::MinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const LayoutSource& s) { return s.MinWidth(); }, 0.0f)
                     : Property(
                           rect, [](const LayoutSource& s) { return s.MinHeight(); }, 0.0f);
}

float UiLayout::PreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? Property(
                        rect, [](const LayoutSource& s) { return s.PreferredWidth(); }, 0.0f)
                  : Property(
                        rect, [](const LayoutSource& s) { return s.PreferredHeight(); }, 0.0f);
    // A minimum of 100 with a preferred size of 60 gives 100.
    return std::max(MinSize(rect, axis), preferred);
}

float UiLayout::FlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const LayoutSource& s) { return s.FlexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const LayoutSource& s) { return s.FlexibleHeight(); }, 0.0f);
}

bool UiLayout::IgnoresLayout(const Object& object) {
    // Asked for every child at every layout pass: the components are looked at where they are.
    for (const auto& c : object.Components()) {
        const auto* e = Object::ComponentAs<const LayoutElement>(*c);
        if (e && e->IsEnabled() && e->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
