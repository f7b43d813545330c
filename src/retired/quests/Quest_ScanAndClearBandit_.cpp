#include "retired/quests/Quest_ScanAndClearBandit_.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_ScanAndClearBandit.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

namespace {

// A page whose continuation asks the contract whether it is done.
Encounter::NodePtr CheckPage(const std::string& text) {
    auto node = ENode::QN(text);
    node->callback = []() -> Encounter::NodePtr {
        Quest_ScanAndClearBandit::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace

Encounter::NodePtr Quest_ScanAndClearBandit_::GetFirstNode(const std::string& /*ref_str*/) {
    Quest_ScanAndClearBandit::Cleared(false);
    return CheckPage("All clear. There's nothing here that matches the federation's database.");
}

}  // namespace Korvane
