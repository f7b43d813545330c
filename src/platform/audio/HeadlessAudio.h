#pragma once

#include "platform/audio/AudioBackend.h"

#include <unordered_map>

namespace engine {

// The recorder: plays nothing, keeps what was started, and follows each voice's position on the
// real-time clock, so that is-playing and playback position behave as on a device.
class HeadlessAudio : public AudioBackend {
public:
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
    bool HasDevice() const override { return false; }

    void Record(Audio::Played played) override;
    const std::deque<Audio::Played>& History() const override { return history_; }
    void ClearHistory() override { history_.clear(); }

    static constexpr std::size_t kHistoryLimit = 4096;

private:
    struct Voice {
        float length = 0.0f;  // of the clip; 0 when none
        bool playing = false;
        bool loop = false;
        float pitch = 1.0f;
        float startPosition = 0.0f;
        double startTime = 0.0;  // real time of the start or of the last pitch change
        std::uint64_t clipId = 0;
    };
    // Where the voice stands now, and whether it still plays.
    void Advance(Voice& v) const;

    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t nextVoice_ = 0;
    std::deque<Audio::Played> history_;
};

}  // namespace engine
