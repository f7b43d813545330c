#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The first screen of a new campaign: difficulty, iron-man and the seven extra rules, which
// stay behind an Extra row that asks for a second press. The values live as long as the
// screen (one stay in the menu scene); the extras are switched off at every show. Next goes on
// to the slot choice (iron-man) or straight to the sponsor choice with slot 0.
class UIMenuNewGameOption : public UIScreen {
public:
    static engine::Ref<UIMenuNewGameOption> instance;
    // The extras were revealed in this program run.
    static bool extra;

    static void Show();
    static void Hide();
    static std::int32_t GetDiff();
    static bool GetIronman();
    static bool GetDoubleAmmo();
    static bool GetDamageRoulette();
    static bool GetRedFog();
    static bool GetHighStake();
    static bool GetBrandLoyalty();
    static bool GetLongVoyage();
    static bool GetMassDestruction();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    // Click actions.
    void OnDifficultyButton();
    void OnExtraButton();
    void OnNextButton();
    void OnBackButton();

    std::int32_t diff = 1;  // 0 Easy, 1 Normal
    bool ironman = false;
    bool doubleAmmo = false;
    bool damageRoulette = false;
    bool redfog = false;
    bool highStake = false;
    bool brandLoyalty = false;
    bool longVoyage = false;
    bool massDestruction = false;
    bool extraPrompt = false;  // Extra was pressed once

    engine::Ref<engine::Text> labelTooltip;
    engine::Ref<engine::RectTransform> tooltipT;
    UIButton difficultyButton;
    UIButton ironmanButton;
    UIButton showExtraButton;
    UIButton doubleAmmoButton;
    UIButton damageRouletteButton;
    UIButton redfogButton;
    UIButton highStakeButton;
    UIButton brandLoyaltyButton;
    UIButton longVoyageButton;
    UIButton massDestructionButton;
    UIButton nextButton;
    UIButton backButton;
    engine::Ref<engine::Object> extraObject;  // the row of the Extra button
    engine::Ref<engine::Object> extraSpace;   // the spacer under it

private:
    // One of the on/off options: its flag, button and hover text.
    struct Toggle {
        bool UIMenuNewGameOption::*flag;
        UIButton UIMenuNewGameOption::*button;
        const char* hover;
    };
    static const Toggle kIronman;
    static const Toggle kExtras[7];
    static const char* const kExtraHover;

    void OnToggle(const Toggle& t);
    void OnHover(UIButton& button, const std::string& text);
    void SetupClick(UIButton& button, std::function<void()> click);
    void SetExtraRows(bool shown);
};

}  // namespace Korvane_UI
