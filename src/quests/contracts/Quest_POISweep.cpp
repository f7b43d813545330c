/*
 * Runs a survey that is finished when the map holds no more points of interest, then lets the
 * player sell the data or deliver it. The remaining number is always recounted from the map, at
 * the start, in CheckCompletion and in Verify, and zero starts the debrief routine. Briefing and
 * debrief are chains of pages, linked by choices made with To. Closing puts the result on the last
 * page, a failure after the sale and a success after the delivery.
 */
#include "quests/contracts/Quest_POISweep.h"

#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"

#include "platform/Log.h"

#include <memory>

namespace Korvane {

namespace {

// The list size is the whole measure of progress, so a scanned point has to leave this list to
// count.
std::int32_t PointsOfInterestLeft() {
    return static_cast<std::int32_t>(SMControl::GetPoiList().size());
}

}  // namespace

void Quest_POISweep::CheckCompletion() {
    engine::Log::Warning("CheckCompletion    ");
    // This is called after ordinary encounters whether or not the survey is running. Without the
    // check, an empty map would start the debrief of a contract nobody holds.
    if (!IsActive()) return;
    poiRemain = PointsOfInterestLeft();
    if (poiRemain < 1) MainControl::RunRoutine(CompleteEncRoutine());
}

std::string Quest_POISweep::GetFaction() {
    return "Trade Union";
}
std::string Quest_POISweep::GetDesp() {
    return "Confidential. You will be briefed further once you accepted the contract.";
}
std::string Quest_POISweep::GetObjectiveDesp() {
    return "Locate and scan all point of interest in the area\n\n - " + std::to_string(poiRemain) +
           " remaining";
}
std::int32_t Quest_POISweep::GetLocCountH() {
    return 5;
}
std::int32_t Quest_POISweep::GetLocCountV() {
    return 2;
}
std::int32_t Quest_POISweep::GetPOICount() {
    // Asks for at least 4 points, so that the survey does not begin with nothing to scan.
    return RandRange(4, 6);
}
std::int32_t Quest_POISweep::GetHostileCount() {
    return 0;
}
std::int32_t Quest_POISweep::GetCivilianCount() {
    return RandRange(4, 7);
}
std::int32_t Quest_POISweep::GetDistressCount() {
    return RandRange(2, 3);
}
std::int32_t Quest_POISweep::GetProgressCache1() {
    return poiRemain;
}
void Quest_POISweep::SetProgressCache1(std::int32_t val) {
    poiRemain = val;
}

void Quest_POISweep::StartObjectives() {
    // Takes what the map holds at this moment, not the number drawn in GetPOICount, so the points
    // must already be placed.
    poiRemain = PointsOfInterestLeft();
}

void Quest_POISweep::PopulateEncounterList() {
    // The survey has no places of its own, so whatever the list held before is dropped.
    encounterList.clear();
}

std::int32_t Quest_POISweep::Verify(std::int32_t /*tgtValue*/) {
    engine::Log::Info("Quest_POISweep completed " + std::string(completed ? "true" : "false"));
    // The saved value is ignored: a count of 3 restored through SetProgressCache1 becomes 2 if the
    // map now holds two points. The recount must come before the test below, or the debrief would
    // depend on the old number.
    poiRemain = PointsOfInterestLeft();
    if (poiRemain == 0) MainControl::RunRoutine(CompleteEncRoutine());
    return 0;
}

std::string Quest_POISweep::TradeUnionGreeting() {
    // The flag is read before it is cleared, so the call that clears it still gets the
    // introduction. Building a briefing therefore uses the introduction up, and a second call
    // returns the shorter greeting. The flag belongs to QuestManager, which lets other Trade Union
    // contracts share it.
    const bool first = QuestManager::firstTradeContract;
    QuestManager::firstTradeContract = false;
    return first ? "Captain, please to meet you. I represent the Galatic Trade Union.\n\n"
                 : "Good to see you again captain.\n\n";
}

// Stores which page to open, not the page itself: the member function runs only when the choice is
// picked. This matters for pages with effects, such as AgreeToDeal, which pays as it is built. The
// contract is held weakly, and if it is gone the choice leads nowhere. The downcast holds because
// the reference comes from this very object.
EChoice Quest_POISweep::To(const std::string& label, NodePtr (Quest_POISweep::*page)()) {
    EChoice choice(label);
    choice.callback = [self = weak_from_this(), page]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_POISweep>(self.lock());
        return quest ? ((*quest).*page)() : nullptr;
    };
    return choice;
}

Quest::NodePtr Quest_POISweep::Closing(NodePtr node, bool success) {
    // Sets the callback of the page it was given and returns that same page, so it can wrap a page
    // in a return statement. The contract ends when the player continues, after the text has been
    // read.
    node->callback = [self = weak_from_this(), success]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(success);
        return nullptr;
    };
    return node;
}

Quest::NodePtr Quest_POISweep::GetInitNode() {
    text = TradeUnionGreeting();
    text +=
        "What we ask of you is simple. Locate every point of interest in this area and scan "
        "it. Once you are done, we will collect the scanned data from you.";
    NodePtr node = ENode::QN(text, PortraitDB::GetTradeUnion(), 0);
    // The question is a detour: it leads through SecondNode, and on request ThirdNode, to the same
    // FinalNode as accepting at once.
    node->AddChoice(To("Any reason for doing this?", &Quest_POISweep::SecondNode));
    node->AddChoice(To("Consider it done", &Quest_POISweep::FinalNode));
    return node;
}

Quest::NodePtr Quest_POISweep::SecondNode() {
    text = "It is for research purposes. Everything else about it is confidential.";
    NodePtr node = ENode::QN(text, PortraitDB::GetTradeUnion(), 0);
    node->AddChoice(To("I'll need more info than that", &Quest_POISweep::ThirdNode));
    node->AddChoice(To("Fine", &Quest_POISweep::FinalNode));
    return node;
}

Quest::NodePtr Quest_POISweep::ThirdNode() {
    text =
        "Not every client explains the motives behind a job, captain, and this one does not. "
        "I would advise you not to ask again.";
    NodePtr node = ENode::QN(text, PortraitDB::GetTradeUnion(), 0);
    node->AddChoice(To("Fine", &Quest_POISweep::FinalNode));
    return node;
}

Quest::NodePtr Quest_POISweep::FinalNode() {
    text = "Good. We look forward to the completion of the task.";
    // The page gets neither choices nor a callback, which makes it the end of the briefing.
    return ENode::QN(text, PortraitDB::GetTradeUnion(), 0);
}

Quest::NodePtr Quest_POISweep::CompleteEnc(std::int32_t /*nodeID*/) {
    text =
        "All the required scans are done. Before your operator can send the data to the "
        "Trade Union, an incoming call comes through on an anonymous channel.\n\n"
        "A woman, who does not give her name, offers to buy the exclusive rights to the data. "
        "Her price is well above what the contract pays.";
    NodePtr node = ENode::QN(text);
    // Nothing is decided by opening this page. Agreeing leads to a single closing page, while
    // refusing goes through ReportIn first.
    node->AddChoice(To("Agree", &Quest_POISweep::AgreeToDeal));
    node->AddChoice(To("Disagree", &Quest_POISweep::DisagreeToDeal));
    return node;
}

Quest::NodePtr Quest_POISweep::AgreeToDeal() {
    // Paid on picking "Agree", before the page is shown and before the contract is closed as
    // failed. Each call pays again, so two calls would give 600.
    RscControl::GainCredits(300);
    text =
        "You forfeit your contract with the Trade Union. The buyer pays as promised, and your "
        "operator sends her the data.\n\n";
    text += "You have gained " + Korvane_UI::UIText::WrapTextGain("300 credits") +
            " from the transaction.\n\n";
    return Closing(ENode::QN(text), false);
}

Quest::NodePtr Quest_POISweep::DisagreeToDeal() {
    text =
        "You honour your contract and decline the offer. Your operator sends the data to the "
        "Trade Union.";
    NodePtr node = ENode::QN(text);
    // There is only one way on from here, so the next page hangs on continuing and not on a
    // choice.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_POISweep>(self.lock());
        return quest ? quest->ReportIn() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_POISweep::ReportIn() {
    text = "Captain, we have received the data from your operator.";
    NodePtr node = ENode::QN(text, PortraitDB::GetTradeUnion(), 0);
    // Both answers close the contract with success; they differ only in the wording of the last
    // page.
    node->AddChoice(To("Inform about the mysterious individual", &Quest_POISweep::Inform));
    node->AddChoice(To("Continue", &Quest_POISweep::Continue));
    return node;
}

Quest::NodePtr Quest_POISweep::Inform() {
    text =
        "Thank you for telling us, captain. We will look into it. You kept to your side of the "
        "deal, and we keep to ours.\n\n"
        "The contract is closed. Until next time.";
    return Closing(ENode::QN(text, PortraitDB::GetTradeUnion(), 0), true);
}

Quest::NodePtr Quest_POISweep::Continue() {
    text = "The contract is closed, and your payment is on its way. Until next time.";
    return Closing(ENode::QN(text, PortraitDB::GetTradeUnion(), 0), true);
}

}  // namespace Korvane
