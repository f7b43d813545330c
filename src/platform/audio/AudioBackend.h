#pragma once

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace engine {

// What the sound sources ask of a sound output (inside the engine layer only). A voice is one
// playing channel; 0 names no voice. Gains arrive final: source volume, master volume and the
// listener switch already applied.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::uint32_t NewVoice() = 0;
    virtual void DeleteVoice(std::uint32_t voice) = 0;

    // Starts the clip at `offset` seconds into it; a negative pitch plays it backwards from there.
    virtual void Start(std::uint32_t voice, const AudioClipPtr& clip, float offset, float pitch,
                       float gain, bool loop) = 0;
    virtual void Stop(std::uint32_t voice) = 0;
    virtual bool IsPlaying(std::uint32_t voice) = 0;
    // The playback position in seconds into the clip.
    virtual float Position(std::uint32_t voice) = 0;
    virtual void SetGain(std::uint32_t voice, float gain) = 0;
    virtual void SetPitch(std::uint32_t voice, float pitch) = 0;
    virtual void SetLoop(std::uint32_t voice, bool loop) = 0;

    // A clip is going away: let go of whatever was made for it.
    virtual void ForgetClip(std::uint64_t clipId) = 0;
    // True when this backend sends sound to a device.
    virtual bool HasDevice() const = 0;

    // A start as the recorder keeps it; a device backend keeps nothing.
    virtual void Record(Audio::Played played) { (void)played; }
    virtual const std::deque<Audio::Played>& History() const;
    virtual void ClearHistory() {}
};

class AudioSource;

// The backend in use; never empty (the headless recorder until another is chosen).
std::unique_ptr<AudioBackend>& AudioBackendSlot();
// The same, or none once the program is ending and the backend is gone.
AudioBackend* LiveAudioBackend();

// The live sources, so that a change of master volume or listener reaches each of them.
void RegisterAudioSource(AudioSource& source);
void UnregisterAudioSource(AudioSource& source);
void RefreshAudioGains();

}  // namespace engine
