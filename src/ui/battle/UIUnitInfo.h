#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIStatsItem.h"

#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {
class Unit;
}
namespace engine {
class CanvasGroup;
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The battle's unit information panel: for one unit, own or hostile, its portrait, name, hull
// and shield with their numbers, ammunition, seven stat bars, up to eight ability and eight
// effect icons with tooltips, and its description. Opened by a secondary press on a unit or the
// sub-unit button; closed by its close button or by most battle commands through the guarded
// Close, which leaves a panel opened less than 0.1 s ago alone, so that the press that opened it
// does not close it again.
class UIUnitInfo : public UIScreen {
public:
    static engine::Ref<UIUnitInfo> instance;
    static double showTimer;  // game time of the last Show

    static void Show(Korvane::Unit* unit);
    static void Close();
    static void Hide();
    // The position of the icon whose object is butObj; 0 when none is.
    static std::int32_t GetIndex(const std::vector<UIObject>& itemList,
                                 const engine::Object* butObj);
    // The ability tooltip: name at size 23 in interface terms, description and full cooldown.
    static std::string GetAbilityTooltip(const std::string& name, const std::string& desp,
                                         std::int32_t cooldown);

    static constexpr std::int32_t kIcons = 8;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void _Show(Korvane::Unit* unit);
    void OnCloseButton(engine::Object* butObj, int pointerID);
    void OnHoverAbilityItem(engine::Object* butObj);
    void OnHoverEffectItem(engine::Object* butObj);
    void OnExitAbilityItem(engine::Object* butObj);
    void OnExitEffectItem(engine::Object* butObj);

    engine::Ref<engine::Image> imgUnitIcon;
    engine::Ref<engine::Text> lbUnitName;
    engine::Ref<engine::Slider> sliderHP;
    engine::Ref<engine::Slider> sliderSH;
    engine::Ref<engine::Text> lbHP;
    engine::Ref<engine::Text> lbSH;
    engine::Ref<engine::CanvasGroup> canvasAmmo;
    engine::Ref<engine::Text> lbAmmo;
    engine::Ref<engine::Slider> sliderAmmo;
    UIStatsItem itemAttack;
    UIStatsItem itemDefend;
    UIStatsItem itemInitiative;
    UIStatsItem itemDamageHP;
    UIStatsItem itemDamageSH;
    UIStatsItem itemRangeMove;
    UIStatsItem itemRangeAttack;
    std::vector<UIObject> abilityItemList;  // the scene supplies the first; seven clones follow
    std::vector<UIObject> effectItemList;
    engine::Ref<engine::Text> lbDesp;
    UIButton buttonClose;
    engine::Ref<Korvane::Unit> currentUnit;

private:
    void Fill(Korvane::Unit& unit);
    void BuildIcons(std::vector<UIObject>& list, bool abilities);
};

}  // namespace Korvane_UI
