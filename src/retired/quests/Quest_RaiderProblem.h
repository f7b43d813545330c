#pragma once

#include "encounters/ContentClass.h"
#include "quests/framework/Quest.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Korvane {

// "Quorvel - Raider Problem": a colony's governor hires the company to deal with adarrian
// deserters raiding its supply line, while his administrative officer asks that they be taken
// alive. Only the briefing is reached from the launch; the bases, the decision and the reports
// hang off the battle callback and off pages that nothing opens. It marks no location, keeps no
// count and records no completion. No registry builds it.
class Quest_RaiderProblem : public ClassID<Quest_RaiderProblem, Quest> {
public:
    explicit Quest_RaiderProblem(std::int32_t id) : ClassID(id) {}

    SpritePtr GetIcon() override;
    std::string GetName() override;
    std::string GetRewardDesp() override;
    std::string GetDesp() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    // 0 and 1: the first base won and lost; 2 and 3: the second; anything else no page.
    NodePtr BattleCallback(std::int32_t callbackID) override;
    // Hands the id to the completed list's recorder, which records nothing; the base completion
    // does not run.
    void CompleteQuest(bool gainReward) override;

    // The briefing after the liaison's call.
    NodePtr GetInitNode1();
    NodePtr GetInitNode2();
    NodePtr GetInitNode3();
    NodePtr GetInitNode4();
    NodePtr GetInitNode5();
    NodePtr GetInitNode6();
    // The first base and its battle results.
    NodePtr GetFirstNode();
    NodePtr GetFirstNode2();
    NodePtr AttackSiteWon();
    NodePtr AttackSiteLost();
    NodePtr Investigate();
    // The second base: empty on a draw below 0.25, else the deserters.
    NodePtr GetSecondNode();
    NodePtr GetSecondNode2();
    NodePtr AttackSiteWon2();
    NodePtr AttackSiteLost2();
    // The deserters at the company's mercy (version 0: after an empty second base).
    NodePtr GetDecisionNode(std::int32_t version);
    NodePtr DecisionMade1();
    NodePtr GetReportNodeKill();
    NodePtr GetReportNodeKill2();
    NodePtr GetReportNodeKill3();
    NodePtr DecisionMade2();
    NodePtr GetReportNodeSpare2();
    NodePtr GetReportNodeSpare3();
    NodePtr GetReportNodeSpare4();

private:
    // A continuation leading to a page of this quest, which it holds weakly: a page may
    // outlive the quest.
    std::function<NodePtr()> Next(std::function<NodePtr(Quest_RaiderProblem&)> page);
};

}  // namespace Korvane
