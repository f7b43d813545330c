#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <string>

namespace engine {
class CanvasGroup;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The bar along the top of the game scene: credits, parts and supplies rolling toward their
// values, the campaign day and time with the hourly upkeep on hover, the pause, options and
// objective buttons, and three pieces of presentation others trigger: the blinking low-supply
// warning, the power-core banner and the battle round label. Always visible; the class-wide
// operations act on the scene's panel and do nothing without one.
class UITopPanel : public engine::Component {
public:
    static engine::Ref<UITopPanel> instance;

    // The pause button's highlight is on exactly while the campaign clock is paused.
    static void UpdatePauseButton();
    // Time control (the pause button and the space bar) on or off; the two setters are one.
    static void SetTimeControlStatus(bool flag);
    static void SetFFButtonStatus(bool flag);
    static bool IsTimeControlDisabled();
    // The options button takes presses iff flag; on also shows it.
    static void SetOptionButtonStatus(bool flag);
    // The battle HUD writes the round here; its parent starts hidden.
    static engine::Text* GetBattleRoundText();
    // Starts (true) or stops (false) the blinking warning: 1 s on, 0.75 s off in scaled time,
    // hidden while a battle is on.
    static void LowSupplyWarning(bool flag);
    // The power-core banner: in 1.5 s after the call, up for 3 s, out over 1 s.
    static void GainPowerCore();

    // The hourly upkeep as the supply tooltip shows it: of the company now, or of a company of
    // `crew` and `mechs` at an upkeep multiplier.
    static std::string GetUpkeepText();
    static std::string UpkeepText(int crew, std::int32_t mechs, float multiplier);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Button and hover handlers.
    void OnPauseButton();
    void OnOptionButton();
    void OnObjectiveButton();
    void OnHoverSupplyObj();
    void OnExitSupplyObj();

    UIButton buttonObjective;
    UIButton buttonOption;
    engine::Ref<engine::Text> lbTime;
    engine::Ref<engine::Text> lbCredit;
    engine::Ref<engine::Text> lbPart;
    engine::Ref<engine::Text> lbSupply;
    UIObject supplyHoverObj;
    UIButton buttonPause;
    engine::Ref<engine::RectTransform> objectiveT;  // the objective panel that slides
    engine::Ref<engine::Text> battleRoundText;
    engine::Ref<engine::CanvasGroup> canvasGainPowerCore;
    engine::Ref<engine::Object> warningObj;

    bool disableTimeControl = false;
    // What the counters show now, rolling toward the company's resources.
    float parts = 0.0f;
    float credits = 0.0f;
    float supplies = 0.0f;
    bool showWarning = false;
    bool showingObjective = true;

private:
    engine::Routine LowSupplyWarningRoutine();
    engine::Routine GainPowerCoreRoutine();
    void UpdateCounters();

    // The numbers the labels were last written with; none before the first update.
    struct Shown {
        std::int32_t credits = 0, parts = 0, supplies = 0;
        std::int32_t day = 0, hour = 0, min = 0;
    };
    Shown shown_;
    bool shownValid_ = false;

    engine::RoutineHandle warningRoutine_;
};

}  // namespace Korvane_UI
