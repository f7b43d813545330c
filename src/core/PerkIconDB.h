#pragma once

#include "core/_CPerkType.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace Korvane {

// The icons of the crew perks, one per perk type, supplied by the game scene. The crew manager
// registers it when the manager is created.
class PerkIconDB : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Registers this registry as the one GetIcon reads.
    void Init();
    // The icon of a perk type; outside the types a warning and the default icon. Empty while no
    // registry is registered.
    static SpritePtr GetIcon(_CPerkType type);
    // The field that holds a type's icon, for the scene that fills them; nullptr outside the
    // types.
    SpritePtr* IconField(int type);

    static engine::Ref<PerkIconDB> instance;

    SpritePtr defaultIcon;
    // One icon per perk type, named like the type.
    SpritePtr Tactician, Defensive, Offensive, CounterAttack, Retaliation, MechHunter, DroneHunter,
        ShieldBreaker, Greedy, BargainHunter, Trainer, Resourceful, Scientific, Hoarder,
        Restorative, Perseverance, ShieldBooster, MechBuilder, MechModder, PatchWork, WeaponAugSH,
        WeaponAugHP, SpeedyRepair, ExpertSalvager, EvasiveManeuver, TreasureHunter, TacticalSupport,
        BattleAnalysis, RadarOperator, RapidRetrival, PowerSaving, TacticalAwareness,
        CloseCombatant, Scrounger, Looter, PenetrativeStrike, FailSafe, VictoryRush, SafetyFirst;
};

}  // namespace Korvane
