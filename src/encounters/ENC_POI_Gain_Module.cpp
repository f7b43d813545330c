#include "encounters/ENC_POI_Gain_Module.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI_Gain_Module::ID = 0;
std::int32_t ENC_POI_Gain_Module::count = 0;

KORVANE_REGISTER_RESET(ENC_POI_Gain_Module) {
    ENC_POI_Gain_Module::ID = 0;
    ENC_POI_Gain_Module::count = 0;
}

ENC_POI_Gain_Module::ENC_POI_Gain_Module(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_POI_Gain_Module::GetID() {
    return ID;
}

void ENC_POI_Gain_Module::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI_Gain_Module::GetCount() {
    return count;
}

}  // namespace Korvane
