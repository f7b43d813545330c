/*
 * Resolves a search without a battle, by a roll that may turn up parts. One object serves both
 * empty places, so its counter and flag link the two searches. Each result page counts its place
 * as searched in its callback and then checks for the end.
 */
#include "quests/contracts/Quest_SearchNDestroy_Loc3.h"

#include "core/RscControl.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/framework/Contract.h"
#include "quests/framework/QuestManager.h"

namespace Korvane {

Quest_SearchNDestroy_Loc3::NodePtr Quest_SearchNDestroy_Loc3::GetFirstNode(
    const std::string& /*ref_str*/) {
    NodePtr node = Quest_SearchNDestroy::GetFirstNode();
    node->choiceList[0].callback = []() -> NodePtr {
        // The empty sites as the contract's list holds them now.
        auto* sites = dynamic_cast<Quest_SearchNDestroy_Loc3*>(QuestManager::GetEncFromQuest(ID));
        // With no such encounter in the list, the search ends without a page and no place is
        // counted.
        return sites ? sites->Search() : nullptr;
    };
    node->choiceList[1] = Contract::WaitChoice(ID);
    return node;
}

Quest_SearchNDestroy_Loc3::NodePtr Quest_SearchNDestroy_Loc3::Search() {
    // Raised before the roll, so the first search has a chance of 1 * 0.25 + 0.5 = 0.75 and the
    // second 2 * 0.25 + 0.5 = 1.0. Once foundLoot is set, a later search finds nothing whatever
    // the roll.
    launch += 1;
    if (RandValue(static_cast<float>(launch) * 0.25f + 0.5f) && !foundLoot) {
        foundLoot = true;
        const std::int32_t gain = RandRange(5, 22);
        text = "You haven't found anything you set out to look for but ";
        text += RandValue(0.5f) ? "you have come across an abandoned Federation camp with some "
                                  "useful parts in it.\n\n"
                                : "you have found what looks to be a smuggler hideout. There's "
                                  "no one there but you have found a hidden stash of parts.\n\n";
        text += "You have gained " +
                Korvane_UI::UIText::WrapTextGain(std::to_string(gain) + " parts") + ".\n\n";
        NodePtr node = ENode::QN(text);
        // The amount is captured by value, so the parts credited match the number shown. They are
        // added when the callback runs, not when the page is built.
        node->callback = [gain]() -> NodePtr {
            RscControl::GainParts(gain);
            Quest_SearchNDestroy::ObjectiveAchieved();
            Quest_SearchNDestroy::CheckCompletion();
            return nullptr;
        };
        return node;
    }
    NodePtr node = ENode::QN("You haven't come across anything unusual.");
    node->callback = []() -> NodePtr {
        Quest_SearchNDestroy::ObjectiveAchieved();
        Quest_SearchNDestroy::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
