#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextClipId{0};

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
}  // namespace

struct AudioClip::Key {};

AudioClip::AudioClip(const Key&, std::string name, std::int64_t frames, int channels, int sampleRate)
    : name_(std::move(name)),
      id_(++nextClipId),
      frames_(std::max<std::int64_t>(frames, 0)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::max(sampleRate, 1)) {
    // Touch the backend slot first so that it outlives every clip kept in a class-wide table.
    AudioBackendSlot();
}

AudioClip::~AudioClip() { AudioBackendSlot()->ForgetClip(id_); }

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int sampleRate) {
    const int ch = std::clamp(channels, 1, 2);
    const auto frames = static_cast<std::int64_t>(samples.size()) / ch;
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), frames, ch, sampleRate);
    samples.resize(static_cast<std::size_t>(frames * ch));
    clip->samples_ = std::move(samples);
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

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(frames_) / sampleRate_);
}

const std::vector<float>& AudioClip::Samples() const {
    std::call_once(rendered_, [this] {
        std::vector<float> out = renderer_ ? renderer_() : std::vector<float>{};
        out.resize(static_cast<std::size_t>(frames_ * channels_), 0.0f);
        samples_ = std::move(out);
        renderer_ = nullptr;
        isRendered_ = true;
    });
    return samples_;
}

bool AudioClip::IsRendered() const { return isRendered_; }

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    const std::vector<float>& s = Samples();
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    PutLE(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, static_cast<std::uint32_t>(channels_), 2);
    PutLE(out, static_cast<std::uint32_t>(sampleRate_), 4);
    PutLE(out, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2), 4);
    PutLE(out, static_cast<std::uint32_t>(channels_ * 2), 2);
    PutLE(out, 16, 2);
    tag("data");
    PutLE(out, dataBytes, 4);
    for (float v : s) {
        const float c = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        const auto pcm = static_cast<std::int16_t>(std::lrint(c * 32767.0f));
        PutLE(out, static_cast<std::uint16_t>(pcm), 2);
    }
    return out;
}

}  // namespace engine
