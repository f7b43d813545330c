#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"
#include "ui/hub/UIHUBCrew.h"

#include "platform/Ref.h"

#include <vector>

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

namespace Korvane_UI {

// The crew board's dismissal list: every member in crew order (the first 18), every other row
// shaded; tapping one asks, with a warning, and dismisses it. The list stays open and shows
// the shortened crew.
class UIHUBCrewListRemove : public UIScreen {
public:
    using UICrewItem = UIHUBCrew::UICrewItem;

    static constexpr int rowCount = 18;

    static engine::Ref<UIHUBCrewListRemove> instance;

    static void Show();
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    void OnSelectItem(engine::Object* butObj, int pointerID);
    void OnSelectItem(int idx);
    void ConfirmRemove();
    void UpdateDisplay();
    void OnBackButton(engine::Object* butObj, int pointerID);

    engine::Ref<engine::RectTransform> contentRect;
    std::vector<UICrewItem> crewItemList;  // the scene supplies the first row
    UIButton buttonBack;
    int selectedIdx = -1;
};

}  // namespace Korvane_UI
