#include "save/KVSave.h"

#include "core/MainControl.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <string>

namespace Korvane {

std::int32_t KVSave::currentSlot = 0;

KORVANE_REGISTER_RESET(KVSave) {
    KVSave::currentSlot = 0;
}

void KVSave::Save() {
    const std::int32_t slot = MainControl::IronMan() ? currentSlot : 0;
    engine::Log::Warning("Auto Save...   slot-" + std::to_string(slot));
}

void KVSave::Load(std::int32_t loadSlotIdx) {
    currentSlot = loadSlotIdx;
}

void KVSave::LoadCrew() {}

}  // namespace Korvane
