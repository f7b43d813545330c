#include "presentation/MusicPlayer.h"

namespace Korvane {

void MusicPlayer::Battle() {}
void MusicPlayer::Idle() {}

}  // namespace Korvane
