#pragma once

#include "core/KVItem.h"
#include "core/_UnitModuleType.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Korvane {

class KVUnit;

// A mech module: sits in one module slot, draws power from the mech's budget and changes the
// mech's statistics or gives it a battle trait. The roster holds one template per type; fitted
// modules are references to it.
class KVUnitModule : public KVItem {
public:
    // Number of module types.
    static constexpr std::int32_t typeCount = 48;

    // Builds the module of a type from the catalogue.
    explicit KVUnitModule(std::int32_t ID);

    // Fills the module from its catalogue row, then prices it.
    void Setup();
    // Prices by tier and the type's offset; again at every new campaign and load.
    void SetupCost();

    // Kind answers.
    std::int32_t GetSlotType() const override { return slotType; }
    bool IsModule() const override { return true; }
    KVUnitModule* GetModule() override { return this; }
    std::int32_t GetCost() const override { return cost; }
    std::int32_t ResearchComplete() const override { return reseachComplete(); }

    // The fitting screen's tooltip, with the refusal line for the given mech slot; without a
    // mech (or with a slot below 0) only power cost and description.
    std::string GetTooltipDesp(const KVUnit* unit, std::int32_t slotIdx) const;
    // The stats text of the inventory and workshop screens.
    std::string GetFullStatsDesp() const;

    _UnitModuleType type = _UnitModuleType::Attack1;
    std::int32_t slotType = 0;  // a mech carries at most one module of each slot type
    std::function<KVUnit&(KVUnit&)> ModifyUnit;
    std::function<std::int32_t()> reseachComplete;
};

}  // namespace Korvane
