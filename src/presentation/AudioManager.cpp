#include "presentation/AudioManager.h"

namespace Korvane {

void AudioManager::PlayInvalidAction() {}

}  // namespace Korvane
