#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>

namespace engine {

// A sound source on an object: one clip at a time, with volume (0 to 1), pitch (a negative
// pitch plays the clip backwards), loop and a start offset. Sources play flat: where the object
// stands does not change how they sound. Disabling the source or its object stops it.
class AudioSource : public Component {
public:
    AudioSource();
    // A copy takes the clip and settings and is silent until played.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return clip_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    // Sources that ignore the listener's master volume (interface sounds, music).
    void SetIgnoreListenerVolume(bool ignore);
    bool IgnoreListenerVolume() const { return ignoreListenerVolume_; }

    // The playback position in seconds. It is where the next Play starts (once; Stop and a new
    // clip forget it); set while playing, playback also jumps there at once.
    void SetTime(float seconds);
    float Time() const;

    // Plays the clip from the start (or the time set before), cutting what played. A negative
    // pitch with no offset set plays the whole clip backwards from its end. Nothing without a
    // clip or while the source is not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // The gain the output applies now: volume x master volume (unless ignored) x listener.
    float EffectiveGain() const;

    void OnDisable() override;

private:
    friend class Audio;
    friend void RefreshAudioGains();
    void PushGain();
    void DropVoice();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool ignoreListenerVolume_ = false;
    float pendingTime_ = -1.0f;  // below 0: none
    std::uint32_t voice_ = 0;
};

}  // namespace engine
