#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIScreen.h"

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class KVEffect;
class Unit;
}  // namespace Korvane
namespace engine {
class Image;
class Object;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The battle panel of the selected unit: its portrait framed green (own) or red (hostile), its
// name, for own units an ammunition bar that slides to a new value and flashes at one round or
// none, and the icons of up to five active effects with a tooltip each. The sub-unit button
// shows the unit last tapped on the grid and opens its information panel. The battle drives
// the panel through the class-wide operations; it opens with its first refresh and stays.
class UIUnitOrder : public UIScreen {
public:
    static engine::Ref<UIUnitOrder> instance;

    // Refreshes with the selected unit; the first call also opens the panel.
    static void UpdateDisplay(bool flag);
    // Refreshes for a unit, or empties the panel without one.
    static void UpdateUnitStats(Korvane::Unit* unit);
    static void ShowSubUnit(Korvane::Unit* unit);
    static void HideSubUnit();
    // The selected unit's portrait, for the tutorial page that shows it.
    static std::shared_ptr<engine::Sprite> GetFirstUnitIcon();
    // An effect's tooltip: name, description and, for an effect that runs out, the turns left.
    static std::string GetEffectTooltip(const Korvane::KVEffect& eff);

    // Frame colours of a unit's portrait.
    static constexpr glm::vec4 kHostileColor{1.0f, 0.2f, 0.2f, 0.5f};
    static constexpr glm::vec4 kOwnColor{0.2f, 1.0f, 0.2f, 0.5f};
    // The ammunition bar's background: flashing light and deep red, and at rest orange.
    static constexpr glm::vec4 kFlashLight{1.0f, 0.85f, 0.85f, 1.0f};
    static constexpr glm::vec4 kFlashRed{1.0f, 0.2f, 0.2f, 1.0f};
    static constexpr glm::vec4 kAmmoRest{1.0f, 200.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    static constexpr std::int32_t kEffectIcons = 5;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void _UpdateUnitStats(Korvane::Unit* unit);
    void OnSubUnitButton();
    void OnHoverEffectItem(engine::Object* butObj);
    void OnExitEffectItem(engine::Object* butObj);

    std::vector<UIButton> itemList;  // item 0: the selected unit's portrait
    UIButton buttonSubUnit;
    engine::Ref<Korvane::Unit> subUnit;
    engine::Ref<engine::Text> lbUnitName;
    engine::Ref<engine::Object> ammoObj;
    engine::Ref<engine::Slider> sliderAmmo;
    engine::Ref<engine::RectTransform> sliderAmmoRectT;
    engine::Ref<engine::Image> sliderAmmoBG;
    glm::vec3 ammoSliderScale{0.6f, 0.6f, 1.0f};
    engine::Ref<Korvane::Unit> lastUnit;
    engine::Ref<engine::Object> effectTab;
    std::vector<UIObject> effectItemList;  // the scene supplies the first; four clones follow
    engine::Ref<engine::Object> unitTooltipObj;
    engine::Ref<engine::Object> effectTooltipObj;
    engine::Ref<engine::RectTransform> unitTooltipRectT;
    bool show = false;

private:
    void FillEffects(Korvane::Unit& unit);
    engine::Routine LerpBar(float target);
    engine::Routine FlashAmmoSlider(engine::Ref<Korvane::Unit> unit);
    engine::Routine CheckEffects(engine::Ref<Korvane::Unit> unit);

    // One of each per panel: a refresh restarts them.
    engine::RoutineHandle slide_;
    engine::RoutineHandle flash_;
    engine::RoutineHandle watch_;
    engine::HandlerId newTurnHandler_ = 0;
};

}  // namespace Korvane_UI
