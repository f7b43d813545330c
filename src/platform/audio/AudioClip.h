#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Sound made in order, block by block: each Read gives the frames that follow the last ones
// (interleaved floats in -1..1) and fewer than asked only at the end.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual int Read(float* out, int frames) = 0;
};

// A sound: interleaved samples, one or two channels, kept as the 16-bit PCM that every voice
// plays (half the memory of floats; a float in -1..1 becomes the same 16-bit value whether it
// is turned so here or at play time). A clip can be made from float samples at once;
// deferred: its length is known up front and the samples are rendered the first time
// anything asks for them, once, from any thread; or streamed (long music tracks):
// only its first seconds are kept, as 16-bit samples made once (from any thread, ahead of
// time by PrepareHead), and whoever plays it reads the rest as it goes from a stream of its
// own (ClipReader), so no full copy of the clip is ever held.
class AudioClip {
public:
    using Renderer = std::function<std::vector<float>()>;
    using StreamMaker = std::function<std::unique_ptr<AudioStream>()>;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int sampleRate);
    // The renderer must give frames x channels samples; a shorter or longer result is padded
    // with silence or cut to that length.
    static std::shared_ptr<AudioClip> Deferred(std::string name, std::int64_t frames, int channels,
                                               int sampleRate, Renderer renderer);
    // The maker gives a fresh stream from the clip's start each time; its frames past `frames`
    // are not played, and a shorter stream ends in silence.
    static std::shared_ptr<AudioClip> Streamed(std::string name, std::int64_t frames, int channels,
                                               int sampleRate, StreamMaker maker,
                                               float headSeconds);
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

    // The samples as 16-bit PCM, rendering a deferred clip first; a streamed clip has none
    // here (RenderAll).
    const std::vector<std::int16_t>& Pcm() const;
    // The same samples as floats in -1..1 (each 16-bit value over 32767), made for the caller.
    std::vector<float> Samples() const;
    bool IsRendered() const;
    // Every sample as floats, made for the caller: Samples(), or a streamed clip read through.
    std::vector<float> RenderAll() const;

    bool IsStreamed() const { return static_cast<bool>(maker_); }
    // A streamed clip's first frames as 16-bit samples (made on the first call).
    const std::vector<std::int16_t>& Head() const;
    std::int64_t HeadFrames() const { return headFrames_; }
    bool IsHeadReady() const { return headReady_; }
    void PrepareHead() const { Head(); }
    // A fresh stream of a streamed clip, from its start.
    std::unique_ptr<AudioStream> OpenStream() const;

    // The clip as a 16-bit PCM WAV file.
    std::vector<std::uint8_t> EncodeWav() const;

private:
    std::string name_;
    std::uint64_t id_;
    std::int64_t frames_;
    int channels_;
    int sampleRate_;
    mutable Renderer renderer_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::once_flag rendered_;
    mutable std::atomic<bool> isRendered_{false};
    StreamMaker maker_;
    std::int64_t headFrames_ = 0;
    mutable std::vector<std::int16_t> head_;
    mutable std::once_flag headMade_;
    mutable std::atomic<bool> headReady_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Reads a clip's frames in order as 16-bit samples from a start frame, wrapping to the start
// when it loops: a streamed clip from its head, then from a stream of its own, which first
// runs silently up to where the reader stands. One reader per playing voice.
class ClipReader {
public:
    ClipReader(AudioClipPtr clip, std::int64_t startFrame, bool loop);
    // Up to `frames` frames into `out`; 0 at the end. With `mayRender` false it stops where
    // making sound would begin (past a streamed clip's head, or before the head is ready).
    int Read(std::int16_t* out, int frames, bool mayRender = true);
    bool AtEnd() const { return !loop_ && position_ >= clip_->Frames(); }
    std::int64_t Position() const { return position_; }
    void SetLoop(bool loop) { loop_ = loop; }

private:
    AudioClipPtr clip_;
    std::int64_t position_;
    bool loop_;
    std::unique_ptr<AudioStream> stream_;
    std::int64_t streamPosition_ = 0;
    std::vector<float> scratch_;
};

}  // namespace engine
