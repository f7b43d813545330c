/*
 * Damages one mech at full repair. The same filter decides whether the mishap can be offered and
 * which mechs can be hit, but the pick waits until the page is closed, so the page names no mech
 * and a message does so afterwards.
 */
#include "encounters/ENC_Rand_MechDamaged.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

#include <vector>

namespace Korvane {

namespace {

// Rebuilt on each call, so it reflects the roster of the moment; empty entries are skipped.
std::vector<std::shared_ptr<KVUnit>> FullStatusMechs() {
    std::vector<std::shared_ptr<KVUnit>> list;
    for (const auto& mech : KVUnitManager::GetPlayerUnitList())
        if (mech && mech->status >= 1.0f) list.push_back(mech);
    return list;
}

}  // namespace

std::shared_ptr<KVUnit> ENC_Rand_MechDamaged::GetRandFullStatusMech() {
    const auto list = FullStatusMechs();
    // An empty list has no valid index to draw.
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(RandRange(0, static_cast<std::int32_t>(list.size())))];
}

bool ENC_Rand_MechDamaged::CheckAvailability() {
    return !FullStatusMechs().empty() && RandValue(MishapChance());
}

Encounter::NodePtr ENC_Rand_MechDamaged::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = ENode::End(GetText_Mech());
    node->callback = [] {
        const auto mech = GetRandFullStatusMech();
        // The roster may have changed while the page was up.
        if (!mech) {
            engine::Log::Warning("mech damaged: no mech at full repair");
            return NodePtr();
        }
        // The new status lies below 1.0, so this mech drops out of the filter until its status is
        // back at full.
        mech->status = RandRange(0.4f, 0.6f);
        MainControl::DisplayMessage(mech->GetName() + " has been damaged");
        return NodePtr();
    };
    return node;
}

}  // namespace Korvane
