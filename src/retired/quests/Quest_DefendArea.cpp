/*
 * Sets up the defence of a colony and hands the rest to two encounters. Launch picks the colony
 * among the furthest locations and stores its index in the static locIndex, which the warning
 * encounter reads later to place and steer the attack party. The briefing's callback then sets the
 * warning as the floating encounter.
 */
#include "retired/quests/Quest_DefendArea.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_DefendArea_Battle.h"
#include "retired/quests/Quest_DefendArea_Incoming.h"
#include "starmap/SMControl.h"

#include <memory>
#include <vector>

namespace Korvane {

std::int32_t Quest_DefendArea::locIndex = content::StartValue(locIndex, std::int32_t{0});

Quest_DefendArea::Quest_DefendArea(std::int32_t id) : RetiredQuestClass(id) {
    rewardCredit = 3000;
}

std::string Quest_DefendArea::GetName() {
    return "Defend Area";
}
std::string Quest_DefendArea::GetDesp() {
    return std::string("The rebels are planning an attack on a federation colony in the area.") +
           "We have been requested to head in there and buy some time for the federation to "
           "mobilize their defense.";
}
std::string Quest_DefendArea::GetObjectiveDesp() {
    return "Make sure the federation colony is safe from any attack party.";
}

void Quest_DefendArea::Launch() {
    Quest::Launch();
    const std::vector<std::int32_t> furthest = SMControl::GetFurthestLocationsIdx(1);
    // If no location comes back, nothing is marked and locIndex keeps its earlier value; the
    // briefing still opens. Otherwise one entry is drawn, the upper bound being left out, so the
    // index stays inside the list.
    if (!furthest.empty()) {
        // The parties head for the colony, so its index is kept for them.
        locIndex = furthest[static_cast<std::size_t>(
            RandRange(0, static_cast<std::int32_t>(furthest.size())))];
        MarkLocation(locIndex, 0);
    }
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_DefendArea::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    node->AddText(
        std::string("Captain, we have received intel of an immenient rebel attack on our "
                    "colony. ") +
        "\n\nSince you are in the vicinity, we need you to head in and secure the area until our "
        "main force can get there.");
    node->AddText("Please head there as soon as you can.\n\nYour help is much appreciated");
    // The 0 is the warning's ID in PopulateEncounterList. Setting it in the callback holds the
    // warning back until the briefing has been dealt with.
    node->callback = []() -> NodePtr {
        QuestManager::SetFloatingEncID(0);
        return nullptr;
    };
    return node;
}

bool Quest_DefendArea::IsAvailable() {
    return _IsAvailable();
}

// The warning must stay 0, the number used by the colony's mark and the floating encounter. The
// battle is 1, and spawned parties carry it through its ID.
void Quest_DefendArea::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_DefendArea_Incoming>(0),
                     std::make_shared<Quest_DefendArea_Battle>(1)};
}

}  // namespace Korvane
