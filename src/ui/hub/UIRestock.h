#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The restock dialog between accepting a contract and the jump: two sliders choose how many
// supplies (6 credits each) and parts (3 credits each) to take on board, up to maxima that grow
// with the completed quests. Continue pays, adds the goods and opens the jump screen; there is
// no way back. The class-wide operations do nothing while the scene has no dialog.
class UIRestock : public UIScreen {
public:
    static engine::Ref<UIRestock> instance;

    // Opens the dialog: present at once but invisible, fading in after 1 s of game time.
    static void Show();
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    // Recomputes the cost and redraws the labels and the continue button.
    void UpdateDisplay();
    void OnSupplySliderValueChanged();
    void OnPartsSliderValueChanged();
    // On release: pays and leaves for the jump; nothing while the credits fall short.
    void OnContinueButton(engine::Object* butObj, int pointerID);

    // The slider maxima for a number of completed quests.
    static std::int32_t SupplyMax(std::int32_t completedQuests);
    static std::int32_t PartsMax(std::int32_t completedQuests);

    engine::Ref<engine::Slider> sliderSupplies;
    engine::Ref<engine::Slider> sliderParts;
    engine::Ref<engine::Text> lbSupplies;
    engine::Ref<engine::Text> lbParts;
    engine::Ref<engine::Text> lbCredits;
    UIButton buttonContinue;
    glm::vec4 colorCreditSufficient{1.0f};
    glm::vec4 colorCreditInsufficient{1.0f, 0.2f, 0.2f, 1.0f};
    std::int32_t cost = 0;

private:
    engine::Routine ShowRoutine();
};

}  // namespace Korvane_UI
