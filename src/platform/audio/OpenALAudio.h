#pragma once

#include "platform/audio/AudioBackend.h"

#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// Sound through OpenAL Soft. Every source plays flat (no distance roll-off, no panning): the
// game sets no spatial properties. A clip becomes a buffer the first time it plays, and a
// reversed copy the first time it plays backwards.
class OpenALAudio : public AudioBackend {
public:
    // The device by name, or the default one; none when it does not open.
    static std::unique_ptr<OpenALAudio> Open(const std::string& device);
    OpenALAudio(ALCdevice* device, ALCcontext* context);
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    std::uint32_t NewVoice() override;
    void DeleteVoice(std::uint32_t voice) override;
    void Start(std::uint32_t voice, const AudioClipPtr& clip, float offset, float pitch, float gain,
               bool loop) override;
    void Stop(std::uint32_t voice) override;
    bool IsPlaying(std::uint32_t voice) override;
    float Position(std::uint32_t voice) override;
    void SetGain(std::uint32_t voice, float gain) override;
    void SetPitch(std::uint32_t voice, float pitch) override;
    void SetLoop(std::uint32_t voice, bool loop) override;
    void ForgetClip(std::uint64_t clipId) override;
    bool HasDevice() const override { return true; }

private:
    struct Buffers {
        unsigned forward = 0;
        unsigned reversed = 0;
    };
    struct Voice {
        unsigned source = 0;
        AudioClipPtr clip;
        bool reversed = false;
    };
    unsigned BufferFor(const AudioClip& clip, bool reversed);
    void Attach(Voice& v, float position, float pitch);

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<std::uint64_t, Buffers> buffers_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t nextVoice_ = 0;
};

}  // namespace engine
