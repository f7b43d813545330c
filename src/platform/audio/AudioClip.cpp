/*
 * Holds a sound as 16-bit PCM and hands it out whole, as a head, or run by run. A clip's shape is
 * fixed when it is made; its samples exist at once, appear on the first Pcm() call, or, when
 * streamed, come from a maker that opens a new stream for each use. ClipReader hides the
 * difference: it copies from Pcm() or Head(), and past the head converts what its own stream
 * gives. Once flags guard the lazy parts, so threads asking together share one rendering.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Counted up before use, so the first clip gets 1; atomic because clips may be made on several
// threads.
std::atomic<std::uint64_t> nextClipId{0};

// NaN and infinities become silence, as neither has a meaningful 16-bit value. The scale is the
// same both ways: 1 gives 32767, -1 gives -32767, and -32768 never comes out.
std::int16_t ToPcm(float v) {
    const float c = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::int16_t>(std::lrint(c * 32767.0f));
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = ToPcm(samples[i]);
    return out;
}
}  // namespace

// Defined only here, so the constructor can be public for make_shared while other code has no Key
// to pass it.
struct AudioClip::Key {};

// Bad shapes are pulled into range: 0 channels become 1, 6 become 2, and negative frames 0. The
// rate is at least 1, so Length() never divides by zero.
AudioClip::AudioClip(const Key&, std::string name, std::int64_t frames, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      id_(++nextClipId),
      frames_(std::max<std::int64_t>(frames, 0)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::max(sampleRate, 1)) {}

// A clip in a static table can outlive the backend at program exit; then there is nobody left to
// tell.
AudioClip::~AudioClip() {
    if (AudioBackend* backend = LiveAudioBackend()) backend->ForgetClip(id_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int sampleRate) {
    const int ch = std::clamp(channels, 1, 2);
    // Only whole frames count: 7 stereo samples make 3 frames, and the resize below drops the odd
    // one.
    const auto frames = static_cast<std::int64_t>(samples.size()) / ch;
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), frames, ch, sampleRate);
    samples.resize(static_cast<std::size_t>(frames * ch));
    clip->samples_ = ToPcm(samples);
    // Spends the flag, or the first Pcm() would find no renderer and replace these samples with
    // silence.
    std::call_once(clip->rendered_, [] {});
    clip->isRendered_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, std::int64_t frames, int channels,
                                               int sampleRate, Renderer renderer) {
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), frames, channels, sampleRate);
    clip->renderer_ = std::move(renderer);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, std::int64_t frames, int channels,
                                               int sampleRate, StreamMaker maker,
                                               float headSeconds) {
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), frames, channels, sampleRate);
    clip->maker_ = std::move(maker);
    const double head = std::isfinite(headSeconds) ? std::max(headSeconds, 0.0f) : 0.0;
    clip->headFrames_ =
        std::min(clip->frames_, static_cast<std::int64_t>(std::llround(head * clip->sampleRate_)));
    // Nothing to render up front: Samples() of a streamed clip stays empty.
    std::call_once(clip->rendered_, [] {});
    clip->isRendered_ = true;
    return clip;
}

// The block starts as zeros and keeps its full size, so a stream that is missing or ends early
// leaves silence and readers can rely on HeadFrames() frames. The ready flag is set last: whoever
// sees it true can call this without waiting for a rendering.
const std::vector<std::int16_t>& AudioClip::Head() const {
    std::call_once(headMade_, [this] {
        if (!maker_ || headFrames_ == 0) {
            headReady_ = true;
            return;
        }
        std::unique_ptr<AudioStream> stream = maker_();
        std::vector<float> block(static_cast<std::size_t>(headFrames_ * channels_), 0.0f);
        std::int64_t done = 0;
        while (stream && done < headFrames_) {
            const int n =
                stream->Read(block.data() + done * channels_,
                             static_cast<int>(std::min<std::int64_t>(headFrames_ - done, 16384)));
            if (n <= 0) break;
            done += n;
        }
        head_.resize(block.size());
        for (std::size_t i = 0; i < block.size(); ++i) head_[i] = ToPcm(block[i]);
        headReady_ = true;
    });
    return head_;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    return maker_ ? maker_() : nullptr;
}

std::vector<float> AudioClip::RenderAll() const {
    if (!maker_) return Samples();
    std::vector<float> out(static_cast<std::size_t>(frames_ * channels_), 0.0f);
    std::unique_ptr<AudioStream> stream = maker_();
    std::int64_t done = 0;
    while (stream && done < frames_) {
        const int n = stream->Read(out.data() + done * channels_,
                                   static_cast<int>(std::min<std::int64_t>(frames_ - done, 65536)));
        if (n <= 0) break;
        done += n;
    }
    return out;
}

// Divided as doubles, because a float holds whole numbers exactly only up to 16777216, about 350
// seconds at 48000 Hz.
float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(frames_) / sampleRate_);
}

// Other threads wait in call_once until the first has finished. The renderer is then dropped,
// which frees whatever it captured.
const std::vector<std::int16_t>& AudioClip::Pcm() const {
    std::call_once(rendered_, [this] {
        std::vector<float> out = renderer_ ? renderer_() : std::vector<float>{};
        out.resize(static_cast<std::size_t>(frames_ * channels_), 0.0f);
        samples_ = ToPcm(out);
        renderer_ = nullptr;
        isRendered_ = true;
    });
    return samples_;
}

std::vector<float> AudioClip::Samples() const {
    const std::vector<std::int16_t>& pcm = Pcm();
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32767.0f;
    return out;
}

bool AudioClip::IsRendered() const {
    return isRendered_;
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    const auto dataBytes = static_cast<std::uint32_t>(frames_ * channels_ * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::size_t at = 0;
    auto put = [&](std::uint32_t value, int bytes) {
        // Low byte first, as WAV wants: 0x1234 in two bytes goes out as 34 12.
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // Counts what follows the first 8 of the 44 header bytes: one second of stereo at 44100 Hz has
    // 176400 data bytes, so 176436 here.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels_), 2);
    put(static_cast<std::uint32_t>(sampleRate_), 4);
    put(static_cast<std::uint32_t>(sampleRate_ * channels_ * 2), 4);
    put(static_cast<std::uint32_t>(channels_ * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    // Read through in blocks, so that a streamed clip is never held whole as floats. The
    // reader does not own this clip: the caller holds it while this runs.
    ClipReader reader(AudioClipPtr(AudioClipPtr(), this), 0, false);
    std::vector<std::int16_t> block(static_cast<std::size_t>(8192 * channels_));
    for (int n; (n = reader.Read(block.data(), 8192)) > 0;)
        for (int i = 0; i < n * channels_; ++i) put(static_cast<std::uint16_t>(block[i]), 2);
    return out;
}

ClipReader::ClipReader(AudioClipPtr clip, std::int64_t startFrame, bool loop)
    : clip_(std::move(clip)),
      position_(std::clamp<std::int64_t>(startFrame, 0, clip_ ? clip_->Frames() : 0)),
      loop_(loop) {}

// Each pass copies one run, up to the nearest of the request's end, the clip's end or the head's
// end. A looping clip of 100 frames at position 90, asked for 30, gives 10, wraps, then gives 20.
// An empty clip must leave at once, or a loop would wrap forever without progress.
int ClipReader::Read(std::int16_t* out, int frames, bool mayRender) {
    if (!clip_ || clip_->Frames() == 0 || frames <= 0) return 0;
    const int ch = clip_->Channels();
    int done = 0;
    while (done < frames) {
        if (position_ >= clip_->Frames()) {
            if (!loop_) break;
            position_ = 0;
        }
        const int want =
            static_cast<int>(std::min<std::int64_t>(frames - done, clip_->Frames() - position_));
        if (!clip_->IsStreamed()) {
            const std::vector<std::int16_t>& s = clip_->Pcm();
            const std::size_t from = static_cast<std::size_t>(position_) * ch;
            std::copy_n(s.begin() + static_cast<std::ptrdiff_t>(from), want * ch,
                        out + static_cast<std::size_t>(done) * ch);
            done += want;
            position_ += want;
            continue;
        }
        if (position_ < clip_->HeadFrames()) {
            // Stopping short leaves position_ after the last frame given, so a later call that may
            // render goes on from there.
            if (!mayRender && !clip_->IsHeadReady()) break;
            const std::vector<std::int16_t>& head = clip_->Head();
            const int n =
                static_cast<int>(std::min<std::int64_t>(want, clip_->HeadFrames() - position_));
            std::copy_n(head.begin() + position_ * ch, n * ch,
                        out + static_cast<std::size_t>(done) * ch);
            done += n;
            position_ += n;
            continue;
        }
        if (!mayRender) break;
        // Past the head: a stream of this reader's own, brought up to where the reader stands
        // (a new one after a jump back, or after wrapping round).
        if (!stream_ || streamPosition_ > position_) {
            stream_ = clip_->OpenStream();
            streamPosition_ = 0;
            if (!stream_) break;
        }
        // Room for the larger of the two reads below: a skip of up to 4096 frames, or the wanted
        // run.
        scratch_.resize(static_cast<std::size_t>(std::max(want, 4096)) * ch);
        // Streams only run forward, so frames before position_ are read and thrown away: starting
        // after a head of 96000 frames takes 24 full-sized skips.
        while (streamPosition_ < position_) {
            const int skip =
                static_cast<int>(std::min<std::int64_t>(4096, position_ - streamPosition_));
            const int n = stream_->Read(scratch_.data(), skip);
            if (n <= 0) break;
            streamPosition_ += n;
        }
        // If the stream ended during the skip it is not level with position_, and the run becomes
        // silence.
        int n = streamPosition_ == position_ ? stream_->Read(scratch_.data(), want) : 0;
        if (n <= 0) {
            // The stream ended early: the rest of the clip is silence.
            n = want;
            std::fill_n(scratch_.begin(), n * ch, 0.0f);
        }
        for (int i = 0; i < n * ch; ++i)
            out[static_cast<std::size_t>(done) * ch + i] = ToPcm(scratch_[i]);
        done += n;
        position_ += n;
        // Silence counts too, so a level stream stays level.
        streamPosition_ += n;
    }
    return done;
}

}  // namespace engine
