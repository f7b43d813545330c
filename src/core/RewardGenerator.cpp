/*
 * Rolls item and resource rewards and hands them to the roster and the resource store. Generate
 * picks a kind of item per pass, GenerateRewardItem picks the item from the templates, and
 * CacheItem grants it. Resource amounts are only rolled and held in class-wide fields until
 * CacheRscReward pays them out. Items are therefore already owned when the reward list is read,
 * while supplies, parts and credits are still pending.
 */
#include "core/RewardGenerator.h"

#include "core/KVCrewManager.h"
#include "core/KVItem.h"
#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>
#include <array>
#include <string>

namespace Korvane {

std::int32_t RewardGenerator::rewardSupplies = 0;
std::int32_t RewardGenerator::rewardParts = 0;
std::int32_t RewardGenerator::rewardCredits = 0;
// The hoarder bonus is held apart from the rolled amounts and joins them only at the payout.
std::int32_t RewardGenerator::hoarderParts = 0;
std::int32_t RewardGenerator::hoarderCredits = 0;
std::vector<RewardItem> RewardGenerator::rewardItemList;
// True only while GenerateBattleWon runs; GenerateRewardItem reads it to choose how the stage is
// shifted.
bool RewardGenerator::generateForBattleWon = false;

KORVANE_REGISTER_RESET(RewardGenerator) {
    RewardGenerator::rewardSupplies = 0;
    RewardGenerator::rewardParts = 0;
    RewardGenerator::rewardCredits = 0;
    RewardGenerator::hoarderParts = 0;
    RewardGenerator::hoarderCredits = 0;
    RewardGenerator::rewardItemList.clear();
    RewardGenerator::generateForBattleWon = false;
}

namespace {

// Builds a new vector of the common item pointer type, so the filters can erase entries without
// touching the list of the unit manager.
template <class Ptr>
std::vector<RewardGenerator::ItemPtr> AsItems(const std::vector<Ptr>& list) {
    return {list.begin(), list.end()};
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

const char* FlagText(bool flag) {
    return flag ? "True" : "False";
}

// Both conditions are needed: the count must be under the limit and a bay must actually be free.
bool RosterHasRoom() {
    return KVUnitManager::GetPlayerUnitCount() < KVUnitManager::GetPlayerUnitLimit() &&
           KVUnitManager::GetFirstEmptyUnitSlot() >= 0;
}

}  // namespace

// ---- Item rewards ---------------------------------------------------------------------------

const std::vector<RewardItem>& RewardGenerator::Generate(std::int32_t limit, bool enableSchematic,
                                                         float oddsMech, float oddsMod,
                                                         float oddsWeap, bool forceSchematic,
                                                         std::int32_t minTier) {
    ClearBattleReward();
    // A limit of 0 or less still gives one pass, and anything above 2 gives two.
    limit = std::clamp(limit, 1, 2);
    std::array<std::vector<std::int32_t>, 3> given;  // ids handed out in this call, per kind
    bool schematicGiven = false;

    for (std::int32_t i = 0; i < limit; ++i) {
        // The first pass always happens, the second with chance 0.6.
        if (!(engine::Random::Value() < 1.15f - 0.55f * static_cast<float>(i))) continue;
        // An unforced schematic comes up with chance 0.25 and at most one pass per call may be
        // spent on it; forceSchematic skips both limits.
        const float schematicRoll = engine::Random::Value();
        bool schematicPass =
            forceSchematic || (enableSchematic && !schematicGiven && schematicRoll < 0.25f);

        // Once a mech or its schematic was given, the second pass loses the mech weight the caller
        // asked for.
        const std::vector<float> asked{given[0].empty() ? oddsMech : 0.0f, oddsMod, oddsWeap};
        std::vector<float> odds = asked;
        // With no weights asked for, the defaults sum to 1.1, so before the adjustments below a
        // module comes up about 55 percent of the time, a weapon 36 and a mech 9.
        if (odds[0] == 0.0f && odds[1] == 0.0f && odds[2] == 0.0f) odds = {0.1f, 0.6f, 0.4f};

        // A kind whose schematics are all owned cannot yield a new one, so it leaves this draw. If
        // no kind remains, the pass goes on as an ordinary item with the weights asked for.
        if (schematicPass) {
            if (KVUnitManager::HasAllUnitSchematic()) odds[0] = 0.0f;
            if (KVUnitManager::HasAllModuleSchematic()) odds[1] = 0.0f;
            if (KVUnitManager::HasAllWeaponSchematic()) odds[2] = 0.0f;
            if (odds[0] == 0.0f && odds[1] == 0.0f && odds[2] == 0.0f) {
                odds = asked;
                schematicPass = false;
            }
        }

        // A mech weight of zero stays zero, so a caller that rules mechs out does not get them
        // back through the small-roster bonus.
        if (odds[0] > 0.0f) {
            if (RosterHasRoom()) {
                // A small roster makes mechs likelier, more so as the campaign advances.
                const float stage = static_cast<float>(MainControl::GetProgressStage(false));
                const float mechs = static_cast<float>(KVUnitManager::GetPlayerUnitCount());
                // At stage 3 with 4 mechs the bonus is (2 * 1.5 + 3 - 4) * 0.05 = 0.1. At stage 1
                // it is gone from 3 mechs on.
                odds[0] += std::max(0.0f, ((stage - 1.0f) * 1.5f + 3.0f - mechs) * 0.05f);
            } else {
                odds[0] = 0.0f;
            }
        }

        const std::int32_t kind = MainControl::GetOption(odds);
        // All weights can be zero, for instance when only mechs were asked for and the roster is
        // full; the pass then gives nothing.
        if (kind < 0) continue;
        // On a schematic pass a drawn mech is a schematic only one time in four and otherwise a
        // whole mech. Either way the pass uses up the unforced schematic of this call.
        const bool isSchematic =
            schematicPass && (kind != RewardItem::kindMech || engine::Random::Value() < 0.25f);
        if (schematicPass) schematicGiven = true;

        std::optional<RewardItem> reward;
        const auto& exclude = given[static_cast<std::size_t>(kind)];
        if (kind == RewardItem::kindMech) {
            reward = GenerateRewardMech(isSchematic, false, exclude, minTier);
        } else if (kind == RewardItem::kindModule) {
            reward = GenerateRewardModule(isSchematic, false, exclude, minTier);
        } else {
            reward = GenerateRewardWeapon(isSchematic, false, exclude, minTier);
        }
        // An empty pool costs the pass; it is not rolled again.
        if (!reward) continue;
        // The id is excluded from later draws of the same kind, whether it was given as an item or
        // as a schematic.
        given[static_cast<std::size_t>(kind)].push_back(reward->GetID());
        rewardItemList.push_back(std::move(*reward));
    }

    // Granting waits until all passes are done, so the second pass is rolled against the same
    // roster and owned schematics as the first.
    for (const RewardItem& reward : rewardItemList) CacheItem(reward);
    return rewardItemList;
}

std::optional<RewardItem> RewardGenerator::GenerateRewardMech(
    bool isSchematic, bool cache, const std::vector<std::int32_t>& existingList,
    std::int32_t minTier) {
    // With cache set the reward is granted at once. Generate passes false here because it grants
    // its whole list at the end.
    return GenerateRewardItem(RewardItem::kindMech, AsItems(KVUnitManager::GetTemplateUnitList()),
                              isSchematic, cache, existingList, minTier);
}

std::optional<RewardItem> RewardGenerator::GenerateRewardModule(
    bool isSchematic, bool cache, const std::vector<std::int32_t>& existingList,
    std::int32_t minTier) {
    return GenerateRewardItem(RewardItem::kindModule,
                              AsItems(KVUnitManager::GetTemplateUnitModuleList()), isSchematic,
                              cache, existingList, minTier);
}

std::optional<RewardItem> RewardGenerator::GenerateRewardWeapon(
    bool isSchematic, bool cache, const std::vector<std::int32_t>& existingList,
    std::int32_t minTier) {
    return GenerateRewardItem(RewardItem::kindWeapon,
                              AsItems(KVUnitManager::GetTemplateUnitWeaponList()), isSchematic,
                              cache, existingList, minTier);
}

std::optional<RewardItem> RewardGenerator::GenerateRewardItem(
    std::int32_t kind, std::vector<ItemPtr> candidates, bool isSchematic, bool cache,
    const std::vector<std::int32_t>& existingList, std::int32_t minTier) {
    // A won battle sometimes pays above the campaign's stage, other rewards mostly below it.
    std::int32_t stage = MainControl::GetProgressStage(false);
    // After a won battle the stage rises by one with chance 0.25; otherwise it falls by one with
    // chance 0.65. The floor of 1 below keeps a first-stage campaign from dropping to stage 0.
    if (generateForBattleWon) {
        if (engine::Random::Value() < 0.25f) ++stage;
    } else {
        if (engine::Random::Value() < 0.65f) --stage;
    }
    stage = std::max(stage, 1);
    engine::Log::Info("GenerateRewardItem   stage-" + std::to_string(stage) + "   isSchematic-" +
                      FlagText(isSchematic) + "   itemList" + std::to_string(candidates.size()));

    // Items far below the stage fade out of the pool: the further below, the likelier removed.
    std::erase_if(candidates, [&](const ItemPtr& item) {
        // The tier floor does not apply to mechs.
        if (kind != RewardItem::kindMech && item->GetTier() < minTier) return true;
        const std::int32_t min = item->GetMinStage();
        if (min > stage) return true;
        // An item of minimum stage 3 at stage 5 is removed with chance (5 - 3) * 0.25 = 0.5. Four
        // stages below, the chance reaches 1. Each item gets its own roll, so the pool differs
        // from call to call.
        if (min < stage && engine::Random::Value() < static_cast<float>(stage - min) * 0.25f)
            return true;
        return Contains(existingList, item->GetID());
    });
    // Brand loyalty narrows mechs to those of the sponsor, which can leave the pool empty and the
    // call without a reward.
    if (kind == RewardItem::kindMech && MainControl::BrandLoyalty()) {
        const std::int32_t sponsor = MainControl::GetPlayerFaction();
        std::erase_if(candidates, [sponsor](const ItemPtr& item) {
            return item->GetManufacturer() != sponsor;
        });
    }

    ItemPtr chosen;
    bool schematic = false;
    // A schematic is drawn only from candidates whose schematic is not owned yet. When there are
    // none, the draw below takes any candidate as a whole item.
    if (isSchematic) {
        std::vector<ItemPtr> unowned;
        for (const ItemPtr& item : candidates)
            if (!item->OwnedSchematic()) unowned.push_back(item);
        if (!unowned.empty()) {
            chosen = unowned[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<std::int32_t>(unowned.size())))];
            schematic = true;
        }
    }
    if (!chosen && !candidates.empty()) {
        chosen = candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];
    }
    if (!chosen) {
        engine::Log::Info("no item available?   stage-" + std::to_string(stage) + "   " +
                          FlagText(isSchematic));
        return std::nullopt;
    }
    // The reward carries the outcome of the draw, not the request, so a schematic that fell back
    // to an item is granted as an item.
    RewardItem reward(kind, schematic, chosen);
    if (cache) CacheItem(reward);
    return reward;
}

// A schematic is marked on the shared template, while an item is added to what the player owns. A
// template that is not found is skipped.
void RewardGenerator::CacheItem(const RewardItem& reward) {
    const std::int32_t id = reward.GetID();
    switch (reward.rewardType) {
        case RewardItem::kindWeapon:
            if (reward.isSchematic) {
                if (const auto w = KVUnitManager::GetTemplateUnitWeapon(id)) w->GainSchematic();
            } else {
                KVUnitManager::GainNewUnitWeapon(id);
            }
            break;
        case RewardItem::kindModule:
            if (reward.isSchematic) {
                if (const auto m = KVUnitManager::GetTemplateUnitModule(id)) m->GainSchematic();
            } else {
                KVUnitManager::GainNewUnitModule(id);
            }
            break;
        case RewardItem::kindMech:
            if (reward.isSchematic) {
                // Mech templates are looked up by list index, so the chassis id is converted
                // first; GainNewUnit below takes the chassis id itself.
                if (const auto u =
                        KVUnitManager::GetTemplateUnit(KVUnitManager::ChassisIdToIndex(id)))
                    u->GainSchematic();
            } else {
                KVUnitManager::GainNewUnit(id);
            }
            break;
        default:
            break;
    }
}

bool RewardGenerator::GenerateFactionMech(bool isSchematic) {
    // The list is cleared before any check, so a false result leaves it empty rather than showing
    // older rewards.
    rewardItemList.clear();
    // A mech needs a free bay; only its schematic can be given to a full roster.
    if (!isSchematic && !RosterHasRoom()) return false;
    const std::int32_t stage = MainControl::GetProgressStage(false);
    KVUnitManager::UnitList candidates =
        KVUnitManager::GetTemplateUnitOfFaction(MainControl::GetPlayerFaction());
    // The campaign stage applies here without a random shift. Mechs with an owned schematic drop
    // out only when a schematic is wanted.
    std::erase_if(candidates, [&](const KVUnitManager::UnitPtr& mech) {
        return mech->GetMinStage() > stage || (isSchematic && mech->OwnedSchematic());
    });
    if (candidates.empty()) return false;
    const auto& mech = candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];
    rewardItemList.emplace_back(RewardItem::kindMech, isSchematic, mech);
    // The mech is granted at once, so the caller must not cache it again.
    CacheItem(rewardItemList.back());
    return true;
}

// ---- Resources ------------------------------------------------------------------------------

float RewardGenerator::GetRwdMultiplier() {
    // Stages start at 1, so the multiplier is never below 1.15. At stage 3 it is 1.6 on Easy and
    // 1.45 otherwise.
    const float stage = static_cast<float>(MainControl::GetProgressStage(false));
    return 1.0f + stage * (MainControl::OnEasy() ? 0.2f : 0.15f);
}

std::int32_t RewardGenerator::GenerateSupplies(std::int32_t m) {
    // A base below 1 means this resource is not on offer; GenerateBattleWon relies on that when it
    // sets one to 0.
    if (m < 1) return 0;
    return KVMath::RoundMul(engine::Random::Range(1, m), GetRwdMultiplier());
}

std::int32_t RewardGenerator::GenerateParts(std::int32_t m) {
    if (m < 1) return 0;
    const float base = static_cast<float>(m);
    // The draw runs from half the base to the base. A base of 40 at stage 2 on Normal gives 20 to
    // 40 times 1.3, so 26 to 52 parts.
    return KVMath::RoundHalfEven(engine::Random::Range(base / 2.0f, base) * GetRwdMultiplier());
}

std::int32_t RewardGenerator::GenerateCredits(std::int32_t m) {
    if (m < 1) return 0;
    // The upper end stays at 60 whatever the base, so large bases pay between 60 and half.
    const float half = static_cast<float>(m) / 2.0f;
    // Ordering the two ends keeps the range valid on both sides of a base of 120. A base of 40
    // draws from 20 to 60 and one of 200 from 60 to 100, before the multiplier.
    return KVMath::RoundHalfEven(
        engine::Random::Range(std::min(half, 60.0f), std::max(half, 60.0f)) * GetRwdMultiplier());
}

// The bonus takes no stage multiplier. Without a hoarder both amounts are zeroed, so a bonus from
// an earlier battle is not paid again.
void RewardGenerator::GenerateHoarderBonus() {
    if (KVCrewManager::HasHoarder()) {
        hoarderParts = engine::Random::Range(2, 5);
        hoarderCredits = engine::Random::Range(5, 13);
    } else {
        hoarderParts = 0;
        hoarderCredits = 0;
    }
}

void RewardGenerator::GenerateBattleWon(std::int32_t s, std::int32_t p, std::int32_t c, bool raid) {
    generateForBattleWon = true;
    // The bases are tripled before the rolls, so the multiplier and the random spread act on the
    // larger amounts.
    if (MainControl::LongVoyage()) {
        s *= 3;
        p *= 3;
        c *= 3;
    }
    // A raid gives a single item and never a mech; other battles roll up to two, with a small mech
    // weight.
    if (raid) {
        Generate(1, true, 0.0f, 0.6f, 0.4f, false, 0);
    } else {
        Generate(2, true, 0.05f, 0.6f, 0.4f, false, 0);
    }
    // With all three on offer, one of them is left out; supplies the likelier the more the
    // company holds.
    if (s >= 1 && p >= 1 && c >= 1) {
        // The supply weight stays at 2.5 up to 125 supplies, which drops supplies in 2.5 of 4.5
        // cases, about 56 percent. At 300 supplies it is 6, so they are dropped in 6 of 8 cases.
        const float supplyOdds =
            std::max(2.5f, static_cast<float>(RscControl::GetSupplies()) * 0.02f);
        const std::int32_t drop =
            MainControl::GetOption(std::vector<float>{supplyOdds, 1.0f, 1.0f});
        if (drop == 0) s = 0;
        if (drop == 1) p = 0;
        if (drop == 2) c = 0;
    }
    // These amounts must be set after Generate, which zeroes the pending parts when it clears the
    // old reward.
    rewardSupplies = GenerateSupplies(s);
    rewardParts = GenerateParts(p);
    rewardCredits = GenerateCredits(c);
    GenerateHoarderBonus();
    engine::Log::Info("GenerateBattleWon    " + std::to_string(rewardSupplies) + "   " +
                      std::to_string(rewardParts) + "   " + std::to_string(rewardCredits));
    // Lowered again so that later rewards use the ordinary stage shift.
    generateForBattleWon = false;
}

// Replaces the pending amounts as given, with no roll or multiplier; the hoarder bonus is left as
// it was.
void RewardGenerator::SetRscGain(std::int32_t s, std::int32_t p, std::int32_t c) {
    rewardSupplies = s;
    rewardParts = p;
    rewardCredits = c;
}

void RewardGenerator::ClearBattleReward() {
    rewardItemList.clear();
    rewardParts = 0;
}

// Items count for as long as they stay in the list, even though they have already been granted.
bool RewardGenerator::HasReward() {
    return !rewardItemList.empty() || rewardSupplies > 0 || rewardParts > 0 || rewardCredits > 0;
}

// The reference shows the shared list, so the next generation changes what the caller sees.
const std::vector<RewardItem>& RewardGenerator::GetRewardItemList() {
    return rewardItemList;
}

void RewardGenerator::CacheRscReward() {
    RscControl::GainSupplies(rewardSupplies);
    RscControl::GainParts(rewardParts + hoarderParts);
    RscControl::GainCredits(rewardCredits + hoarderCredits);
    // Zeroed after the payout, so that these amounts are not paid twice and HasReward then depends
    // on the item list alone.
    rewardSupplies = 0;
    rewardParts = 0;
    rewardCredits = 0;
}

}  // namespace Korvane
