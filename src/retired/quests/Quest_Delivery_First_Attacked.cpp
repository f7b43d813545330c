/*
 * Tells the blockade as a chain of pages linked by callbacks: the sighting opens the demand, and
 * the demand offers a fight or an escape attempt, the latter opening a page with its outcome. The
 * two battle overrides supply the pages for a won and a lost fight. The encounter holds no state
 * of its own between pages.
 */
#include "retired/quests/Quest_Delivery_First_Attacked.h"

#include "core/KVCrewManager.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"

namespace Korvane {

Encounter::NodePtr Quest_Delivery_First_Attacked::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN("A group of pirate has formed a blockade ahead of your path.");
    // GetSecondNode is static, so the callback captures nothing and doesn't depend on this
    // encounter still existing.
    node->callback = [] { return GetSecondNode(); };
    return node;
}

Encounter::NodePtr Quest_Delivery_First_Attacked::GetSecondNode() {
    auto node = ENode::QN(
        "we know you carry a package from hightown, hand it over or we will take it by force",
        PortraitDB::GetLiasion(), 0);
    node->AddChoice(EChoice("No chance (Fight)"));
    node->AddChoice(EChoice("Try to break through the blockade")).callback = [] {
        return TryToRun();
    };
    return node;
}

// The outcome is drawn while the page is being built, so the attempt and its result share one
// page. Calling this again makes a new draw, so build the page once for each attempt.
Encounter::NodePtr Quest_Delivery_First_Attacked::TryToRun() {
    auto node = ENode::QN(
        "Your order your crew to make a run for it. Aiming for an opening, you go for it with "
        "full engine burst!");
    // Whole-number quotient, as the crew's logistics were scored when this was written.
    const int quotient = KVCrewManager::GetLogisticStats() / 125;
    if (RandRange(0.0f, 1.0f) < static_cast<float>(quotient))
        node->AddText("Attemp failed.\n\nYou will have to fight your way out of this!");
    else
        node->AddText("Success!You managed to get away and avoided a fight.");
    return node;
}

Encounter::NodePtr Quest_Delivery_First_Attacked::BattleWon() {
    return ENode::QN("Defeated, the pirates quickly disperses. Allowing you to move on.");
}

Encounter::NodePtr Quest_Delivery_First_Attacked::BattleLost() {
    auto node = ENode::QN("Defeated, you made a gallant effort trying to flee the scene.");
    node->AddText(
        "By some miracle you managed to get break away. Hopefully this will be the last of them.");
    return node;
}

}  // namespace Korvane
