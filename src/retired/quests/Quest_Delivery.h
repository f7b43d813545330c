#pragma once

#include "retired/RetiredClass.h"
#include "retired/quests/RetiredQuest.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Quorvel - Tutorial", the first opening quest as once written: the liaison introduces himself
// and HQ briefs the new commander on a package code-named 'deep blue'. Its pages are all built
// here; only the briefing is reachable, and "Patch them through" allows the jump to a new
// sector without recording the quest as completed. The pick-up, ambush, hand-over and closing
// chains have no way in. It keeps no state and no count. No registry builds it.
class Quest_Delivery : public RetiredClass<Quest_Delivery, RetiredQuest, RetiredCount::Unstored> {
public:
    explicit Quest_Delivery(std::int32_t id) : RetiredClass(id) {}

    std::string GetName() override;
    std::string GetRewardDesp() override;
    std::string GetDesp() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    NodePtr BattleCallback(std::int32_t callbackID) override;
    // The base pay for earlier quests, whatever the description says.
    std::int32_t GetRewardCredits() override;
    // Allows the jump; the base completion does not run.
    void CompleteQuest(bool success) override;

    static NodePtr GetInitNode1();
    // The pick-up chain.
    static NodePtr GetFirstNode();
    static NodePtr GetFirstNode1();
    static NodePtr GetFirstNodeR1();
    static NodePtr GetFirstNodeR2();
    static NodePtr GetFirstNodeR();
    // The ambush chain.
    static NodePtr GetSecondNode();
    static NodePtr GetSecondNode1();
    static NodePtr GetSecondNode2();
    // The hand-over chain.
    static NodePtr BattleWon();
    static NodePtr BattleWon1();
    // The closing pages.
    static NodePtr PreCompleteNode1();
    NodePtr PreCompleteNode2();
};

}  // namespace Korvane
