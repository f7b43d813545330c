#pragma once

#include "ui/framework/UICallbacks.h"
#include "ui/hub/UIHUBCrew.h"

#include <functional>
#include <vector>

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

namespace Korvane_UI {

// The rows of the crew board's member lists (dismissal and training): copies of the row the
// scene supplies, one a member in crew order, each taking a press as the pick of its member.
class UICrewRows {
public:
    using UICrewItem = UIHUBCrew::UICrewItem;
    using Rows = std::vector<UICrewItem>;
    // A shown row's own part beyond the member's name, level and icon; idx is its crew index.
    using Decorate = std::function<void(UICrewItem& row, int idx)>;

    // Grows the scene's first row to rowCount rows, each pressed to onSelect; no rows without a
    // first one.
    static void Build(Rows& rows, int rowCount, const CallbackInputDependent& onSelect);
    // The row a pressed object is, or 0 for an object that is no row.
    static int IndexOf(const Rows& rows, const engine::Object* butObj);
    // Every row's highlight off.
    static void ClearHighlights(Rows& rows);
    // One row a member of the crew list, the rest hidden, and the scrolled area as tall as the
    // rows shown.
    static void Show(Rows& rows, engine::RectTransform* contentRect, const Decorate& decorate);
};

}  // namespace Korvane_UI
