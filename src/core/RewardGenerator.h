#pragma once

#include "core/RewardItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Korvane {

class KVItem;

// Chooses and grants the rewards of battles and encounters. Item rewards (mechs, modules,
// weapons or their schematics) are granted at once and listed for the battle report and the
// encounter window; the supplies, parts and credits of a won battle stay pending until the
// player leaves the report's salvage page. All members are class-wide.
class RewardGenerator {
public:
    using ItemPtr = std::shared_ptr<KVItem>;

    // Pending resources of the last won battle, the Hoarder perk's extra, and the item rewards
    // made last.
    static std::int32_t rewardSupplies;
    static std::int32_t rewardParts;
    static std::int32_t rewardCredits;
    static std::int32_t hoarderParts;
    static std::int32_t hoarderCredits;
    static std::vector<RewardItem> rewardItemList;
    static bool generateForBattleWon;  // set only while a won battle's rewards are made

    // Up to limit (at most 2) item rewards drawn with the three kind weights; granted at once.
    static const std::vector<RewardItem>& Generate(std::int32_t limit, bool enableSchematic,
                                                   float oddsMech, float oddsMod, float oddsWeap,
                                                   bool forceSchematic, std::int32_t minTier);
    // One reward of a kind, from all templates of its family; existingList holds ids that must
    // not be drawn. cache grants it at once. None when no template qualifies.
    static std::optional<RewardItem> GenerateRewardMech(
        bool isSchematic, bool cache, const std::vector<std::int32_t>& existingList = {},
        std::int32_t minTier = 0);
    static std::optional<RewardItem> GenerateRewardModule(
        bool isSchematic, bool cache, const std::vector<std::int32_t>& existingList = {},
        std::int32_t minTier = 0);
    static std::optional<RewardItem> GenerateRewardWeapon(
        bool isSchematic, bool cache, const std::vector<std::int32_t>& existingList = {},
        std::int32_t minTier = 0);
    static std::optional<RewardItem> GenerateRewardItem(
        std::int32_t kind, std::vector<ItemPtr> candidates, bool isSchematic, bool cache,
        const std::vector<std::int32_t>& existingList, std::int32_t minTier);

    // The rewards of a won battle from base supplies, parts and credits; a raid on civilians
    // brings fewer items.
    static void GenerateBattleWon(std::int32_t s, std::int32_t p, std::int32_t c, bool raid);
    static void SetRscGain(std::int32_t s, std::int32_t p, std::int32_t c);
    // A lost battle: no items and no parts pending.
    static void ClearBattleReward();
    static bool HasReward();
    static const std::vector<RewardItem>& GetRewardItemList();
    // Grants the pending resources (with the Hoarder extra) and clears them.
    static void CacheRscReward();
    // Grants one reward.
    static void CacheItem(const RewardItem& item);
    // Grants one of the sponsor's mechs or its schematic; false when there is none to give.
    static bool GenerateFactionMech(bool isSchematic);
    // The resources' growth with the progress stage.
    static float GetRwdMultiplier();

    // The pending amounts drawn from a base value m.
    static std::int32_t GenerateSupplies(std::int32_t m);
    static std::int32_t GenerateParts(std::int32_t m);
    static std::int32_t GenerateCredits(std::int32_t m);
    static void GenerateHoarderBonus();
};

}  // namespace Korvane
