#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound: interleaved float samples in -1..1, one or two channels. A clip can be made from
// samples at once or deferred: its length is known up front and the samples are rendered the
// first time anything asks for them (long music tracks), once, from any thread.
class AudioClip {
public:
    using Renderer = std::function<std::vector<float>()>;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int sampleRate);
    // The renderer must give frames x channels samples; a shorter or longer result is padded
    // with silence or cut to that length.
    static std::shared_ptr<AudioClip> Deferred(std::string name, std::int64_t frames, int channels,
                                               int sampleRate, Renderer renderer);
    struct Key;  // only the factories above construct clips
    AudioClip(const Key&, std::string name, std::int64_t frames, int channels, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    std::uint64_t Id() const { return id_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::int64_t Frames() const { return frames_; }
    // Length in seconds.
    float Length() const;

    // The samples, rendering a deferred clip first.
    const std::vector<float>& Samples() const;
    bool IsRendered() const;

    // The clip as a 16-bit PCM WAV file.
    std::vector<std::uint8_t> EncodeWav() const;

private:
    std::string name_;
    std::uint64_t id_;
    std::int64_t frames_;
    int channels_;
    int sampleRate_;
    mutable Renderer renderer_;
    mutable std::vector<float> samples_;
    mutable std::once_flag rendered_;
    mutable std::atomic<bool> isRendered_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
