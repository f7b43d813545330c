/*
 * Builds the shared pages of a rescue encounter and reports to its contract through two function
 * pointers, one that counts a rescue and one that checks for completion.
 */
#include "retired/quests/RescueBattle.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

namespace Korvane {

void RescueBattle::RemoveSignalHere() {
    // With no floating object at the ship's position there is nothing to remove, and the pages go
    // on as usual.
    if (SMFloatingObject* signal = SMControl::GetCurrentSMFObject())
        SMControl::RemoveDistressItem(signal);
}

// The signal goes as soon as the page is built, whichever choice follows. Nothing is counted yet,
// so giveUp, which must not be null, has to see to that itself.
RescueBattle::NodePtr RescueBattle::Offer(const std::string& text, const std::string& fight,
                                          const std::string& leave, NodePtr (*giveUp)()) const {
    RemoveSignalHere();
    auto node = ENode::QN(text);
    node->AddChoice(EChoice(fight)).callback = [] { return RetiredQuest::StartBattle(); };
    node->AddChoice(EChoice(leave)).callback = [giveUp] { return giveUp(); };
    return node;
}

RescueBattle::NodePtr RescueBattle::Found(const std::string& text) const {
    RemoveSignalHere();
    return Resolve(true, text);
}

RescueBattle::NodePtr RescueBattle::Resolve(bool success, const std::string& text) const {
    rescued_(success);
    auto node = ENode::QN(text);
    // Copies the function pointer instead of capturing this, so the page may outlive the
    // RescueBattle. The rescue was counted above, before the check can run.
    node->callback = [check = checkCompletion_]() -> NodePtr {
        check();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
