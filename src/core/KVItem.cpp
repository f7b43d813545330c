/*
 * Works out an item's prices and durations and keeps its stock counts and research flags.
 * ApplyTierPrices stores the base prices; the research and build getters apply crew and sponsor
 * factors to them on each call without changing them. Copies enter through Gain, move between
 * stock and mechs through Equip and Unequip, and leave through Sell. Research runs from owning the
 * schematic to being buildable, which can hand out the next type's schematic.
 */
#include "core/KVItem.h"

#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"

#include "platform/Log.h"

namespace Korvane {

namespace {

// The sponsor whose discount applies to research and to module and weapon builds.
constexpr std::int32_t kDiscountSponsor = 2;

float SponsorDiscount() {
    return MainControl::GetPlayerFaction() == kDiscountSponsor ? 0.25f : 0.0f;
}

}  // namespace

std::string KVItem::GetDesp(std::int32_t) const {
    return desp;
}

std::int32_t KVItem::GetSchematicCost() const {
    return GetResearchCost();
}

std::int32_t KVItem::GetResearchCost() const {
    // The discount is subtracted from the crew's factor, not multiplied in: with a crew factor of
    // 0.8 and the sponsor, a cost of 200 becomes 200 * 0.55 = 110, not 120.
    const float factor = KVCrewManager::GetScientificMultiplier() - SponsorDiscount();
    return KVMath::RoundMul(researchCost, factor);
}

std::int32_t KVItem::GetBuildCost() const {
    // The sponsor's discount never applies to mechs.
    if (IsUnit()) return KVMath::RoundMul(buildCost, KVCrewManager::GetMechBuilderMultiplier());
    const float factor = KVCrewManager::GetMechModderMultiplier() - SponsorDiscount();
    return KVMath::RoundMul(buildCost, factor);
}

// A mech with minStage 4 takes 2 + 6 = 8 hours and a tier 2 module 4; GetResearchDuration turns
// these into 12 and 6.
std::int32_t KVItem::GetBuildDuration() const {
    if (IsUnit()) return KVMath::FloorMul(minStage, 0.5f) + 6;
    if (IsModule() || IsWeapon()) return tier + 2;
    return 3;
}

std::int32_t KVItem::GetResearchDuration() const {
    return KVMath::RoundMul(GetBuildDuration(), 1.5f);
}

std::int32_t KVItem::GetSellValue() const {
    return KVMath::RoundMul(GetCost(), 0.3f);
}

void KVItem::Gain(std::int32_t count) {
    known = true;
    totalCount += count;
    stockCount += count;
}

bool KVItem::Equip(std::int32_t count) {
    // Fitting takes real copies: never more than the stock holds, so counts stay at 0 or above.
    if (count < 1 || count > stockCount) {
        engine::Log::Warning("Equip refused: " + name + " has " + std::to_string(stockCount) +
                             " in stock, " + std::to_string(count) + " asked");
        return false;
    }
    // totalCount stays, since a fitted copy is still owned: with 5 owned and 2 fitted, 3 are in
    // stock.
    stockCount -= count;
    return true;
}

void KVItem::Unequip(std::int32_t count) {
    stockCount += count;
}

std::int32_t KVItem::Sell(std::int32_t count) {
    if (count < 1 || count > stockCount) {
        engine::Log::Warning("Sell refused: " + name + " has " + std::to_string(stockCount) +
                             " in stock, " + std::to_string(count) + " asked");
        // A refusal returns the unchanged stock, so a caller can tell it from a sale only by
        // comparing with the count before.
        return stockCount;
    }
    totalCount -= count;
    stockCount -= count;
    // Each copy fetches the same price, so selling several equals selling them one by one.
    const float factor = 1.0f + KVCrewManager::GetBargainHunterMultiplier();
    const std::int32_t price = KVMath::RoundMul(GetSellValue(), factor);
    RscControl::GainCredits(price * count);
    return stockCount;
}

void KVItem::GainSchematic() {
    ownedSchematic = true;
    known = true;
}

void KVItem::SetToBuildable(bool initiate) {
    ownedSchematic = true;
    known = true;
    buildable = true;
    if (!initiate) return;
    // Finishing research of one tier hands out the schematic of the next.
    const std::int32_t next = ResearchComplete();
    if (next < 0) return;
    if (IsModule()) {
        // Sets only ownedSchematic, so the follow-up's known flag stays as it was, unlike with
        // GainSchematic.
        if (auto follow = KVUnitManager::GetTemplateUnitModule(next)) follow->ownedSchematic = true;
    } else if (IsWeapon()) {
        if (auto follow = KVUnitManager::GetTemplateUnitWeapon(next)) follow->ownedSchematic = true;
    }
}

void KVItem::AdjustCostToModifier() {
    if (!MainControl::MassDestruction()) return;
    // Halves the stored values in place, so a second call would halve again: 400, 200, 100.
    cost = KVMath::RoundMul(cost, 0.5f);
    buildCost = KVMath::RoundMul(buildCost, 0.5f);
    researchCost = KVMath::RoundMul(researchCost, 0.5f);
}

void KVItem::ApplyTierPrices(const std::array<std::int32_t, 3>& tierCost, std::int32_t offset,
                             float firstTierResearch) {
    // With tier 2, base costs 100, 200, 400 and offset 20, cost is 220, buildCost 110 and
    // researchCost 330. The tier also serves as array index, hence the range test.
    const bool tiered = tier >= 1 && tier <= 3;
    if (tiered) cost = tierCost[static_cast<std::size_t>(tier - 1)];
    cost += offset;
    buildCost = KVMath::FloorMul(cost, 0.5f);
    if (tiered) {
        const std::array<float, 3> researchFactor = {firstTierResearch, 1.5f, 2.5f};
        researchCost = KVMath::FloorMul(cost, researchFactor[static_cast<std::size_t>(tier - 1)]);
    }
    // Comes last so that each price is halved once; halving cost before the others are derived
    // from it would halve those twice.
    AdjustCostToModifier();
}

void KVItem::Reset() {
    ownedSchematic = false;
    buildable = false;
    known = false;
    totalCount = 0;
    stockCount = 0;
}

std::string KVItem::GetTooltip() {
    // The getters return null unless a kind overrides them, so the first non-null answer decides
    // whose tooltip is used.
    if (KVUnit* unit = GetUnit()) return unit->GetTooltipDesp(nullptr);
    if (KVUnitModule* module = GetModule()) return module->GetTooltipDesp(nullptr, -1);
    if (KVUnitWeapon* weapon = GetWeapon()) return weapon->GetTooltipDesp(nullptr);
    return "tooltip";
}

}  // namespace Korvane
