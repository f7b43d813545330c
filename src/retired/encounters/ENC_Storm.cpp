/*
 * Offers a ride through the storm or a detour, and returns a page telling how it went. The ride
 * draws its outcome while the page is built, but a loss takes effect when that page's callback
 * runs. The detour works the other way round: time has moved on before its page exists.
 * DamageMechs changes the units directly and reports each hit in the log.
 */
#include "retired/encounters/ENC_Storm.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"

#include "platform/Log.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Korvane {

Encounter::NodePtr ENC_Storm::GetFirstNode(const std::string& /*ref_str*/) {
    SetCount(GetCount() + 1);
    auto node = std::make_shared<ENode>(
        "Sir, scanner shows that there is a massive ion strom is ahead in our route. Navigating "
        "straight through it may cause some damage.",
        PortraitDB::GetLiasion(), 0, false, false);
    node->AddChoice(EChoice("Go straight through it")).callback = [this] { return GoThrough(); };
    node->AddChoice(EChoice("Take a detour")).callback = [this] { return Detour(); };
    return node;
}

Encounter::NodePtr ENC_Storm::GoThrough() {
    // Values 1, 2 and 3 stand for lost supplies, lost parts and damaged mechs; the other five fall
    // through to the harmless page at the end.
    const std::int32_t outcome = MainControl::GetOption(8);
    const std::string rough = "After a rough ride through the storm, ";
    if (outcome == 1) {
        // The upper bound is exclusive, so the loss is 3 to 8. It is drawn once and captured, so
        // the amount shown is the amount spent.
        const std::int32_t amount = RandRange(3, 9);
        auto node =
            std::make_shared<ENode>(rough + "some supplies has been damaged.\n\nYou have lost " +
                                        std::to_string(amount) + " supplies",
                                    nullptr, 0, false, false);
        node->callback = [amount] {
            RscControl::SpendSupplies(amount);
            return NodePtr();
        };
        return node;
    }
    if (outcome == 2) {
        const std::int32_t amount = RandRange(3, 9);
        auto node =
            std::make_shared<ENode>(rough + "some parts has been damaged.\n\nYou have lost " +
                                        std::to_string(amount) + " parts",
                                    nullptr, 0, false, false);
        node->callback = [amount] {
            RscControl::SpendParts(amount);
            return NodePtr();
        };
        return node;
    }
    if (outcome == 3) {
        auto node = std::make_shared<ENode>(rough + "some of the mechs has sustained some damage",
                                            nullptr, 0, false, false);
        node->callback = [] {
            DamageMechs();
            return NodePtr();
        };
        return node;
    }
    return std::make_shared<ENode>(
        "With some careful navigation, you manage to get through the strom without any incident",
        nullptr, 0, false, false);
}

Encounter::NodePtr ENC_Storm::Detour() {
    // Runs as soon as the choice is answered, so the time is spent even before the page is shown.
    MainControl::FastForwardTime(3.0f);
    return std::make_shared<ENode>(
        "The detour has taken a great deal more time than the original route", nullptr, 0, false,
        false);
}

void ENC_Storm::DamageMechs() {
    std::vector<KVUnitManager::UnitPtr> candidates;
    // Null entries and units with a negative status are left out; a status of exactly 0 still
    // counts as a candidate.
    for (const auto& unit : KVUnitManager::GetPlayerUnitList())
        if (unit && unit->status >= 0.0f) candidates.push_back(unit);
    // Holds the indices of the candidates not yet hit. Each hit removes one, which keeps a unit
    // from being drawn twice.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < candidates.size(); ++i) positions.push_back(i);

    // The draw gives 2 to 4, capped by the number of candidates. With one candidate k is 1; with
    // none it is 0 and the loop is skipped, so no index is drawn from an empty list.
    const auto k =
        std::min<std::size_t>(static_cast<std::size_t>(RandRange(2, 5)), candidates.size());
    for (std::size_t hit = 0; hit < k; ++hit) {
        const auto at =
            static_cast<std::size_t>(RandRange(0, static_cast<std::int32_t>(positions.size())));
        // The unit is looked up before the erase, since afterwards the same position would name
        // another index or none. The reference stays valid because candidates itself is not
        // changed.
        const auto& unit = candidates[positions[at]];
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(at));
        const float r = RandRange(0.1f, 0.25f);
        unit->status -= std::max(r, unit->status - 0.05f);
        engine::Log::Info(unit->GetName() + " has been damaged");
    }
}

}  // namespace Korvane
