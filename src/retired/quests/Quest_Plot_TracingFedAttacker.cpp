/*
 * Runs a recovery step in three legs, each tied to one encounter: a camp, a hideout and a hand-in.
 * Launch draws and marks the camp, SetupPhase2 marks the hideout somewhere else, and SetupHandIn
 * sends the player back to the camp's location. That location is kept in startingLocID, so Launch
 * has to run before SetupHandIn. The briefing and its answer page take their choices from the same
 * method.
 */
#include "retired/quests/Quest_Plot_TracingFedAttacker.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_HandIn.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase1.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase2.h"
#include "starmap/SMControl.h"

#include <memory>
#include <vector>

namespace Korvane {

std::int32_t Quest_Plot_TracingFedAttacker::startingLocID =
    content::StartValue(startingLocID, std::int32_t{0});
// Works as a 0 or 1 flag and is the factor for the extra pay in GetRewardCreditsEX.
std::int32_t Quest_Plot_TracingFedAttacker::handInDataPad =
    content::StartValue(handInDataPad, std::int32_t{0});

Quest_Plot_TracingFedAttacker::Quest_Plot_TracingFedAttacker(std::int32_t id)
    : RetiredQuestInPlay(id) {
    rewardCredit = 350;
}

std::string Quest_Plot_TracingFedAttacker::GetName() {
    return "Prototype recovery";
}
std::string Quest_Plot_TracingFedAttacker::GetFaction() {
    return "Federation";
}
std::string Quest_Plot_TracingFedAttacker::GetDesp() {
    return std::string(
               "A small group of Alliance force has manage to attack a Federation research "
               "facility and make of with some top secret prototype.") +
           "As the only capable group in close vicinity, your squad has been asked to track "
           "down the attacker and retrieve the prototype.";
}
std::string Quest_Plot_TracingFedAttacker::GetObjectiveDesp() {
    return "Track down the attacker of the Federation outpost";
}
bool Quest_Plot_TracingFedAttacker::IsPlot() {
    return true;
}
std::int32_t Quest_Plot_TracingFedAttacker::GetLocCountH() {
    return 4;
}
std::int32_t Quest_Plot_TracingFedAttacker::GetLocCountV() {
    return 2;
}
std::int32_t Quest_Plot_TracingFedAttacker::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_Plot_TracingFedAttacker::GetHostileCount() {
    return 1;
}
std::int32_t Quest_Plot_TracingFedAttacker::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_Plot_TracingFedAttacker::GetDistressCount() {
    return 1;
}

void Quest_Plot_TracingFedAttacker::Launch() {
    SetInstance();
    count += 1;
    const std::vector<std::int32_t> camp = DrawDistinct(LocationsFrom(1), 1, "Prototype recovery");
    // The draw can come back empty, and camp[0] would then read past the end. In that case no camp
    // is marked and startingLocID keeps its value.
    if (!camp.empty()) {
        // Stored as well as marked, because SetupHandIn needs the same location again for the last
        // leg.
        startingLocID = camp[0];
        MarkLocation(startingLocID, 0);
    }
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_Plot_TracingFedAttacker::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetFederation(), 1);
    node->AddText(std::string("Captain, I'll keep things short.") +
                  "\n\nAlliance task force has raid our station, killing and pillaging. Worse, "
                  "they have stolen a valuable prototype from our research facility.");
    node->AddText(
        std::string("Thanks to a tracking device on the stolen device, we know where it's.") +
        "I need your squad to retrieve the prototype before it's lost.");
    SetupQuestion(*node);
    return node;
}

// Adds the question only while the question flag is set; the acceptance is there either way. The
// step needs a shared_ptr owner only when the question is added, since shared_from_this is called
// only in that branch. The callback holds the step weakly, so an open page does not keep it alive.
void Quest_Plot_TracingFedAttacker::SetupQuestion(ENode& node) {
    if (question) {
        const std::weak_ptr<Quest_Plot_TracingFedAttacker> weak =
            std::static_pointer_cast<Quest_Plot_TracingFedAttacker>(shared_from_this());
        node.AddChoice(EChoice("Why us, a thrid party contractor?")).callback =
            [weak]() -> NodePtr {
            if (auto step = weak.lock()) return step->GetAnswerNode1();
            return nullptr;
        };
    }
    node.AddChoice(EChoice("Consider it done"));
}

Quest::NodePtr Quest_Plot_TracingFedAttacker::GetAnswerNode1() {
    auto node = ENode::QN("If we could, we would. But we are not really in a position to do that.",
                          PortraitDB::GetFederation(), 1);
    node->AddText(
        "We have really been caught off guard by the attack. Our forces has suffer some heavy "
        "damage during the attack.");
    // Gives the answer page its own way to accept, so the player need not go back to the briefing.
    SetupQuestion(*node);
    return node;
}

Quest::NodePtr Quest_Plot_TracingFedAttacker::SentOff() {
    auto node = ENode::QN("Good, we are counting on it.", PortraitDB::GetFederation(), 1);
    node->AddText(
        "The trace signature has been sent to your operator, the device location should appear "
        "on your map now.\n\nGood luck!");
    return node;
}

// The ids 0, 1 and 2 follow the list order and are the same numbers passed to MarkLocation in
// Launch, SetupPhase2 and SetupHandIn. Reordering the list or changing an id means changing those
// calls too.
void Quest_Plot_TracingFedAttacker::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Plot_TracingFedAttacker_Phase1>(0),
                     std::make_shared<Quest_Plot_TracingFedAttacker_Phase2>(1),
                     std::make_shared<Quest_Plot_TracingFedAttacker_HandIn>(2)};
}

// Pays 80 * 1 = 80 credits extra once the data pad is handed in, and 0 otherwise.
std::int32_t Quest_Plot_TracingFedAttacker::GetRewardCreditsEX() {
    return 80 * handInDataPad;
}

void Quest_Plot_TracingFedAttacker::SetupPhase2() {
    // From location 1 up, never where the ship stands (the camp just won).
    std::vector<std::int32_t> candidates = LocationsFrom(1);
    // std::erase removes by value, not by position: with candidates 1 to 5 and the ship at 3, it
    // leaves 1, 2, 4 and 5. If the ship's location is not among them, nothing changes.
    std::erase(candidates, SMControl::GetCurrentLocationIndex());
    // Looping over the draw covers the empty case without a separate check: no candidate, no mark.
    for (const std::int32_t idx : DrawDistinct(candidates, 1, "Prototype recovery, hideout"))
        MarkLocation(idx, 1);
}

// Reuses the camp's location with encounter 2, so the trail ends where it began.
void Quest_Plot_TracingFedAttacker::SetupHandIn() {
    MarkLocation(startingLocID, 2);
}

// Sets the flag rather than counting, so handing in twice still pays the extra once.
void Quest_Plot_TracingFedAttacker::HandInDataPad() {
    handInDataPad = 1;
}

// Looks at neither the current leg nor handInDataPad, so the caller decides when the step is over.
// Anything that affects the pay has to be recorded before this call.
void Quest_Plot_TracingFedAttacker::CheckCompletion() {
    CompleteWhen(true);
}

}  // namespace Korvane
