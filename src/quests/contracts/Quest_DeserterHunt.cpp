/*
 * Turns the hostile fleets already on the star map into the contract's targets and counts them
 * down. Launch sets up each fleet, stores their number in objective1 and shows the briefing. Later
 * the target encounter's reports lower the count, and Verify rebuilds it from the map. The
 * briefing is a small set of linked pages built with To, where two flags keep a question from
 * being offered again on the other's page. The debrief takes two pages, and the second completes
 * the quest.
 */
#include "quests/contracts/Quest_DeserterHunt.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_DeserterHunt_Target.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include <utility>

namespace Korvane {

// A null object is skipped, so Launch can pass list entries without testing them.
void Quest_DeserterHunt::SetupObj(SMFloatingObject* smObj) {
    if (!smObj) return;
    // Each band gets the same id 0, which is the id of the one encounter in PopulateEncounterList,
    // so a single encounter object serves them all.
    smObj->SetQuest(0, false);
    smObj->objName = GetFac1Name() + " Deserter";
    smObj->speed = RandRange(1.2f, 1.6f);
    smObj->hostileToPlayer = false;
    smObj->hostileToCivilian = false;
    smObj->enableReset = false;
    // Clearing the hostile flags does not by itself remove a target picked earlier, so that is
    // dropped as a separate step.
    smObj->ClearTarget();
}

void Quest_DeserterHunt::ObjectiveAchieved() {
    // Expected once for each beaten band and before CheckCompletion, which looks at the lowered
    // count.
    objective1 -= 1;
}

void Quest_DeserterHunt::CheckCompletion() {
    CompleteWhenCounted(false);
}

std::string Quest_DeserterHunt::GetFaction() {
    return GetFac1Name();
}
std::string Quest_DeserterHunt::GetDesp() {
    return "Help " + GetFac1Name() + " to take care of a deserter problem in the area";
}
std::string Quest_DeserterHunt::GetObjectiveDesp() {
    // The number is read when the text is built, so a text kept from before a battle shows the old
    // count.
    return "Neutralize all the " + GetFac1Name() + " deserters in the area\n\n - " +
           std::to_string(objective1) + " remaining";
}
std::int32_t Quest_DeserterHunt::GetLocCountH() {
    return 5;
}
std::int32_t Quest_DeserterHunt::GetLocCountV() {
    return 2;
}
std::int32_t Quest_DeserterHunt::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_DeserterHunt::GetHostileCount() {
    return RandRange(2, 4);
}
std::int32_t Quest_DeserterHunt::GetCivilianCount() {
    return 6;
}
std::int32_t Quest_DeserterHunt::GetDistressCount() {
    return 1;
}
std::int32_t Quest_DeserterHunt::GetProgressCache1() {
    return objective1;
}
void Quest_DeserterHunt::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}

// Does the whole launch itself without calling Contract::Launch, because the targets are fleets
// that already exist, not locations to be marked.
void Quest_DeserterHunt::Launch() {
    SetInstance();
    SetCount(GetCount() + 1);
    objective1 = 0;
    const auto& bands = SMControl::GetHostileList();
    for (const auto& band : bands) SetupObj(band.Get());
    // The count comes from the map, not from GetHostileCount, which rolls again on each call. A
    // list of three fleets gives 3.
    objective1 = static_cast<std::int32_t>(bands.size());
    // The briefing is moved into the manager, so it must not be used afterwards. A null briefing
    // is passed over and the launch carries on.
    if (NodePtr briefing = GetInitNode()) EncManager::OnEncounter(std::move(briefing));
    PopulateEncounterList();
}

void Quest_DeserterHunt::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_DeserterHunt_Target>(0)};
}

// Counts afresh from the map and overwrites the value set through SetProgressCache1. With 3 stored
// and one of those fleets destroyed, the result is 2.
std::int32_t Quest_DeserterHunt::Verify(std::int32_t /*tgtValue*/) {
    std::int32_t left = 0;
    for (const auto& band : SMControl::GetHostileList())
        if (band && band->IsActive() && !band->destroyed) ++left;
    objective1 = left;
    // With no band left there is no battle to come that would call CheckCompletion, so the debrief
    // has to be started here.
    if (objective1 < 1) {
        objective1 = 0;
        StartCompletion();
    }
    return 0;
}

// Takes the page as a pointer to a member function, so one helper serves all the briefing's links.
// The page is built only when the choice is picked, and the weak pointer makes the choice return
// null if the quest is gone by then.
EChoice Quest_DeserterHunt::To(const std::string& label, NodePtr (Quest_DeserterHunt::*page)()) {
    EChoice choice(label);
    choice.callback = [self = weak_from_this(), page]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DeserterHunt>(self.lock());
        return quest ? ((*quest).*page)() : nullptr;
    };
    return choice;
}

Quest::NodePtr Quest_DeserterHunt::GetInitNode() {
    text = "We have a problem that needs dealing with at once.\n\n";
    text += "After our recent conflict with the " + GetFac2Name() +
            ", one of our commanders, a traitor sympathetic to the " + GetFac2Name() +
            ", turned against us and took some of his units with him. They are attacking our "
            "freighters in this area, far from the front where our main force stands.\n\n";
    text +=
        "The Trade Union threatens to stop all operations here unless this is dealt with. We "
        "want an example made of them. No prisoners.";
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    node->AddChoice(To("the commander?", &Quest_DeserterHunt::AskCommander));
    node->AddChoice(To("trade union?", &Quest_DeserterHunt::AskTradeUnion));
    node->AddChoice(To("It will be taken care of", &Quest_DeserterHunt::NextNode));
    return node;
}

Quest::NodePtr Quest_DeserterHunt::AskCommander() {
    // Set on entering the page, so AskTradeUnion no longer offers this question.
    commander = true;
    text =
        "The commander himself has been dealt with. He was taken down in another skirmish a "
        "few days ago. What is left are the units still loyal to him.";
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    // Asking about the commander first still offers the trade union here; once both were asked,
    // only the closing choice is left. That keeps the two pages from leading back and forth
    // without end.
    if (!tradeUnion) node->AddChoice(To("trade union?", &Quest_DeserterHunt::AskTradeUnion));
    node->AddChoice(To("It will be taken care of", &Quest_DeserterHunt::NextNode));
    return node;
}

Quest::NodePtr Quest_DeserterHunt::AskTradeUnion() {
    tradeUnion = true;
    text =
        "The Trade Union keeps complaining about its lost cargo. The attacks cut into their "
        "corporate margins, and they are pressing command about it. That is why we are having "
        "this conversation.";
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    // Mirrors the test in AskCommander, so the questions can be asked in either order.
    if (!commander) node->AddChoice(To("the commander?", &Quest_DeserterHunt::AskCommander));
    node->AddChoice(To("It will be taken care of", &Quest_DeserterHunt::NextNode));
    return node;
}

Quest::NodePtr Quest_DeserterHunt::NextNode() {
    text = "Good. Get to it; the sooner this is over, the better for everyone.";
    // No choice or callback is added, so the briefing ends with this page.
    return ENode::QN(text, GetFacPortrait(), 0);
}

Quest::NodePtr Quest_DeserterHunt::CompleteEnc(std::int32_t /*nodeID*/) {
    text = "That was the last of them. Time to get paid.";
    NodePtr node = ENode::QN(text);
    // Hands over to the second page only; closing the contract is left to CompleteEnc2.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DeserterHunt>(self.lock());
        return quest ? quest->CompleteEnc2() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_DeserterHunt::CompleteEnc2() {
    text =
        "Your report has arrived, and our intelligence confirms that the threat has been "
        "neutralised.\n\n"
        "Good job once again, captain.";
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // Success is passed as a constant because the debrief is reached only through an empty
        // count, never through a lost battle.
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
