#pragma once

#include "presentation/MusicPlayer.h"

#include "platform/Object.h"

namespace Korvane {

// The scene objects of the presentation services, as a scene lays them out: the sound service
// with its listener and every cue clip, the music player with its tracks, the palette object
// with the battle factions' colours, and the analytics switch.
class PresentationBlueprints {
public:
    // Synthesises the sound effects now and starts rendering the music on a worker thread; the
    // game calls it once at start, before the first scene.
    static void PrepareAudio();

    static engine::Blueprint SoundService();
    static engine::Blueprint Music(MusicPlayer::_Mode startMode);
    static engine::Blueprint Palette();
    static engine::Blueprint AnalyticsSwitch();
};

}  // namespace Korvane
