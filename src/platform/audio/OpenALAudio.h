#pragma once

#include "platform/audio/AudioBackend.h"

#include <AL/alc.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Sound through OpenAL Soft. Every source plays flat (no distance roll-off, no panning): the
// game sets no spatial properties. A clip becomes a buffer the first time it plays (one buffer
// for every source that plays it), and a reversed copy the first time it plays backwards.
// A streamed clip (music) is never uploaded whole: its voice queues a few short buffers, the
// first from the clip's ready-made head at once, and a feeder thread renders the next blocks
// ahead of the playback and requeues the buffers as they are played. Streamed voices play
// forwards only; a negative pitch plays them forwards at its size.
class OpenALAudio : public AudioBackend {
public:
    // The device by name, or the default one; none when it does not open. Unless the user
    // asked for the library's own log (ALSOFT_LOGLEVEL), it is switched off before the device
    // opens: without a sound card it would fill the player's terminal, and the game's warning
    // already says what matters.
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
    // A streamed voice's reader and the blocks rendered ahead of what is queued. The feeder
    // renders under the stream's own lock, never the backend's.
    struct Stream {
        Stream(ClipReader r, int ch) : reader(std::move(r)), channels(ch) {}
        std::mutex mutex;
        ClipReader reader;
        int channels;
        std::deque<std::vector<std::int16_t>> ready;
        bool ended = false;
    };
    struct Voice {
        unsigned source = 0;
        AudioClipPtr clip{};
        bool reversed = false;
        // Streamed voices only.
        std::shared_ptr<Stream> stream{};
        std::vector<unsigned> owned{};     // every buffer of the voice's queue
        std::vector<unsigned> spare{};     // of those, the ones not queued
        std::deque<int> queuedFrames{};    // frames of each queued buffer, oldest first
        std::int64_t queueStartFrame = 0;  // clip frame where the oldest queued buffer begins
        bool wantPlay = false;
        bool loop = false;
    };
    unsigned BufferFor(const AudioClip& clip, bool reversed);
    void Attach(Voice& v, float position, float pitch);
    void StartStream(Voice& v, float offset, bool loop);
    void EndStream(Voice& v);
    // Moves played buffers of a streamed voice back into its queue, with the next blocks.
    void Requeue(Voice& v);
    void Feed(std::stop_token stop);

    static constexpr int kBlockFrames = 8192;
    static constexpr int kQueuedBuffers = 4;
    static constexpr std::size_t kBlocksAhead = 4;

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<std::uint64_t, Buffers> buffers_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t nextVoice_ = 0;
    // Guards every table above against the feeder thread.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool started_ = false;  // a streamed voice started since the feeder last looked
    std::jthread feeder_;   // last: it stops before the tables go
};

}  // namespace engine
