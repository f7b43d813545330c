#include "presentation/AudioManager.h"

namespace Korvane {

void AudioManager::PlayInvalidAction() {}
void AudioManager::PlayNotification() {}
void AudioManager::PlayCrewAssigned() {}

}  // namespace Korvane
