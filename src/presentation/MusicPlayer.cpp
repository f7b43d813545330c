#include "presentation/MusicPlayer.h"

#include "presentation/AudioManager.h"
#include "save/KVSave.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

#include <glm/common.hpp>

namespace Korvane {

engine::Ref<MusicPlayer> MusicPlayer::instance;
float MusicPlayer::musicVolume = 0.5f;

void MusicPlayer::ResetClassWide() {
    instance = nullptr;
    musicVolume = 0.5f;
}

KORVANE_REGISTER_RESET(MusicPlayer) {
    MusicPlayer::ResetClassWide();
}

void MusicPlayer::OnCreate() {
    if (instance) {
        engine::Object::Destroy(&GetObject());
        return;
    }
    instance = this;
    GetObject().MarkPersistent();
    musicVolume = KVSave::LoadMusicVolume();
}

void MusicPlayer::OnStart() {
    if (instance != this) return;
    for (int i = 0; i < kSources; ++i) {
        auto& s = GetObject().AddComponent<engine::AudioSource>();
        s.SetLoop(false);
        s.SetVolume(musicVolume);
        // The effects volume never scales music.
        s.SetIgnoreListenerVolume(true);
        musicSource.emplace_back(&s);
    }
    // Start-up: an idle player starts an idle track as if a battle had ended; a menu player
    // starts the menu track; a battle player waits for a request.
    if (mode == _Mode::Idle) {
        mode = _Mode::Battle;
        Idle();
    } else if (mode == _Mode::Menu) {
        mode = _Mode::Idle;
        Menu();
    }
}

void MusicPlayer::OnUpdate() {
    thisTrackRemain -= engine::Time::DeltaTime();
}

void MusicPlayer::Menu() {
    MusicPlayer* p = instance.Get();
    if (p && p->mode != _Mode::Menu) p->StartRoutine(p->_NewTrack(_Mode::Menu, true));
}

void MusicPlayer::Idle() {
    MusicPlayer* p = instance.Get();
    if (!p || p->mode == _Mode::Idle) return;
    if (p->mode == _Mode::Menu) {
        // The menu track plays on to its hand-over; the continuation then picks an idle track.
        p->mode = _Mode::Idle;
        return;
    }
    p->StartRoutine(p->_NewTrack(_Mode::Idle, true));
}

void MusicPlayer::Battle() {
    MusicPlayer* p = instance.Get();
    if (p && p->mode != _Mode::Battle) p->StartRoutine(p->_NewTrack(_Mode::Battle, true));
}

void MusicPlayer::SetVolume(float val) {
    MusicPlayer* p = instance.Get();
    if (!p) return;
    musicVolume = val;
    for (const auto& s : p->musicSource)
        if (s) s->SetVolume(val);
}

float MusicPlayer::GetVolume() {
    return instance ? musicVolume : 0.0f;
}

int MusicPlayer::ChooseTrack(int count) const {
    if (shuffle) return engine::Random::Range(0, count);
    return currentTrackID + 1 >= count ? 0 : currentTrackID + 1;
}

engine::Routine MusicPlayer::_NewTrack(_Mode newMode, bool switchTrack) {
    // The track now playing sees the flag on its next frame and fades out.
    interrupt = true;
    co_await engine::WaitFrames{3};
    interrupt = false;
    mode = newMode;
    nextTrack = nullptr;
    switch (newMode) {
        case _Mode::Menu:
            nextTrack = music_Menu;
            break;
        case _Mode::Idle:
            if (!musicList.empty()) {
                currentTrackID = ChooseTrack(static_cast<int>(musicList.size()));
                nextTrack = musicList[currentTrackID];
            }
            break;
        case _Mode::Battle:
            if (!musicList_Battle.empty()) {
                if (switchTrack)
                    currentTrackID = ChooseTrack(static_cast<int>(musicList_Battle.size()));
                // One index serves both lists: coming from a longer idle list it may point past
                // the battle list.
                if (currentTrackID >= static_cast<int>(musicList_Battle.size())) currentTrackID = 0;
                nextTrack = musicList_Battle[currentTrackID];
            }
            break;
    }
    if (!nextTrack) {
        engine::Log::Warning("MusicPlayer: no track to play in this mode");
        co_return;
    }
    StartRoutine(PlayNextTrack());
}

engine::Routine MusicPlayer::PlayNextTrack() {
    if (musicSource.empty()) co_return;
    engine::Ref<engine::AudioSource> source = musicSource[currentSourceID];
    currentSourceID = (currentSourceID + 1) % static_cast<int>(musicSource.size());
    if (!source) co_return;
    const engine::AudioClipPtr clip = nextTrack;
    source->SetClip(clip);
    source->Play();
    thisTrackRemain = clip->Length() - 4.0f;

    // Fade in over about two seconds, unless a change of mode cuts in.
    for (float progress = 0.0f; progress < 1.0f && !interrupt;) {
        if (source) source->SetVolume(glm::mix(0.0f, musicVolume, progress));
        progress += engine::Time::DeltaTime() * 0.5f;
        co_await engine::NextFrame{};
    }
    while (thisTrackRemain > 0.0f && !interrupt) co_await engine::NextFrame{};

    // Hand over: battle music repeats its track, the other modes choose again.
    if (!interrupt) StartRoutine(_NewTrack(mode, mode != _Mode::Battle));

    for (float progress = 0.0f; progress < 1.0f;) {
        if (source) source->SetVolume(glm::mix(musicVolume, 0.0f, progress));
        progress += engine::Time::DeltaTime() * 0.5f;
        co_await engine::NextFrame{};
    }
    if (source) source->Stop();
}

}  // namespace Korvane
