#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace Korvane {

class Unit;

// The battle-wide registries of the units that carry draw-fire, bulwark and suppression-field
// effects; the effects' start and end callbacks keep them. A unit is listed once per effect
// that registered it. Units that have left the battle (destroyed or retreated) are skipped by
// the lookups and dropped from the lists.
class KVAbilityManager : public engine::Component {
public:
    using UnitList = std::vector<engine::Ref<Unit>>;

    static UnitList drawFireList;
    static UnitList bulwarkList;
    static UnitList supressionList;

    // Append, and remove the first occurrence.
    static void AddDrawFire(Unit* unit);
    static void RemoveDrawFire(Unit* unit);
    static void AddBulwark(Unit* unit);
    static void RemoveBulwark(Unit* unit);
    static void AddSupression(Unit* unit);
    static void RemoveSupression(Unit* unit);

    // The draw-fire unit nearest to the unit (the first registered on equal distances).
    static Unit* GetDrawFire(Unit* unit);
    // A bulwark unit of the unit's faction within 2 tiles that takes attacks aimed at it,
    // drawn at random among the eligible; none for a unit that is itself a bulwark.
    static Unit* GetBulwarkUnit(Unit* unit);
    // The unit is in a suppression field: its own, or one projected from a tile next to it.
    static bool InSupressionField(Unit* unit);

    // A new battle's registry starts with empty lists.
    void OnCreate() override;
};

}  // namespace Korvane
