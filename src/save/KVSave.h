#pragma once

#include <cstdint>

namespace Korvane {

// The save facade: the automatic save, manual slots and loading a slot back.
class KVSave {
public:
    // The slot the campaign was loaded from or last saved to.
    static std::int32_t currentSlot;

    // The automatic save: slot 0, or the current slot in an iron-man campaign. For now it only
    // writes its log line; the campaign record is not written yet.
    static void Save();
    // Loads a slot; for now it only makes it the current slot, so a load starts from the
    // program's initial campaign state.
    static void Load(std::int32_t loadSlotIdx);

    // Chassis discovery, kept across campaigns in stored settings: "KV_Unit_" + id +
    // "_Known", 1 for discovered. A missing or damaged value reads as undiscovered.
    static void SaveMechProgress();
    static void LoadMechProgress();
    // The roster's and the workshop's part of the campaign being loaded. The campaign record
    // is not read yet, so a load keeps the state the roster and workshop start with.
    static void LoadUnitManager();
    static void LoadWorkshop();
    // Gives the crew manager the crew of the campaign being loaded (nothing is stored yet).
    static void LoadCrew();
};

}  // namespace Korvane
