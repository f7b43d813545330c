#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Prototype recovery": a plot step for the Federation. The company follows a stolen
// prototype's trace to a first camp (encounter 0), learns there of a second hideout (1), raids
// it, and brings the device back to the first camp's location (2), where it may also hand in a
// captured datapad for extra pay. Each stage marks the next one's location. No registry builds
// it.
class Quest_Plot_TracingFedAttacker : public RetiredQuestInPlay<Quest_Plot_TracingFedAttacker> {
public:
    explicit Quest_Plot_TracingFedAttacker(std::int32_t id);

    // The first camp's location index, where the device is handed in; unsaved.
    static std::int32_t startingLocID;
    // 1 once the datapad has been handed in; unsaved, and not reset at launch.
    static std::int32_t handInDataPad;

    // Whether the briefing offers "Why us, a thrid party contractor?"; nothing sets it.
    bool question = false;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    bool IsPlot() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    std::int32_t GetRewardCreditsEX() override;

    // The hideout: a location from 1 up other than the one the ship stands at, marked with 1.
    static void SetupPhase2();
    // The hand-in at the first camp's location, marked with 2.
    static void SetupHandIn();
    static void HandInDataPad();
    // The debrief follows, while the step is the active quest.
    static void CheckCompletion();

    // The briefing's choices on node: the question while it is offered, then "Consider it done".
    void SetupQuestion(ENode& node);
    // The answer to the question, offering the briefing's choices again.
    NodePtr GetAnswerNode1();
    // A farewell page that no choice leads to.
    NodePtr SentOff();
};

}  // namespace Korvane
