/*
 * Rolls what a shop offers, prices it and carries out purchases. Construction settles the amounts
 * and then the kind; GenerateItem reads that kind, filters the matching roster templates and may
 * change the kind when a schematic shop has nothing to offer. Pricing and buying go from a stock
 * index through GetItem to the roster's template, so an index outside the stock ends as a price of
 * 0 or as buyNothing. Buy takes the credits, hands the goods to the roster and removes the item,
 * after which the later indices move down by one.
 */
#include "core/KVShop.h"

#include "core/KVAchievement.h"
#include "core/KVCrewManager.h"
#include "core/KVItem.h"
#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "quests/framework/QuestManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>
#include <numeric>

namespace Korvane {

std::int32_t KVShop::itemSold = 0;
std::int32_t KVShop::creditsSpent = 0;

// The counters are static and outlive any single shop, so they are cleared here without an
// instance. ResetStatsForNewGame clears the same two; a new counter belongs in both places.
KORVANE_REGISTER_RESET(KVShop) {
    KVShop::itemSold = 0;
    KVShop::creditsSpent = 0;
}

namespace {

bool IsModuleFamily(_ShopItemType t) {
    return t == _ShopItemType::module || t == _ShopItemType::moduleS;
}
bool IsWeaponFamily(_ShopItemType t) {
    return t == _ShopItemType::weapon || t == _ShopItemType::weaponS;
}
bool IsMechFamily(_ShopItemType t) {
    return t == _ShopItemType::unit || t == _ShopItemType::unitS;
}

// The kind a weighted draw picked; a pick that failed falls back to a module shop.
_ShopItemType ToShopType(std::int32_t pick) {
    // The range is checked before the cast, so a number outside the enum never becomes a kind.
    // unitS has to stay the last kind for this bound to hold.
    if (pick < 0 || pick > static_cast<std::int32_t>(_ShopItemType::unitS))
        return _ShopItemType::module;
    return static_cast<_ShopItemType>(pick);
}

// Before the first contract the company is not trusted with mechs.
bool FirstContractPending() {
    return QuestManager::GetCompletedQuestCount() == 0;
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------

KVShop::KVShop(std::int32_t sup, std::int32_t par, std::int32_t typ, bool generate) {
    supplies = 0;
    parts = 0;
    if (sup < 0 && par < 0) {
        if (KVCrewManager::HasResourceful()) {
            supplies = engine::Random::Range(2, 6) + 2;
            parts = engine::Random::Range(5, 20) + 8;
        } else {
            // Supplies and parts, supplies only, parts only, or nothing.
            const std::int32_t outcome = MainControl::GetOption(std::vector<float>{1, 1, 1, 1});
            if (outcome == 0 || outcome == 1) supplies = engine::Random::Range(2, 6);
            if (outcome == 0 || outcome == 2) parts = engine::Random::Range(5, 20);
        }
    } else {
        supplies = sup;
        parts = par;
    }
    // Applies to amounts given by the caller as well as to rolled ones: 5 supplies become 15.
    if (MainControl::LongVoyage()) {
        supplies *= 3;
        parts *= 3;
    }

    // Tested after the rolls, so their draws are still made although the amounts are dropped. The
    // kind asked for in typ is ignored as well, and both mech weights, the third and the sixth,
    // are 0.
    if (FirstContractPending()) {
        supplies = 0;
        parts = 0;
        type = ToShopType(GetShopType({2, 1, 0, 2, 1, 0}));
    } else if (typ == -1) {
        // With no family complete the weights add up to 7, so a weapon shop has a weight of 1 in
        // 7. A complete schematic family gets weight 0, which leaves its share to the other kinds.
        type =
            ToShopType(GetShopType({2, 1, 0.5f, KVUnitManager::HasAllModuleSchematic() ? 0 : 2.0f,
                                    KVUnitManager::HasAllWeaponSchematic() ? 0 : 1.0f,
                                    KVUnitManager::HasAllUnitSchematic() ? 0 : 0.5f}));
    } else {
        // An unknown kind is logged but does not stop construction: ToShopType turns it into a
        // module shop.
        if (typ < 0 || typ > static_cast<std::int32_t>(_ShopItemType::unitS))
            engine::Log::Warning("KVShop - unknown shop kind " + std::to_string(typ));
        type = ToShopType(typ);
    }

    if (generate) {
        engine::Log::Info("shop generate item");
        GenerateItem();
    }
}

std::int32_t KVShop::GetShopType(std::vector<float> odds) {
    return MainControl::GetOption(FilterShopOddsList(odds));
}

// Works on the caller's vector in place; GetShopType passes its own by-value copy, so its callers
// keep their weights. A short list is filled up with zeros first, because the indices 3 to 5 are
// written without a further check.
std::vector<float> KVShop::FilterShopOddsList(std::vector<float>& odds) {
    if (odds.size() < 6) odds.resize(6, 0.0f);
    if (KVUnitManager::HasAllUnitSchematic()) odds[5] = 0.0f;
    if (KVUnitManager::HasAllModuleSchematic()) odds[3] = 0.0f;
    if (KVUnitManager::HasAllWeaponSchematic()) odds[4] = 0.0f;
    const float total = std::accumulate(odds.begin(), odds.end(), 0.0f);
    // Without a positive weight there is nothing to draw from, so the plain kinds get their usual
    // weights. Written as a negation, the test also catches a NaN total.
    if (!(total > 0.0f)) return {2, 1, 0.5f, 0, 0, 0};
    return odds;
}

// ---- Stock ----------------------------------------------------------------------------------

std::vector<KVShop::ItemPtr> KVShop::FamilyTemplates(_ShopItemType kind) {
    // Copies the pointers into a list of its own, so GenerateItem can erase from it without
    // thinning the roster. A plain kind and its schematic kind share one family.
    std::vector<ItemPtr> list;
    if (IsModuleFamily(kind)) {
        for (const auto& m : KVUnitManager::GetTemplateUnitModuleList()) list.push_back(m);
    } else if (IsWeaponFamily(kind)) {
        for (const auto& w : KVUnitManager::GetTemplateUnitWeaponList()) list.push_back(w);
    } else {
        for (const auto& u : KVUnitManager::GetTemplateUnitList()) list.push_back(u);
    }
    return list;
}

void KVShop::GenerateItem() {
    // Runs at most twice: the fallback below draws among the three plain kinds, and a plain shop
    // accepts its stock even when it is empty.
    for (;;) {
        std::vector<ItemPtr> stock = FamilyTemplates(type);
        if (IsSchematicShop()) {
            // A schematic shop only offers designs the company cannot research yet.
            std::erase_if(stock, [](const ItemPtr& item) {
                return item->IsBuildable() || item->OwnedSchematic();
            });
        }
        const std::int32_t stage = MainControl::GetProgressStage(true);
        std::erase_if(stock, [stage](const ItemPtr& item) { return item->GetMinStage() > stage; });
        // For a plain mech shop this may leave no stock at all, and then the shop stays empty.
        if (IsMechFamily(type) && MainControl::BrandLoyalty()) {
            const std::int32_t sponsor = MainControl::GetPlayerFaction();
            std::erase_if(stock, [sponsor](const ItemPtr& item) {
                return item->GetManufacturer() != sponsor;
            });
        }
        // Erases random entries until three are left, so each run can keep a different selection.
        // The draw must stay below size(), since erasing at end() is undefined.
        while (static_cast<std::int32_t>(stock.size()) > stockLimit) {
            const std::int32_t at =
                engine::Random::Range(0, static_cast<std::int32_t>(stock.size()));
            stock.erase(stock.begin() + at);
        }
        if (IsSchematicShop() && stock.empty()) {
            engine::Log::Warning("no available schematic, swtich to item and regenerate again");
            // The first shops of a campaign never turn into mech shops either.
            const float mechOdds = FirstContractPending() ? 0.0f : 0.5f;
            type = ToShopType(MainControl::GetOption(std::vector<float>{2, 1, mechOdds}));
            continue;
        }
        itemList = std::move(stock);
        return;
    }
}

void KVShop::SetItemList(std::vector<ItemPtr> list) {
    itemList = std::move(list);
}

KVShop::ItemPtr KVShop::GetItem(std::int32_t idx) const {
    if (idx < 0 || idx >= static_cast<std::int32_t>(itemList.size())) return nullptr;
    return itemList[static_cast<std::size_t>(idx)];
}

bool KVShop::IsSchematicShop() const {
    return type == _ShopItemType::moduleS || type == _ShopItemType::weaponS ||
           type == _ShopItemType::unitS;
}

std::string KVShop::GetShopTitle() const {
    switch (type) {
        case _ShopItemType::module:
            return "Module Shop";
        case _ShopItemType::weapon:
            return "Weapon Shop";
        case _ShopItemType::unit:
            return "Mech Shop";
        default:
            return "Schematic Shop";
    }
}

// ---- Prices and purchase --------------------------------------------------------------------

float KVShop::GetBuyCostMul() const {
    // The surcharge is added to the discount rather than multiplied with it: a bargain of 0.25
    // cancels it exactly and leaves the base multiplier.
    const float sponsorSurcharge = MainControl::GetPlayerFaction() == 1 ? 0.25f : 0.0f;
    return costMultiplier * (1.0f - KVCrewManager::GetBargainHunterMultiplier() + sponsorSurcharge);
}

// Finds the roster's current template for a stock item, so costs and schematic ownership are read
// from there. If the roster has none, the stock item itself serves.
KVShop::ItemPtr KVShop::PricedTemplate(std::int32_t idx) const {
    const ItemPtr item = GetItem(idx);
    if (!item) return nullptr;
    ItemPtr tmpl;
    if (IsModuleFamily(type)) {
        tmpl = KVUnitManager::GetTemplateUnitModule(item->GetID());
    } else if (IsWeaponFamily(type)) {
        tmpl = KVUnitManager::GetTemplateUnitWeapon(item->GetID());
    } else {
        // Mechs are looked up by list position, not by id, because the ids have a gap: mech 6 is
        // at index 5.
        tmpl = KVUnitManager::GetTemplateUnit(item->GetIndex());
    }
    return tmpl ? tmpl : item;
}

std::int32_t KVShop::GetShopItemCost(std::int32_t idx) const {
    const ItemPtr tmpl = PricedTemplate(idx);
    if (!tmpl) return 0;
    const std::int32_t base = IsSchematicShop() ? tmpl->GetSchematicCost() : tmpl->GetCost();
    // With a multiplier of 1.25, a base of 110 gives 137.5 and costs 138, while 114 gives 142.5
    // and costs 142.
    return KVMath::RoundMul(base, GetBuyCostMul());
}

bool KVShop::CheckShopItemCost(std::int32_t idx) const {
    return RscControl::HasSufficientResource(GetShopItemCost(idx), 0, false) == 0;
}

// All refusals come before SpendCredits, so none of them needs undoing. The credit test comes
// first: a company that is short of credits gets buyNoCredits even for a schematic it owns.
std::int32_t KVShop::Buy(std::int32_t idx) {
    const ItemPtr tmpl = PricedTemplate(idx);
    if (!tmpl) return buyNothing;
    const std::int32_t price = GetShopItemCost(idx);
    if (RscControl::HasSufficientResource(price, 0, true) != 0) return buyNoCredits;
    if (IsSchematicShop() && tmpl->OwnedSchematic()) return buyOwnedSchematic;
    // A mech needs both room under the limit and an empty slot. Schematics take no bay space, so
    // unitS is not tested.
    if (type == _ShopItemType::unit &&
        (KVUnitManager::GetPlayerUnitCount() >= KVUnitManager::GetPlayerUnitLimit() ||
         KVUnitManager::GetFirstEmptyUnitSlot() < 0))
        return buyBayFull;

    RscControl::SpendCredits(price);
    if (IsSchematicShop()) {
        tmpl->GainSchematic();
    } else if (type == _ShopItemType::module) {
        KVUnitManager::GainNewUnitModule(tmpl->GetID());
    } else if (type == _ShopItemType::weapon) {
        KVUnitManager::GainNewUnitWeapon(tmpl->GetID());
    } else {
        KVUnitManager::GainNewUnit(tmpl->GetID());
    }
    creditsSpent += price;
    // The index is known to be valid, because PricedTemplate returned an item for it. tmpl holds
    // its own reference and the price was taken earlier, so nothing here depends on the erased
    // entry.
    itemList.erase(itemList.begin() + idx);
    KVAchievement::BuyItem(price);
    return buyDone;
}

void KVShop::ResetStatsForNewGame() {
    itemSold = 0;
    creditsSpent = 0;
}

}  // namespace Korvane
