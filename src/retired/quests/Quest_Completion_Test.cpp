/*
 * Launches through the base quest, then opens a single page and fills the encounter list. The
 * page's callback calls the disabled completion and returns no further page.
 */
#include "retired/quests/Quest_Completion_Test.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "retired/quests/Quest_Delivery_First_PickUp.h"
#include "retired/quests/RetiredQuest.h"

#include <memory>

namespace Korvane {

void Quest_Completion_Test::Launch() {
    Quest::Launch();
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_Completion_Test::GetInitNode() {
    auto node = ENode::QN("quest complete");
    node->callback = []() -> NodePtr {
        RetiredQuest::CompleteQuestDisabled();
        return nullptr;
    };
    return node;
}

void Quest_Completion_Test::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Delivery_First_PickUp>()};
}

}  // namespace Korvane
