/*
 * The simplest drop: its first page is already the result, and continuing from it resolves the
 * drop with the package.
 */
#include "quests/contracts/Quest_CollectDeadDrop_Loc1.h"

#include "quests/contracts/Quest_CollectDeadDrop.h"

namespace Korvane {

Quest_CollectDeadDrop_Loc1::NodePtr Quest_CollectDeadDrop_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    return Quest_CollectDeadDrop::Resolved(
        "You reach the drop position. Before long you find the package and pick it up.", true);
}

}  // namespace Korvane
