#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
}

namespace Korvane {

// The music: menu, idle (campaign) and battle tracks on three sources taken in turn, each new
// track fading in over about 2 seconds while the old one fades out, and the next track starting
// 4 seconds before the current one ends. Kept across scene loads; a second player that a scene
// brings removes itself. Fades and the hand-over run on scaled game time.
class MusicPlayer : public engine::Component {
public:
    enum class _Mode : std::int32_t { Menu = 0, Idle = 1, Battle = 2 };

    // Mode requests; each does nothing without a player.
    // The menu track, unless the menu mode is on.
    static void Menu();
    // Idle music: from battle at once; from the menu the menu track plays to its hand-over.
    static void Idle();
    // The battle music, unless the battle mode is on.
    static void Battle();
    // The music volume, for all three sources at once (a fade heads for the new value).
    static void SetVolume(float val);
    // The music volume, or 0 without a player.
    static float GetVolume();

    static MusicPlayer* Instance() { return instance.Get(); }
    // Program-start values of the class-wide state (the reset registry calls it).
    static void ResetClassWide();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Set by the player's scene object: the start-up mode, the clips and the choice order.
    _Mode mode = _Mode::Menu;
    engine::AudioClipPtr music_Menu;
    std::vector<engine::AudioClipPtr> musicList;
    std::vector<engine::AudioClipPtr> musicList_Battle;
    bool shuffle = true;

    // Playing state, readable for the screens and tests.
    int currentTrackID = 0;
    std::vector<engine::Ref<engine::AudioSource>> musicSource;
    int currentSourceID = 0;
    float thisTrackRemain = 0.0f;
    bool interrupt = false;
    engine::AudioClipPtr nextTrack;

    static constexpr int kSources = 3;

private:
    engine::Routine _NewTrack(_Mode newMode, bool switchTrack);
    engine::Routine PlayNextTrack();
    int ChooseTrack(int count) const;

    static engine::Ref<MusicPlayer> instance;
    static float musicVolume;
};

}  // namespace Korvane
