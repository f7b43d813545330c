/*
 * Builds a reward that shares ownership of its item template and reads the id through that
 * pointer.
 */
#include "core/RewardItem.h"

#include "core/KVItem.h"

#include <utility>

namespace Korvane {

RewardItem::RewardItem(std::int32_t type, bool sch, std::shared_ptr<KVItem> item)
    : rewardType(type), isSchematic(sch), item(std::move(item)) {}

std::int32_t RewardItem::GetID() const {
    return item ? item->GetID() : -1;
}

}  // namespace Korvane
