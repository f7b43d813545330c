// No registry offers a retired plot step or the retired raider, sweep and facility quests: none
// of the quest registry's 24 quests is one, and no registered quest's encounter list holds one
// of their encounters, while each builds with the id it is given and lists its own.
#include "retired/quests/Quest_Plot_AssistAllianceDefence.h"
#include "retired/quests/Quest_Plot_AssistAllianceDefence_Battle.h"
#include "retired/quests/Quest_Plot_AssistFedDefence.h"
#include "retired/quests/Quest_Plot_AssistFedDefence_Battle.h"
#include "retired/quests/Quest_Plot_RaidingAllianceCompound.h"
#include "retired/quests/Quest_Plot_RaidingAllianceCompound_Battle.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_HandIn.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase1.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase2.h"
#include "retired/quests/Quest_RaiderProblem.h"
#include "retired/quests/Quest_RebelSweep.h"
#include "retired/quests/Quest_RebelSweep_Base.h"
#include "retired/quests/Quest_RebelSweep_Base2.h"
#include "retired/quests/Quest_RebelSweep_BattleNode.h"
#include "retired/quests/Quest_RebelSweep_EmptyNode.h"
#include "retired/quests/Quest_RebelSweep_Evacuated.h"
#include "retired/quests/Quest_RebelSweep_Stash.h"
#include "retired/quests/Quest_ReclaimFacility_Obsolete.h"

#include "retired/quests/RetiredQuestFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace Korvane {
namespace {

// Shows that four plot steps and three other quests, with their encounters, are absent from the
// quest registry. It works in two halves: the seven are built by hand and both predicates must
// recognise them and their encounters, then the same predicates must reject everything
// QuestManager::Init registers. PopulateEncounterList puts its result into the static
// Quest::encounterList, so a list is valid only until the next quest is populated. A quest added
// to this test needs its type in a predicate, an entry in steps and a size at the same index.
bool IsPlotStepEncounter(const Encounter* enc) {
    return dynamic_cast<const Quest_Plot_AssistAllianceDefence_Battle*>(enc) ||
           dynamic_cast<const Quest_Plot_AssistFedDefence_Battle*>(enc) ||
           dynamic_cast<const Quest_Plot_RaidingAllianceCompound_Battle*>(enc) ||
           dynamic_cast<const Quest_Plot_TracingFedAttacker_Phase1*>(enc) ||
           dynamic_cast<const Quest_Plot_TracingFedAttacker_Phase2*>(enc) ||
           dynamic_cast<const Quest_Plot_TracingFedAttacker_HandIn*>(enc) ||
           dynamic_cast<const Quest_RebelSweep_Base*>(enc) ||
           dynamic_cast<const Quest_RebelSweep_BattleNode*>(enc) ||
           dynamic_cast<const Quest_RebelSweep_EmptyNode*>(enc) ||
           dynamic_cast<const Quest_RebelSweep_Stash*>(enc) ||
           dynamic_cast<const Quest_RebelSweep_Base2*>(enc) ||
           dynamic_cast<const Quest_RebelSweep_Evacuated*>(enc);
}
// Any one successful cast makes this true. The name covers more than plot steps: the raider,
// facility and sweep quests count as well.
bool IsPlotStep(const Quest* quest) {
    return dynamic_cast<const Quest_Plot_AssistAllianceDefence*>(quest) ||
           dynamic_cast<const Quest_Plot_AssistFedDefence*>(quest) ||
           dynamic_cast<const Quest_Plot_RaidingAllianceCompound*>(quest) ||
           dynamic_cast<const Quest_Plot_TracingFedAttacker*>(quest) ||
           dynamic_cast<const Quest_RaiderProblem*>(quest) ||
           dynamic_cast<const Quest_ReclaimFacility_Obsolete*>(quest) ||
           dynamic_cast<const Quest_RebelSweep*>(quest);
}

class RetiredPlotStepRegistryTest : public RetiredQuestTest {};

TEST_F(RetiredPlotStepRegistryTest, NoRegisteredQuestOrItsEncountersIsARetiredPlotStep) {
    // None of these is put into QuestManager::questList, so one found there in the second half
    // could only come from the registry itself.
    const std::vector<std::shared_ptr<Quest>> steps = {
        std::make_shared<Quest_Plot_AssistAllianceDefence>(41),
        std::make_shared<Quest_Plot_AssistFedDefence>(42),
        std::make_shared<Quest_Plot_RaidingAllianceCompound>(43),
        std::make_shared<Quest_Plot_TracingFedAttacker>(44),
        std::make_shared<Quest_RaiderProblem>(45),
        std::make_shared<Quest_ReclaimFacility_Obsolete>(46),
        std::make_shared<Quest_RebelSweep>(47)};
    // The raider and facility quests build no encounter of their own: the base empties the list.
    const std::vector<std::size_t> listSizes = {1, 1, 1, 3, 0, 0, 6};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(IsPlotStep(steps[i].get()));
        EXPECT_EQ(steps[i]->GetID(), 41 + static_cast<std::int32_t>(i));
        // No clearing is needed before this call, and the order of steps proves it: the quest at
        // index 4 follows one that lists three encounters, and its own size must be 0. If the base
        // did not empty the list, 3 would be found.
        steps[i]->PopulateEncounterList();
        // An ASSERT, so a wrong size ends the test here, with the quest's name in the message,
        // before its entries are judged.
        ASSERT_EQ(Quest::encounterList.size(), listSizes[i]) << steps[i]->GetName();
        for (const auto& enc : Quest::encounterList)
            EXPECT_TRUE(IsPlotStepEncounter(enc.get())) << steps[i]->GetName();
    }

    // Called only after the hand-built quests are done with, so the list walked below is the one
    // Init leaves.
    QuestManager::Init(true);
    ASSERT_EQ(QuestManager::questList.size(), 24u);
    std::size_t encounters = 0;
    for (std::size_t q = 0; q < QuestManager::questList.size(); ++q) {
        const auto& quest = QuestManager::questList[q];
        // Has to come before the type check, which answers false for null and would take an empty
        // slot for a good one.
        ASSERT_NE(quest, nullptr);
        EXPECT_FALSE(IsPlotStep(quest.get())) << "quest " << q;
        quest->PopulateEncounterList();
        for (std::size_t e = 0; e < Quest::encounterList.size(); ++e) {
            // Counts over all the quests together; a single quest may have an empty list without
            // failing the test.
            ++encounters;
            EXPECT_FALSE(IsPlotStepEncounter(Quest::encounterList[e].get()))
                << "quest " << q << ", encounter " << e;
        }
    }
    // Proves that the encounter predicate was really put to work on registered quests, because a
    // run of empty lists would satisfy every check in the loop.
    EXPECT_GT(encounters, 0u);
    // Leaves no encounters of the last registered quest behind in the shared static list for a
    // later test.
    Quest::encounterList.clear();
}

}  // namespace
}  // namespace Korvane
