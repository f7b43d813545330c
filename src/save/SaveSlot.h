#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Korvane {

// The save slots: slot 0 takes the automatic saves, slots 1 to kLastManual the player's own.
// The slot screens, the file names and the settings kept beside each slot all count by these.
struct SaveSlot {
    static constexpr std::int32_t kAuto = 0;
    static constexpr std::int32_t kFirstManual = 1;
    static constexpr std::int32_t kLastManual = 6;
    static constexpr std::int32_t kManualCount = kLastManual - kFirstManual + 1;
    // Every slot, the automatic one included.
    static constexpr std::int32_t kCount = kLastManual + 1;

    static constexpr bool IsManual(std::int32_t slot) {
        return slot >= kFirstManual && slot <= kLastManual;
    }
    // The manual slot of the save screen's button at a position (0 first).
    static constexpr std::int32_t ManualAt(std::size_t position) {
        return kFirstManual + static_cast<std::int32_t>(position);
    }

    // What the slot screens show of one slot, all from one read of its file. A slot without a
    // readable campaign is empty: not there, "empty" as its text, no iron-man mark.
    struct Summary {
        bool exists = false;
        std::string info = "empty";
        bool ironman = false;
    };
};

}  // namespace Korvane
