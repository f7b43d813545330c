// libFuzzer target for the slot file reader: any bytes at all must read as a record or be
// refused, without a crash, a hang or an outsized allocation; a record that was read must
// come back the same after writing it again.
#include "save/SaveLoad.h"
#include "support/SaveRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const std::optional<Korvane::KVSaveData> record =
        Korvane::SaveLoad::Deserialise(std::span<const std::uint8_t>(data, size), why);
    if (!record) return 0;
    const std::optional<Korvane::KVSaveData> again =
        Korvane::SaveLoad::Deserialise(Korvane::SaveLoad::Serialise(*record), why);
    if (!again || SaveRecords::Text::Of(*again) != SaveRecords::Text::Of(*record)) {
        __builtin_trap();
    }
    return 0;
}
