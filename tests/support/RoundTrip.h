#pragma once

// What a load must give back: the fields of a slot's record that a round trip cannot keep as
// they were, each with its reason, and the fields of two records that differ but for those.

#include "save/KVSaveData.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

#include "platform/Object.h"

#include "support/SaveRecords.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Korvane::testing {

// The fields of a slot's record that a load cannot give back as they were, each with its
// reason; every other field must come back as saved.
inline std::set<std::string> LossyFields(const KVSaveData& saved) {
    std::set<std::string> lossy;
    // The wall-clock time of the save; a later gathering writes its own.
    lossy.insert("KV_SaveTime");
    // A distress signal engaged with a partner that has left its list (index -1 or out of
    // range) comes back unengaged.
    const auto inRange = [](std::int32_t idx, std::size_t size) {
        return idx >= 0 && static_cast<std::size_t>(idx) < size;
    };
    for (std::size_t i = 0; i < saved.SM_DistressList.size(); ++i) {
        const auto& d = saved.SM_DistressList[i];
        if (!d.engaged || (inRange(d.engagedHosIdx, saved.SM_HostileList.size()) &&
                           inRange(d.engagedCivIdx, saved.SM_CivilianList.size())))
            continue;
        const std::string at = "SM_DistressList[" + std::to_string(i) + "].";
        for (const char* f : {"engaged", "engagedHosIdx", "engagedCivIdx"}) lossy.insert(at + f);
    }
    // A destination of no kind (a distress signal) or whose object is gone comes back as its
    // point alone.
    if (saved.SM_HasDestObj) {
        std::size_t size = 0;
        switch (saved.SM_DestObjType) {
            case 0:
                size = saved.SM_LocationList.size();
                break;
            case 1:
                size = saved.SM_CivilianList.size();
                break;
            case 2:
                size = saved.SM_HostileList.size();
                break;
            case 3:
                size = saved.SM_PoiList.size();
                break;
            case 4:
                size = saved.SM_Hunter ? 1 : 0;
                break;
            default:
                break;
        }
        const bool found =
            saved.SM_DestObjType == 4 ? size == 1 : inRange(saved.SM_DestObjID, size);
        if (!found)
            for (const char* f : {"SM_HasDestObj", "SM_DestObjType", "SM_DestObjID"})
                lossy.insert(f);
    }
    // A destination already reached comes back at the ship's own position.
    if (saved.SM_DestReached)
        for (const char* f : {"SM_DestPos_X", "SM_DestPos_Y", "SM_DestPos_Z"}) lossy.insert(f);
    return lossy;
}

// The lines of the text form that differ, lossy fields left out.
// Whether the ship stands more than 0.25 from its current map object (it ran from a lost
// battle, a convoy moved on): such an object does not come back current after a load, as the
// load's rule has it. Asked when the save is taken.
inline bool CurrentObjectLeftBehind() {
    const SMObject* cur = SMControl::GetCurrentSMObject();
    return cur && SMControl::GetPlayerT() &&
           glm::distance(cur->GetPos(), SMControl::GetPlayerT()->Position()) > 0.25f;
}

// The differences without the current-object flag, which the load drops for an object left
// behind.
inline void ForgiveCurrentObjectLeftBehind(std::vector<std::string>& diff) {
    std::erase_if(diff, [](const std::string& line) {
        return line.find(" SM_HasCurSmObj=") != std::string::npos;
    });
}

inline std::vector<std::string> Differences(const KVSaveData& saved, const KVSaveData& now) {
    const std::set<std::string> lossy = LossyFields(saved);
    const auto lines = [&](const KVSaveData& r) {
        std::vector<std::string> out;
        std::istringstream in(SaveRecords::Text::Of(r));
        for (std::string line; std::getline(in, line);) {
            const std::string path = line.substr(0, line.find('='));
            if (!lossy.count(path)) out.push_back(line);
        }
        return out;
    };
    const std::vector<std::string> a = lines(saved), b = lines(now);
    std::vector<std::string> diff;
    const std::set<std::string> inB(b.begin(), b.end()), inA(a.begin(), a.end());
    for (const auto& l : a)
        if (!inB.count(l)) diff.push_back("saved " + l);
    for (const auto& l : b)
        if (!inA.count(l)) diff.push_back("now   " + l);
    return diff;
}

}  // namespace Korvane::testing
