#pragma once

#include "assets/ChassisTemplates.h"
#include "core/KVUnitManager.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "core/MechDB.h"
#include "core/TimeControl.h"
#include "core/_CPerkType.h"
#include "core/_CrewAssignment.h"
#include "ui/campaign/UITopPanel.h"

#include "platform/Object.h"

#include "support/KorvaneTest.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {

class KVCrew;
class KVCrewManager;
class KVUnit;

// A game scene with the mech registry and its chassis templates, the sound service with the
// workshop's cues, the clock, the top panel and,
// once Start runs, a campaign controller and the roster with its workshop past their first
// frame. Game messages are collected in `messages`.
class RosterTest : public KorvaneTest {
protected:
    void SetUp() override;

    // A new campaign (or, with newGame false, a loaded one) of a sponsor; the roster's first
    // frame has run when it returns.
    void Start(int sponsor = 0, bool newGame = true);
    // Sets the campaign progress so that GetProgressStage(false) answers `stage`.
    void SetStage(int stage);
    // The crew manager with its registries (ten portraits of each sex), once; it runs its
    // first frame with the next step.
    void AddCrewManager();
    // A new officer heading a department, holding the given perks (active when they belong to
    // that department). Its skills start at 0.
    std::shared_ptr<KVCrew> AddOfficer(_CrewAssignment department,
                                       std::initializer_list<_CPerkType> perks = {});
    // Fills the free unlocked slots with chassis 0 until the roster holds `count` mechs.
    void FillRoster(int count);
    // How often an interface cue was played: "invalid", "research", "build", "notification",
    // "upgrade".
    static int Cues(const std::string& clip);
    // The chassis template of a chassis id.
    static std::shared_ptr<KVUnit> Chassis(int id);

    MechDB* mechDB = nullptr;
    TimeControl* clock = nullptr;
    Korvane_UI::UITopPanel* panel = nullptr;
    MainControl* control = nullptr;
    KVWorkshop* workshop = nullptr;
    KVUnitManager* roster = nullptr;
    KVCrewManager* crew = nullptr;
    std::vector<std::string> messages;
};

}  // namespace Korvane
