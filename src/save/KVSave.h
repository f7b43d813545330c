#pragma once

#include "platform/Random.h"
#include "platform/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

class Unit;

// The save facade: the automatic save, manual slots and loading a slot back.
class KVSave {
public:
    // The slot the campaign was loaded from or last saved to.
    static std::int32_t currentSlot;

    // The automatic save: the whole campaign into slot 0, or into the current slot in an
    // iron-man campaign, which then is the current slot.
    static void Save();
    // The automatic save taken during a battle: the same save, the battle in progress
    // included, and a developer log line with one draw of the shared random generator.
    static void SaveBattle();
    // Makes the slot current, reads it and gives the campaign part (options, counters, clock,
    // resources, battle flags) to the managers; the crew, roster and workshop take theirs in
    // their own start-up steps. A slot that holds no readable campaign changes no manager.
    static void Load(std::int32_t loadSlotIdx);
    // The finished campaign is gone: the automatic slot holds the empty record.
    static void ClearAllProgress();

    // Chassis discovery, kept across campaigns in stored settings: "KV_Unit_" + id +
    // "_Known", 1 for discovered. A missing or damaged value reads as undiscovered.
    static void SaveMechProgress();
    static void LoadMechProgress();
    // The roster's, the workshop's and the crew's part of the campaign being loaded. After a
    // failed load they keep the state they start with.
    static void LoadUnitManager();
    static void LoadWorkshop();
    static void LoadCrew();
    // The battle options read back when the options screen starts: the animation speed from
    // "AniSpd" (0 normal, 1 quick, 2 skip; any other stored value gives normal, with a
    // warning) and the order confirmation from "ConfirmOrder" (above 0 on).
    static void LoadAnimationSpeed();
    static void LoadConfirmOrder();
    // A resumed battle: its saved turn counter (never below 0), and its saved state given
    // back to the rebuilt battle, which answers the battle units it keeps.
    static std::int32_t LoadTurnCount();
    static std::vector<engine::Ref<Unit>> LoadBattleUnit();

    // The star map of the loaded campaign. The map random state, or none when the record has
    // none or its text is not a valid state (logged).
    static std::optional<engine::Random::State> GetSMRandSeed();
    // The shop counters and the saved shops, each given to the location with its id.
    static void LoadShop();
    // Each existing location's saved state, then the saved floating objects under parent
    // and the hunter squadron.
    static void LoadSMFObj(engine::Transform* parent);
    // The ship: position, reached flag, current object, destination and its point.
    static void LoadSMPlayer();
};

}  // namespace Korvane
