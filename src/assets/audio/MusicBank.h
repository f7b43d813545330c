#pragma once

#include "platform/audio/AudioClip.h"

#include <vector>

namespace Korvane {

// The game's music: one menu track, the idle tracks of the campaign and the battle tracks, each
// composed from a short written song. A track's length is known at once; its samples are made
// the first time it is played, or ahead of time on a worker thread (RenderAhead).
class MusicBank {
public:
    static engine::AudioClipPtr MenuTrack();
    static const std::vector<engine::AudioClipPtr>& IdleTracks();
    static const std::vector<engine::AudioClipPtr>& BattleTracks();
    // Starts rendering every track not rendered yet, menu first; returns at once.
    static void RenderAhead();
};

}  // namespace Korvane
