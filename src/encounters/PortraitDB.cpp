#include "encounters/PortraitDB.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<PortraitDB> PortraitDB::instance;

KORVANE_REGISTER_RESET(PortraitDB) {
    PortraitDB::instance = nullptr;
}

void PortraitDB::OnCreate() {
    instance = this;
}

std::shared_ptr<engine::Sprite> PortraitDB::GetFederation() {
    return instance ? instance->federation : nullptr;
}

std::shared_ptr<engine::Sprite> PortraitDB::GetAlliance() {
    return instance ? instance->alliance : nullptr;
}

}  // namespace Korvane
