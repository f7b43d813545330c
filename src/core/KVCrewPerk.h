#pragma once

#include "core/_CPerkType.h"
#include "core/_CrewAssignment.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

// One perk of a crew member: its type, the department it works for, and the texts and icon the
// screens show. What a perk does is answered by the crew manager's queries, not by this class.
class KVCrewPerk {
public:
    // A perk of the given type number, filled from the catalogue. A number outside the types
    // gives a perk with no department, which the owner's next sort drops.
    explicit KVCrewPerk(int ID);

    // Fills ID, name, icon, department and description from the catalogue.
    void Setup();
    // "<B><I>name</I></B> - description", for tooltips.
    std::string GetTooltipDesp() const;

    // A uniformly drawn perk type of one department's pool (one draw from the shared generator).
    static int GetRandNavigationIdx();
    static int GetRandLogisticIdx();
    static int GetRandEngineeringIdx();
    static int GetRandCombatIdx();
    // The pool of a department index (0 navigation, 1 logistic, 2 engineering, 3 combat), in
    // draw order; empty for any other index.
    static const std::vector<int>& GetPool(int departmentIdx);

    int ID = -1;
    std::shared_ptr<engine::Sprite> icon;
    std::string name = "Name";
    std::string desp = "Description";
    _CPerkType type;
    _CrewAssignment requirement = _CrewAssignment::None;
};

}  // namespace Korvane
