#include "starmap/SMObject.h"

#include "tactics/battle/BattleEnvDB.h"

#include "platform/Random.h"

namespace Korvane {

void SMObject::SetupEnvIndex() {
    const std::int32_t count =
        floatingObject ? BattleEnvDB::GetEncSpaceCount() : BattleEnvDB::GetEncGroundCount();
    envIndex = engine::Random::Range(0, count);
}

void SMObject::SetQuest(std::int32_t encID, bool hidden) {
    questEncID = encID;
    questHidden = hidden;
}

}  // namespace Korvane
