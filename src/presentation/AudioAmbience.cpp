/*
 * Logs a warning at start and touches none of its sources or volumes.
 */
#include "presentation/AudioAmbience.h"

#include "platform/Log.h"

namespace Korvane {

void AudioAmbience::OnStart() {
    engine::Log::Warning("no longer in used, remove this");
}

}  // namespace Korvane
