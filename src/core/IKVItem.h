#pragma once

#include <cstdint>
#include <string>

namespace Korvane {

class KVUnit;
class KVUnitModule;
class KVUnitWeapon;

// A company item as the workshop, the shops, the rewards and the hub screens use it: prices in
// credits and parts, durations in game hours, inventory and research state, kind casts and the
// tooltip text.
class IKVItem {
public:
    virtual ~IKVItem() = default;

    virtual std::int32_t GetManufacturer() const = 0;
    virtual std::int32_t GetSlotType() const = 0;
    virtual std::int32_t GetCost() const = 0;
    virtual std::int32_t GetSchematicCost() const = 0;
    virtual std::int32_t GetBuildCost() const = 0;
    virtual std::int32_t GetBuildDuration() const = 0;
    virtual std::int32_t GetResearchCost() const = 0;
    virtual std::int32_t GetResearchDuration() const = 0;
    virtual std::int32_t GetSellValue() const = 0;
    virtual std::int32_t GetLevel() const = 0;
    virtual bool IsBuildable() const = 0;
    virtual bool OwnedSchematic() const = 0;
    virtual std::int32_t StockCount() const = 0;
    virtual std::int32_t GetMinStage() const = 0;
    virtual std::int32_t GetPowerCost() const = 0;
    // The item itself seen as its kind, or none when it is another kind.
    virtual KVUnit* GetUnit() = 0;
    virtual KVUnitWeapon* GetWeapon() = 0;
    virtual KVUnitModule* GetModule() = 0;
    virtual std::string GetTooltip() = 0;
};

}  // namespace Korvane
