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

// The crew board's training list: every member in crew order (the first 18) with the price of
// its next course, one member selected at a time and four skill buttons that train it after a
// confirmation. The buttons take presses only for a member below the top level whom the
// company can pay for; an unaffordable pick plays the refusal cue once, when it is picked.
// The course is paid at confirmation and refused, with a message, while another course runs
// or when the credits fall short. Training skills are numbered 0 navigation, 1 logistic,
// 2 engineering, 3 combat.
class UIHUBCrewListTraining : public UIScreen {
public:
    using UICrewItem = UIHUBCrew::UICrewItem;

    static constexpr int rowCount = 18;
    // The refusals of a course that cannot start.
    static const char* const kBusyMessage;
    static const char* const kPerkWaitingMessage;

    static engine::Ref<UIHUBCrewListTraining> instance;

    static void Show();
    static void Hide();
    // The skill's name in the confirmation; empty for another number.
    static const char* SkillName(int type);

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    int GetCost() const;
    int GetCost(int idx) const;
    // True when the company can pay the selected member's course; else the refusal cue.
    bool CheckCost() const;
    void OnSelectItem(engine::Object* butObj, int pointerID);
    void OnSelectItem(int idx);
    void OnTrain(int type);
    void TrainPopUp();
    void ConfirmTrain();
    void TrainCrew();
    void UpdateDisplay();
    void OnBackButton(engine::Object* butObj, int pointerID);

    UIButton buttonNavigation;
    UIButton buttonLogistic;
    UIButton buttonEngineering;
    UIButton buttonCombat;
    engine::Ref<engine::RectTransform> contentRect;
    std::vector<UICrewItem> crewItemList;  // the scene supplies the first row
    UIButton buttonBack;
    int selectedTrainType = 0;
    int selectedIdx = -1;

private:
    std::vector<UIButton*> TrainButtons();
};

}  // namespace Korvane_UI
