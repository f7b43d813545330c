#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Korvane {
class Quest;
}

namespace Korvane_UI {

// The payout of a finished contract: its base pay (what the contract board offered when the
// contract was taken), its extra pay for optional objectives, the crew's bonus on both, and the
// total. The total is paid and saved the moment the summary opens, so that leaving the game
// before Continue loses nothing; Continue refreshes the contract button, saves and closes.
class UIContractSummary : public UIScreen {
public:
    static engine::Ref<UIContractSummary> instance;

    // Fills and opens the summary for a completed quest; nothing without a summary in the scene
    // or while it is already open (a contract pays once).
    static void Show(std::shared_ptr<Korvane::Quest> quest);
    static void Hide();
    static bool IsShowing();

    // The pay the contract board showed for the quest: its pay now, less the completed-quest
    // bonus that its own completion added. Never below 0.
    static std::int32_t GetOfferedCredits(Korvane::Quest& quest);

    void OnCreate() override;
    void OnFirstFrame() override;

    void _Show(std::shared_ptr<Korvane::Quest> quest);
    void UpdateDisplay(Korvane::Quest& quest);
    void OnContinueButton(engine::Object* obj, int pointerID);

    UIButton buttonContinue;
    engine::Ref<engine::Text> lbValueBase;
    engine::Ref<engine::Text> lbValueExtra;
    engine::Ref<engine::Text> lbValueBonus;
    engine::Ref<engine::Text> lbValueCut;
    engine::Ref<engine::Text> lbValueTotal;
    engine::Ref<engine::Text> lbValueBonusLabel;
    engine::Ref<engine::Text> lbValueBonusDetail;
    engine::Ref<engine::Text> lbValueCutDetail;
    engine::Ref<engine::Text> lbValue;
    engine::Ref<engine::Text> lbValueDetail;
    engine::Ref<engine::Text> lbValueSum;
    engine::Ref<engine::Object> extraObj;  // hidden whenever the summary is filled
    std::vector<UIObject> extraItemList;

    std::int32_t totalCreditGain = 0;
    bool showing = false;

    // The figures of the last fill, as the rows show them.
    std::int32_t base = 0;
    std::int32_t extra = 0;
    std::int32_t bonus = 0;   // crew bonus
    std::int32_t greedy = 0;  // the Greedy perk's share
};

}  // namespace Korvane_UI
