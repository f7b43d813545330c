#pragma once

#include "encounters/ContentClass.h"
#include "quests/framework/Quest.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Korvane {

// "HammerTech - Reclaim Facility": HammerTech hires the company to retake its research site
// A9 from its own security turned by a virus, then offers a follow-up job to catch the hackers
// who planted it; caught, they claim to work for Quorvel and offer a deal. Only the briefing is
// reached from the launch; the site, the payment, the hacker job and the outpost hang off the
// battle callback and off pages that nothing opens. It marks no location, keeps no count and
// records no completion. No registry builds it.
class Quest_ReclaimFacility_Obsolete : public ClassID<Quest_ReclaimFacility_Obsolete, Quest> {
public:
    explicit Quest_ReclaimFacility_Obsolete(std::int32_t id) : ClassID(id) {}

    SpritePtr GetIcon() override;
    std::string GetName() override;
    std::string GetRewardDesp() override;
    std::string GetDesp() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    // 0 and 1: the site won and lost; 2 and 3: the hackers' outpost; anything else no page.
    NodePtr BattleCallback(std::int32_t callbackID) override;
    // Hands the id to the completed list's recorder, which records nothing; the base completion
    // does not run.
    void CompleteQuest(bool gainReward) override;

    NodePtr GetInitNode1();
    NodePtr GetInitNode2();
    // The site and its battle results.
    NodePtr GetFirstNode();
    NodePtr GetFirstNode2();
    NodePtr AttackSiteWon();
    NodePtr AttackSiteLost();
    // The site's payment and the hacker job.
    NodePtr GetHackerStartNode();
    NodePtr GetHackerStartNode1();
    NodePtr GetHackerStartNodeC1();
    // The haggle: won on a draw of 0.65 or more.
    NodePtr GetHackerStartNodeC2();
    NodePtr GetHackerStartNodeC3();
    NodePtr GetHackerStartNode3();
    // The hackers' outpost, the hackers caught or lost, and the deal.
    NodePtr HackerEncounterNode();
    NodePtr AttackHackerLost();
    NodePtr GetHackerLost();
    NodePtr AttackHackerWon();
    NodePtr AttackHackerWon2();
    NodePtr HandInTheHacker();
    NodePtr HandInTheHacker2();
    NodePtr DealWithHacker();

private:
    // A continuation leading to a page of this quest, which it holds weakly: a page may
    // outlive the quest.
    std::function<NodePtr()> Next(std::function<NodePtr(Quest_ReclaimFacility_Obsolete&)> page);
    // A continuation that completes this quest (recording nothing) and ends the dialogue.
    std::function<NodePtr()> Complete();
};

}  // namespace Korvane
