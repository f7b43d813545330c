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
    // Gives the crew manager the crew of the campaign being loaded (nothing is stored yet).
    static void LoadCrew();
};

}  // namespace Korvane
