#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace Korvane_UI {

// The sponsor choice of a new campaign: one button per sponsor (0 Nova Industries, 1 Omega
// Tech, 2 Terra Engineering), each with three preview mechs that show their name and
// description in the tooltip when hovered. Choosing a sponsor hands every choice of the
// new-game screens to the campaign controller and starts the intro.
class UIMenuFactionSelect : public UIScreen {
public:
    static engine::Ref<UIMenuFactionSelect> instance;
    // The chassis templates each sponsor previews, by list index.
    static constexpr std::int32_t kPreview[3][3] = {{0, 5, 6}, {8, 16, 6}, {10, 11, 6}};

    static void Show();
    static void Hide();
    static bool IsShowing();
    // The tooltip text of a chassis template: its name in a larger bold size, then its
    // description in italics.
    static std::string GetMechText(std::int32_t templateIdx);

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    void OnFactionButton(std::int32_t i);
    void OnBackButton();
    void OnHoverMechItem(std::int32_t list, engine::Object* obj);
    void OnExitMechItem(engine::Object* obj);
    // Left without a purpose on this screen.
    void OnDifficultyButton() {}
    void OnIronmanButton() {}

    std::vector<UIButton> facButtonList;
    std::vector<UIObject> mechItemList1;
    std::vector<UIObject> mechItemList2;
    std::vector<UIObject> mechItemList3;
    UIButton backButton;
    UIButton difficultyButton;
    UIButton ironmanButton;
    bool showing = false;

private:
    std::vector<UIObject>& PreviewList(std::int32_t list);
};

}  // namespace Korvane_UI
