#pragma once

#include "core/IItem.h"
#include "core/IKVItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Korvane {

// The base of every item the company can own or meet: chassis, modules, weapons and hostile
// kinds. The roster keeps one template object per chassis, module type and weapon type; that
// template is also the company's inventory record of its type (counts and research flags).
class KVItem : public IItem, public IKVItem {
public:
    KVItem() = default;
    ~KVItem() override = default;

    // Kind answers; each kind replaces its own.
    std::int32_t GetSlotType() const override { return -1; }
    virtual bool IsUnit() const { return false; }
    virtual bool IsWeapon() const { return false; }
    virtual bool IsModule() const { return false; }
    KVUnit* GetUnit() override { return nullptr; }
    KVUnitWeapon* GetWeapon() override { return nullptr; }
    KVUnitModule* GetModule() override { return nullptr; }
    std::int32_t GetManufacturer() const override { return 0; }

    // Catalogue entry.
    std::int32_t GetID() const final { return ID; }
    std::int32_t GetIndex() const override { return ID; }
    std::shared_ptr<engine::Sprite> GetIcon() const final { return icon; }
    std::string GetName() const override { return name; }
    std::string GetDesp(std::int32_t lvl) const override;  // the level is ignored

    // Prices (credits or parts, whole numbers) and durations (game hours). Research and build
    // prices include the crew's perks and the sponsor's discount at the moment of asking.
    std::int32_t GetCost() const override { return cost; }
    std::int32_t GetSchematicCost() const override;
    std::int32_t GetResearchCost() const final;
    std::int32_t GetBuildCost() const final;
    std::int32_t GetBuildDuration() const final;
    std::int32_t GetResearchDuration() const final;
    std::int32_t GetSellValue() const override;
    // The type whose schematic finishing this item's research grants; -1 for none.
    virtual std::int32_t ResearchComplete() const { return -1; }

    // Plain accessors.
    std::int32_t GetLevel() const final { return level; }
    bool IsBuildable() const final { return buildable; }
    bool OwnedSchematic() const final { return ownedSchematic; }
    std::int32_t StockCount() const final { return stockCount; }
    std::int32_t GetMinStage() const final { return minStage; }
    std::int32_t GetPowerCost() const final { return powerCost; }
    std::int32_t GetTier() const { return tier; }
    bool Known() const { return known; }
    std::int32_t TotalCount() const { return totalCount; }

    // Inventory. Equip takes copies out of stock for fitting and refuses (false) when the stock
    // holds fewer; Unequip puts them back. Sell removes copies and credits their value with the
    // crew's bargain bonus; it sells nothing when the stock holds fewer. Both answer nothing
    // for counts below 1.
    void Gain(std::int32_t count);
    bool Equip(std::int32_t count);
    void Unequip(std::int32_t count);
    std::int32_t Sell(std::int32_t count);  // the new stock count

    // Research state. SetToBuildable(true) also grants the schematic of the follow-up type.
    void GainSchematic();
    void SetToBuildable(bool initiate);

    // Halves cost, build and research cost under the Mass Destruction option. Cost set-ups call
    // it last, after starting again from the catalogue values.
    void AdjustCostToModifier();
    // Forgets the campaign's state of the template: flags and counts; prices stay.
    void Reset();

    // Restoring a saved template.
    void SetKnown(bool flag) { known = flag; }
    void SetStockCount(std::int32_t value) { stockCount = value; }
    void SetTotalCount(std::int32_t value) { totalCount = value; }
    void SetOwnedSchematic(bool flag) { ownedSchematic = flag; }
    void SetBuildable(bool flag) { buildable = flag; }

    // The tooltip of the kind, shown without a mech to fit it to.
    std::string GetTooltip() final;

    std::int32_t ID = -1;  // type number for modules and weapons, chassis id for mechs
    std::shared_ptr<engine::Sprite> icon;
    std::string name = "module";
    std::string desp = "module's description";
    std::int32_t powerCost = 5;
    bool known = false;           // inventory lists show only known templates
    std::int32_t totalCount = 0;  // gained minus sold
    std::int32_t stockCount = 0;  // owned and not fitted
    bool ownedSchematic = false;  // research may start
    bool buildable = false;       // research is complete
    std::int32_t level = 0;
    std::int32_t tier = 1;
    std::int32_t minStage = 1;      // lowest progress stage at which it is offered
    std::int32_t cost = 0;          // credits
    std::int32_t buildCost = 0;     // parts
    std::int32_t researchCost = 0;  // credits

protected:
    // The price rule of modules and weapons: the tier's base cost plus the type's offset, half
    // of it as build cost, and a research cost that grows with the tier (the first tier's
    // factor differs by kind); then the Mass Destruction halving. A tier outside 1 to 3 starts
    // from the current cost and keeps the research cost.
    void ApplyTierPrices(const std::array<std::int32_t, 3>& tierCost, std::int32_t offset,
                         float firstTierResearch);
};

}  // namespace Korvane
