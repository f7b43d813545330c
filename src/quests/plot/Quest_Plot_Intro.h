#pragma once

#include "encounters/ContentClass.h"
#include "quests/framework/Quest.h"

#include "platform/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

// The opening plot step: the company's first contract, started by a new campaign. Westman's
// briefing sends the squad with a weapons shipment to a mining base on the far side of the
// sector, where one defence battle is fought; won or lost, the quest then completes, and a won
// defence pays 30 credits extra.
class Quest_Plot_Intro
    : public ClassInstance<Quest_Plot_Intro, ContentClass<Quest_Plot_Intro, Quest, 0>> {
public:
    // Whether the quest completed, and whether the defence was won (1) or not (0).
    static bool completed;
    static std::int32_t objective1;

    // Steps of play the mining base calls: the quest is the active, unfinished one; the defence
    // was won; the debrief follows a second later while the quest is active.
    static bool IsActive();
    static void ObjectiveAchieved();
    static void CheckCompletion();
    static engine::Routine CompleteEncRoutine();
    // The first tutorial page, two seconds after the briefing closes.
    static engine::Routine ShowTutorial();
    static bool _IsAvailable();

    SpritePtr GetIcon() override;
    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetRewardDesp() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;

    // A small sector: four locations in a row, two points of interest, one pirate fleet, five
    // or six convoys and one distress signal.
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;

    // Launch marks the far location with the mining base and opens the briefing.
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    std::int32_t GetProgressCache1() override;
    void SetProgressCache1(std::int32_t val) override;
    void PopulateEncounterList() override;
    // A restored sector without the base's marker gets one again; nothing is ever missing after.
    std::int32_t Verify(std::int32_t tgtValue) override;
    // The debrief; its continuation completes the quest.
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    std::int32_t GetRewardCredits() override;
    std::int32_t GetRewardCreditsEX() override;
    void CompleteQuest(bool success) override;

    // The briefing's pages after the first.
    NodePtr NextNode1();
    NodePtr NextNode2();
    NodePtr NextNode3();
    NodePtr NextNode4();

    std::int32_t rewardCredit = 170;
};

}  // namespace Korvane
