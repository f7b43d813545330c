#pragma once

#include "quests/framework/ContractClass.h"

#include "platform/Routine.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The last plot step: the company's side orders it to storm Ridora's compound and bring her in.
// Two hours of running clock after the briefing Westman calls and warns against taking her
// alive. The compound ends the campaign in one of the endings; the quest itself never completes.
// objective1: 0 from the launch on (kept for the save record).
class Quest_Plot_Final : public ContractClass<Quest_Plot_Final, 23, OfferTo::Anyone> {
public:
    Quest_Plot_Final() { rewardCredit = 350; }

    // Two running game hours, then Westman's warning.
    static engine::Routine StartWestmanWarning();
    static NodePtr GetWestWarning();
    NodePtr WestWarning();

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetRewardCreditsEX() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;
    std::int32_t GetProgressCache1() override;
    void SetProgressCache1(std::int32_t val) override;

    // The Federation's briefing for a company that joined it, the Alliance's otherwise.
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;

    // The Federation's briefing.
    NodePtr InitNode_Fed_1();
    NodePtr InitNode_Fed_2();
    NodePtr AskAboutWar_Fed();
    NodePtr AskForReinforcement_Fed();
    NodePtr InitNode_Fed_3();
    NodePtr ConstructChoice_Fed(NodePtr node);
    // The Alliance's briefing.
    NodePtr InitNode_All_1();
    NodePtr InitNode_All_2();
    NodePtr AskAboutWar_All();
    NodePtr AskForReinforcement_All();
    NodePtr InitNode_All_3();
    NodePtr ConstructChoice_All(NodePtr node);

    // Westman's warning after the truth or a lie; the lie's pages add to the one before.
    NodePtr TellTheTruth();
    NodePtr TellTheTruth1();
    NodePtr TellTheTruth2();
    NodePtr TellTheTruth_Assasinate();
    NodePtr TellTheTruth_Arrest();
    NodePtr Lie();
    NodePtr Lie2();
    NodePtr Lie3();

    // The briefing's speaker, and the two questions asked so far.
    SpritePtr portrait;
    bool askAboutWar = false;
    bool askAboutHelp = false;

protected:
    Targets GetTargets() override;
    void StartObjectives() override;

private:
    // The question choices on node: each question until asked, then always "Very well".
    NodePtr ConstructChoice(NodePtr node, bool federation);
    NodePtr Page(const std::string& page);
};

}  // namespace Korvane
