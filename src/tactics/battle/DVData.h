#pragma once

#include "tactics/units/DVDataUnit.h"

#include <cstdint>
#include <vector>

namespace Korvane {

// Per-faction unit records that a battle could hand to a later scene: lists indexed by
// faction id. The battle only clears the end data.
class DVData {
public:
    using UnitList = std::vector<DVDataUnit>;

    static std::vector<UnitList> factionStartList;
    static std::vector<UnitList> factionEndList;

    static void ClearStartData();
    static void ClearEndData();
    // Drops the records whose unit is gone, then puts the list at position ID, padding the
    // outer list with empty lists as needed. A negative ID is refused.
    static void SetStartData(std::int32_t ID, UnitList list);
    static void SetEndData(std::int32_t ID, UnitList list);
    // The list at ID, or none.
    static const UnitList* GetStartData(std::int32_t ID);
    static const UnitList* GetEndData(std::int32_t ID);
    static bool BattleEndDataExist();
};

}  // namespace Korvane
