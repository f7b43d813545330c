#pragma once

namespace Korvane {

// The sound service kept across scenes.
class AudioManager {
public:
    // Interface cues, each played once.
    static void PlayInvalidAction();
    static void PlayNotification();
    static void PlayCrewAssigned();
};

}  // namespace Korvane
