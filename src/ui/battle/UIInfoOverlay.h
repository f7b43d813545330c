#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Event.h"
#include "platform/Ref.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane {
class AttackInstance;
class Tile;
}  // namespace Korvane

namespace Korvane_UI {

// The battle's hover preview: while the selected unit can attack and the pointer rests on a
// hostile in its attack range, a small panel shows the attack it would make (its kind, the roll
// maxima, the chances to hit and to score a critical hit, and the damage on the hull or the
// shield), from an attack instance worked out exactly as the real attack's, before any roll.
// One instance is computed per hover change, never per frame.
class UIInfoOverlay : public UIScreen {
public:
    static engine::Ref<UIInfoOverlay> instance;

    // The damage line of an attack: "3-3 (Hull)", "2-4 (Shield)", "4 (Shield)".
    static std::string DamageText(const Korvane::AttackInstance& attack);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The grid's hovered-tile event: the new tile, or none when the hover ends.
    void OnHoverTile(Korvane::Tile* tile);
    void HideTooltip();
    void Show();

    engine::Ref<engine::RectTransform> overlayRectT;  // the preview panel
    engine::Ref<engine::Text> lbType;
    engine::Ref<engine::Text> lbDamage;
    engine::Ref<engine::Text> lbHitAttRoll;
    engine::Ref<engine::Text> lbCritAttRoll;
    engine::Ref<engine::Text> lbHitDefRoll;
    engine::Ref<engine::Text> lbCritDefRoll;
    engine::Ref<engine::Text> lbHitChance;
    engine::Ref<engine::Text> lbCritChance;
    engine::Ref<engine::Text> labelDmg;
    engine::Ref<engine::Text> labelValueDmg;
    engine::Ref<engine::Text> labelValueCrit;
    engine::Ref<engine::Text> labelAlt;

private:
    engine::HandlerId hoverHandler{};
};

}  // namespace Korvane_UI
