/*
 * Ties a list of rows to the crew list by index, so that row i stands for crew member i. Build
 * must run first, as it makes the rows from the scene's first one; Show then only fills or hides
 * what is there, and a member past the last row gets none.
 */
#include "ui/hub/UICrewRows.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "ui/framework/UIUtility.h"

#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <string>

namespace Korvane_UI {

void UICrewRows::Build(Rows& rows, int rowCount, const CallbackInputDependent& onSelect) {
    if (rows.empty() || !rows[0].rootObj) {
        rows.clear();
        return;
    }
    rows.resize(1);
    // Refers to the object, not to the vector's element, so it stays valid when push_back moves
    // the rows.
    const engine::Object& src = *rows[0].rootObj;
    for (int i = 0; i < rowCount; ++i) {
        if (i > 0) rows.push_back(UICrewItem::Clone(src, "Item" + std::to_string(i + 1), {}));
        UICrewItem& row = rows[static_cast<std::size_t>(i)];
        row.Init();
        row.SetCallback(nullptr, nullptr, onSelect, nullptr);
    }
}

int UICrewRows::IndexOf(const Rows& rows, const engine::Object* butObj) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].rootObj.Get() == butObj) return static_cast<int>(i);
    return 0;
}

void UICrewRows::ClearHighlights(Rows& rows) {
    for (UICrewItem& row : rows)
        if (row.imgHighlight) row.imgHighlight->SetEnabled(false);
}

void UICrewRows::Show(Rows& rows, engine::RectTransform* contentRect, const Decorate& decorate) {
    const auto& crewList = Korvane::KVCrewManager::GetCrewList();
    int shown = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        UICrewItem& row = rows[i];
        // A null entry hides its row without shifting the later ones, so indices still match the
        // crew list.
        if (i >= crewList.size() || !crewList[i]) {
            row.SetActive(false);
            continue;
        }
        const Korvane::KVCrew& m = *crewList[i];
        UIUtility::SetText(row.label, m.name);
        if (row.sliderNavigation)
            row.sliderNavigation->SetValue(static_cast<float>(m.trainingLevel) / 10.0f);
        if (row.imgIcon) row.imgIcon->SetSprite(m.icon);
        decorate(row, static_cast<int>(i));
        row.SetActive(true);
        ++shown;
    }
    // Each shown row takes 86 units, plus 4 once: three rows give 262.
    if (contentRect) contentRect->SetHeight(86.0f * static_cast<float>(shown) + 4.0f);
}

}  // namespace Korvane_UI
