#pragma once

#include <cstdint>
#include <memory>

namespace Korvane {

class KVItem;

// One item reward of a battle or an encounter: an item template, granted as a new item or as
// its schematic.
class RewardItem {
public:
    // Reward kinds.
    static constexpr std::int32_t kindMech = 0;
    static constexpr std::int32_t kindModule = 1;
    static constexpr std::int32_t kindWeapon = 2;

    RewardItem(std::int32_t type, bool sch, std::shared_ptr<KVItem> item);

    // The item's id, or -1 without an item.
    std::int32_t GetID() const;

    std::int32_t rewardType = kindMech;
    bool isSchematic = false;
    std::shared_ptr<KVItem> item;
};

}  // namespace Korvane
