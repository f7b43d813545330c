#pragma once

#include "assets/audio/Composer.h"
#include "platform/audio/AudioClip.h"

#include <vector>

namespace Korvane {

// The game's music: one menu track, the idle tracks of the campaign and the battle tracks, each
// composed from a written song of two to four minutes. A track's length is known at once; it
// is streamed as it plays, and only the first seconds of each track are kept, made ahead of
// time on a worker thread (RenderAhead) so that a track starts at once.
class MusicBank {
public:
    enum class Mood { Menu, Idle, Battle };
    // A second covers the sound library's first queued buffers (two thirds of a second) and
    // more than the stream needs to make its first bar.
    static constexpr float kHeadSeconds = 1.0f;
    // The written songs of a mood, in the order of the tracks.
    static std::vector<Composer::Song> Songs(Mood mood);

    static engine::AudioClipPtr MenuTrack();
    static const std::vector<engine::AudioClipPtr>& IdleTracks();
    static const std::vector<engine::AudioClipPtr>& BattleTracks();
    // Starts making the first seconds of every track, menu first; returns at once.
    static void RenderAhead();
};

}  // namespace Korvane
