#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

// An abandoned storage depot whose sentries are still active: fight them, or send one crew
// member in to disable them (half of the time it works; otherwise the member is trapped and
// must be fought out). Success finds supplies, parts, credits or an item. No battle starts
// here; the won and lost pages answer a battle that reports back with continuation 0 or 1, and
// a lost one leaves the member sent in behind. It counts no launch. No registry builds it.
class ENC_POI_AbandonedDepot : public RetiredClass<ENC_POI_AbandonedDepot, Encounter> {
public:
    explicit ENC_POI_AbandonedDepot(std::int32_t id) : RetiredClass(id) {
        eLocation = true;
        eInterest = true;
    }

    // Forgets the member sent in on an earlier visit.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr CrewChosen() override;
    NodePtr BattleCallback(std::int32_t callbackID) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    void SetupType();
    // The sentries and what to do about them.
    NodePtr GetSecondNode();
    // Draws what was found: its line goes at the end of the node's first page, and leaving the
    // node grants it (an item is granted at once and listed by the window).
    static NodePtr FillUpReward(const NodePtr& node);
};

}  // namespace Korvane
