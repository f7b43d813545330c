/*
 * Keeps two class-wide tables of unit records, one for the start and one for the end of a battle,
 * each indexed by faction id. The setters share Put and the getters share Get, so both tables
 * follow the same rules.
 */
#include "tactics/battle/DVData.h"

#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <algorithm>
#include <string>

namespace Korvane {

std::vector<DVData::UnitList> DVData::factionStartList;
std::vector<DVData::UnitList> DVData::factionEndList;

KORVANE_REGISTER_RESET(DVData) {
    DVData::factionStartList.clear();
    DVData::factionEndList.clear();
}

namespace {

void Put(std::vector<DVData::UnitList>& outer, std::int32_t ID, DVData::UnitList list) {
    if (ID < 0) {
        engine::Log::Warning("unit records for faction " + std::to_string(ID) + " refused");
        return;
    }
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const DVDataUnit& r) { return !r.unit; }),
        list.end());
    const auto index = static_cast<std::size_t>(ID);
    if (index < outer.size()) {
        outer[index] = std::move(list);
        return;
    }
    // Growing to index first makes push_back land exactly there: with one list present and ID 3,
    // resize gives three lists and the new one takes position 3.
    outer.resize(index);
    outer.push_back(std::move(list));
}

// The pointer leads into the table itself, so a later Put or clear can invalidate it.
const DVData::UnitList* Get(const std::vector<DVData::UnitList>& outer, std::int32_t ID) {
    if (ID < 0 || static_cast<std::size_t>(ID) >= outer.size()) return nullptr;
    return &outer[static_cast<std::size_t>(ID)];
}

}  // namespace

void DVData::ClearStartData() {
    factionStartList = {};
}
void DVData::ClearEndData() {
    factionEndList = {};
}
void DVData::SetStartData(std::int32_t ID, UnitList list) {
    Put(factionStartList, ID, std::move(list));
}
void DVData::SetEndData(std::int32_t ID, UnitList list) {
    Put(factionEndList, ID, std::move(list));
}
const DVData::UnitList* DVData::GetStartData(std::int32_t ID) {
    return Get(factionStartList, ID);
}
const DVData::UnitList* DVData::GetEndData(std::int32_t ID) {
    return Get(factionEndList, ID);
}
// True once a list has been put, even an empty one.
bool DVData::BattleEndDataExist() {
    return !factionEndList.empty();
}

}  // namespace Korvane
