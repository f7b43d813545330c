#include "quests/contracts/Quest_POISweep.h"

#include "platform/Log.h"

namespace Korvane {

void Quest_POISweep::CheckCompletion() {
    engine::Log::Warning("Quest_POISweep CheckCompletion");
}

}  // namespace Korvane
