#pragma once

namespace Korvane {

// The music player: menu, idle and battle music.
class MusicPlayer {
public:
    // Starts the battle music unless it already plays; nothing without a music player.
    static void Battle();
    // Switches to the idle music unless it already plays; nothing without a music player.
    static void Idle();
};

}  // namespace Korvane
